#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

namespace engine {

/// The file-system calls the stores make, one virtual per POSIX call with the same
/// contract (-1 and errno on failure). The default forwards to the system; tests
/// derive from it to make a single call fail and prove that a failed save is noticed.
class FileOps {
public:
    virtual ~FileOps() = default;

    virtual int Open(const char* path, int flags, mode_t mode);
    virtual ssize_t Read(int fd, void* data, size_t size);
    virtual int Fstat(int fd, struct stat* st);
    virtual ssize_t Write(int fd, const void* data, size_t size);
    virtual int Fsync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const char* from, const char* to);
    virtual int Link(const char* from, const char* to);
    virtual int Unlink(const char* path);
    virtual int MakeDir(const char* path, mode_t mode);

    /// The plain system calls, shared by every store that is not given its own.
    static FileOps& System();
};

}  // namespace engine
