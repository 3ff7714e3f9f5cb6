/*
 * Implements the store's file calls over a map from path to contents, with a second map from
 * descriptor to path and read offset. Open fills the second map, Fstat, Read, Write and Fsync look
 * descriptors up in it, and Close removes the entry. Failures go through Fail, which sets errno
 * and returns -1 as the POSIX calls do.
 */
#pragma once
#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

#include "engine/storage/FileOps.h"

namespace fuzzing {

/// A file system in memory for the store fuzzers: whole files by path, fast
/// enough for many thousands of loads a second and never touching the disk.
class MemoryFileOps : public engine::FileOps {
public:
    std::map<std::string, std::string> files;

    int Open(const char* path, int flags, mode_t) override {
        // A folder open succeeds for whatever path is given and has no contents behind it: Fsync
        // accepts the descriptor, Read and Write refuse it with EBADF.
        if (flags & O_DIRECTORY) return Remember("", true);
        auto it = files.find(path);
        if (it == files.end()) {
            if (!(flags & O_CREAT)) return Fail(ENOENT);
            it = files.emplace(path, std::string()).first;
        } else if ((flags & O_CREAT) && (flags & O_EXCL)) {
            return Fail(EEXIST);
        }
        return Remember(path, false);
    }
    int Fstat(int fd, struct stat* st) override {
        std::memset(st, 0, sizeof *st);
        auto it = open_.find(fd);
        if (it == open_.end()) return Fail(EBADF);
        st->st_mode = it->second.folder ? S_IFDIR | 0700 : S_IFREG | 0600;
        st->st_size = it->second.folder ? 0 : static_cast<off_t>(files[it->second.path].size());
        return 0;
    }
    ssize_t Read(int fd, void* data, size_t size) override {
        auto it = open_.find(fd);
        if (it == open_.end() || it->second.folder) return Fail(EBADF);
        const std::string& f = files[it->second.path];
        // With 10 bytes, offset 8 and size 4, n is 2 and the offset moves to 10; the next read
        // returns 0, which means end of file.
        size_t n = it->second.offset < f.size() ? std::min(size, f.size() - it->second.offset) : 0;
        std::memcpy(data, f.data() + it->second.offset, n);
        it->second.offset += n;
        return static_cast<ssize_t>(n);
    }
    ssize_t Write(int fd, const void* data, size_t size) override {
        auto it = open_.find(fd);
        if (it == open_.end() || it->second.folder) return Fail(EBADF);
        // Adds at the end of the contents; the offset serves Read alone.
        files[it->second.path].append(static_cast<const char*>(data), size);
        return static_cast<ssize_t>(size);
    }
    int Fsync(int fd) override { return open_.count(fd) ? 0 : Fail(EBADF); }
    int Close(int fd) override { return open_.erase(fd) ? 0 : Fail(EBADF); }
    int Rename(const char* from, const char* to) override {
        auto it = files.find(from);
        if (it == files.end()) return Fail(ENOENT);
        // Taken out before the erase, which invalidates the iterator. Assigning by key then
        // replaces a file already at the target.
        std::string bytes = std::move(it->second);
        files.erase(it);
        files[to] = std::move(bytes);
        return 0;
    }
    int Link(const char* from, const char* to) override {
        auto it = files.find(from);
        if (it == files.end()) return Fail(ENOENT);
        if (files.count(to)) return Fail(EEXIST);
        // A copy, not a shared file: later writes under one name do not show under the other.
        files[to] = it->second;
        return 0;
    }
    int Unlink(const char* path) override { return files.erase(path) ? 0 : Fail(ENOENT); }
    int MakeDir(const char*, mode_t) override { return Fail(EEXIST); }

private:
    struct OpenFile {
        std::string path;
        bool folder;
        size_t offset = 0;
    };
    int Remember(const std::string& path, bool folder) {
        int fd = next_++;
        open_[fd] = OpenFile{path, folder};
        return fd;
    }
    static int Fail(int err) {
        errno = err;
        return -1;
    }
    std::map<int, OpenFile> open_;
    int next_ = 100;
};

}  // namespace fuzzing
