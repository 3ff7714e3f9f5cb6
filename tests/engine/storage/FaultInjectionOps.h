#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <set>

#include "engine/storage/FileOps.h"

namespace engine::test {

/// Thrown where the process "dies": nothing after that call runs, and
/// whatever was on disk at that moment is what the next start finds.
struct SimulatedCrash {};

/// The real file system, with the calls of a save counted once armed; the
/// call numbered failAt fails with err, or "crashes" (optionally after writing
/// only part of its bytes). Syncs are counted but not performed: a crash here
/// is a killed process, not a power cut, and the test runs thousands of them.
class FaultInjectionOps : public FileOps {
public:
    enum class Mode { Error, Crash, TornCrash };

    bool armed = false;
    int failAt = 0;
    Mode mode = Mode::Error;
    int err = EIO;
    /// No write moves more than this, so larger files take several calls.
    size_t maxWrite = 4096;

    int calls() const { return calls_; }
    bool fired() const { return fired_; }

    /// Closes whatever a crashed save left open, as the kernel would.
    void ReapCrashedProcess() {
        for (int fd : open_)
            FileOps::Close(fd);
        open_.clear();
    }

    int Open(const char* path, int flags, mode_t mode_) override {
        if ((flags & (O_CREAT | O_DIRECTORY)) && Hit()) return -1;
        int fd = FileOps::Open(path, flags, mode_);
        if (fd >= 0) open_.insert(fd);
        return fd;
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        size = std::min(size, maxWrite);
        if (Due()) {
            // A torn write: part of the bytes reach the file, then the process dies.
            if (mode == Mode::TornCrash) (void)FileOps::Write(fd, data, size / 2);
            return Fire();
        }
        return FileOps::Write(fd, data, size);
    }
    int Fsync(int) override { return Hit() ? -1 : 0; }
    int Close(int fd) override {
        open_.erase(fd);
        int rc = FileOps::Close(fd);
        if (Hit()) return -1;
        return rc;
    }
    int Rename(const char* from, const char* to) override {
        if (Hit()) return -1;
        return FileOps::Rename(from, to);
    }
    int Unlink(const char* path) override {
        if (Hit()) return -1;
        return FileOps::Unlink(path);
    }
    int MakeDir(const char* path, mode_t m) override {
        if (Hit()) return -1;
        return FileOps::MakeDir(path, m);
    }

private:
    /// Counts a call; true when it is the one to fail.
    bool Due() { return armed && ++calls_ == failAt; }
    bool Hit() { return Due() && Fire() == -1; }
    int Fire() {
        fired_ = true;
        if (mode != Mode::Error) throw SimulatedCrash{};
        errno = err;
        return -1;
    }

    int calls_ = 0;
    bool fired_ = false;
    std::set<int> open_;
};

}  // namespace engine::test
