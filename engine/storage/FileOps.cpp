/*
 * Hands each call straight to the system and passes its result and errno back untouched, so
 * retrying an interrupted call is left to the callers.
 */
#include "engine/storage/FileOps.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace engine {

int FileOps::Open(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}
ssize_t FileOps::Read(int fd, void* data, size_t size) {
    return ::read(fd, data, size);
}
int FileOps::Fstat(int fd, struct stat* st) {
    return ::fstat(fd, st);
}
ssize_t FileOps::Write(int fd, const void* data, size_t size) {
    return ::write(fd, data, size);
}
int FileOps::Fsync(int fd) {
    return ::fsync(fd);
}
int FileOps::Close(int fd) {
    return ::close(fd);
}
int FileOps::Rename(const char* from, const char* to) {
    // On POSIX this replaces an existing target in one step, which AtomicFile::Write relies on.
    return std::rename(from, to);
}
int FileOps::Link(const char* from, const char* to) {
    // Fails with EEXIST when the new name is taken, which KeyValueStore::KeepAside counts on.
    return ::link(from, to);
}
int FileOps::Unlink(const char* path) {
    return ::unlink(path);
}
int FileOps::MakeDir(const char* path, mode_t mode) {
    return ::mkdir(path, mode);
}

FileOps& FileOps::System() {
    static FileOps ops;
    return ops;
}

}  // namespace engine
