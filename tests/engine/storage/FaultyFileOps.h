#pragma once
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <set>

#include "engine/storage/FileOps.h"

namespace engine::test {

/// Real file operations, except that the one step named by fault fails with err.
/// Can also chop writes short and interrupt calls, as signals and pipes do.
class FaultyFileOps : public FileOps {
public:
    enum class Fault { None, CreateTemp, WriteTemp, SyncTemp, CloseTemp, Rename, SyncFolder };

    Fault fault = Fault::None;
    int err = EIO;
    /// When non-zero, no write moves more than this many bytes.
    size_t maxWrite = 0;
    /// When non-zero, every n-th write and fsync fails with EINTR first.
    int interruptEvery = 0;

    int Open(const char* path, int flags, mode_t mode) override {
        if ((flags & O_CREAT) && fault == Fault::CreateTemp) return Fail();
        int fd = FileOps::Open(path, flags, mode);
        if (fd >= 0 && (flags & O_DIRECTORY)) folders_.insert(fd);
        return fd;
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        if (Interrupted()) return -1;
        if (fault == Fault::WriteTemp) return Fail();
        if (maxWrite != 0 && size > maxWrite) size = maxWrite;
        return FileOps::Write(fd, data, size);
    }
    int Fsync(int fd) override {
        if (Interrupted()) return -1;
        bool folder = folders_.count(fd) != 0;
        if (fault == (folder ? Fault::SyncFolder : Fault::SyncTemp)) return Fail();
        return FileOps::Fsync(fd);
    }
    int Close(int fd) override {
        bool folder = folders_.erase(fd) != 0;
        int rc = FileOps::Close(fd);
        if (!folder && fault == Fault::CloseTemp) return Fail();
        return rc;
    }
    int Rename(const char* from, const char* to) override {
        if (fault == Fault::Rename) return Fail();
        return FileOps::Rename(from, to);
    }

private:
    int Fail() {
        errno = err;
        return -1;
    }
    bool Interrupted() {
        if (interruptEvery == 0 || ++calls_ % interruptEvery != 0) return false;
        errno = EINTR;
        return true;
    }

    std::set<int> folders_;
    int calls_ = 0;
};

}  // namespace engine::test
