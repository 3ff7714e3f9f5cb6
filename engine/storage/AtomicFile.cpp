#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include <fmt/format.h>

namespace engine {

namespace {

std::string ErrorText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

AtomicFile::Result Fail(std::string_view what, const std::string& file, int err) {
    return {false, fmt::format("{} '{}' failed: {}", what, file, ErrorText(err))};
}

std::string ParentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

int OpenUniqueTemp(const std::string& path, FileOps& ops, std::string& tempPath) {
    // The pid keeps processes apart, the counter keeps saves of one process apart;
    // O_EXCL settles any clash that is left.
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempPath = fmt::format("{}{}-{}", AtomicFile::TempPrefix(path), ::getpid(), counter++);
        int fd = ops.Open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

bool WriteAll(int fd, std::string_view bytes, FileOps& ops) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ops.Write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {
            // A write that makes no progress would spin forever; treat it as a full disk.
            errno = ENOSPC;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

int SyncRetrying(int fd, FileOps& ops) {
    int rc;
    do {
        rc = ops.Fsync(fd);
    } while (rc != 0 && errno == EINTR);
    return rc;
}

}  // namespace

std::string AtomicFile::TempPrefix(const std::string& path) {
    return path + ".tmp-";
}

AtomicFile::Result AtomicFile::EnsureDirectory(const std::string& dir, FileOps& ops) {
    if (dir.empty()) return {};
    // Walk the path from the root so that missing parents are made too.
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = dir.find('/', pos + 1);
        std::string part = dir.substr(0, pos);
        if (part.empty() || part == "/" || part.back() == '/') continue;
        if (ops.MakeDir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            return Fail("creating folder", part, errno);
        }
    }
    return {};
}

AtomicFile::Result AtomicFile::Write(const std::string& path, std::string_view bytes,
                                     FileOps& ops) {
    const std::string dir = ParentOf(path);
    if (Result r = EnsureDirectory(dir, ops); !r) return r;

    std::string temp;
    int fd = OpenUniqueTemp(path, ops, temp);
    if (fd < 0) return Fail("creating temp file", temp, errno);

    auto abandon = [&](std::string_view what, int err) {
        if (fd >= 0) ops.Close(fd);
        ops.Unlink(temp.c_str());
        return Fail(what, temp, err);
    };

    if (!WriteAll(fd, bytes, ops)) return abandon("writing", errno);
    if (SyncRetrying(fd, ops) != 0) return abandon("syncing", errno);
    int closed = ops.Close(fd);
    fd = -1;
    if (closed != 0 && errno != EINTR) return abandon("closing", errno);
    if (ops.Rename(temp.c_str(), path.c_str()) != 0) {
        int err = errno;
        ops.Unlink(temp.c_str());
        return {false,
                fmt::format("renaming '{}' over '{}' failed: {}", temp, path, ErrorText(err))};
    }

    // Without syncing the folder the rename itself may not survive a power cut.
    int dirFd = ops.Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (dirFd < 0) return Fail("opening folder", dir, errno);
    int synced = SyncRetrying(dirFd, ops);
    int err = errno;
    ops.Close(dirFd);
    // Some file systems cannot sync a folder at all; that is not a failed save.
    if (synced != 0 && err != EINVAL) return Fail("syncing folder", dir, err);
    return {};
}

}  // namespace engine
