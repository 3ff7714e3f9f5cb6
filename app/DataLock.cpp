/*
 * Takes an exclusive lock on a file during construction, without waiting for another holder, and
 * leaves the outcome in the state and error text; closing the descriptor gives the lock up.
 */
#include "app/DataLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

DataLock::DataLock(const std::string& dataDir) {
    const std::string path = dataDir + "/" + FileName;
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        error_ = path + ": " + std::strerror(errno);
        return;
    }
    int rc;
    do {
        rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        state_ = State::Held;
        return;
    }
    // Saved before close, which may overwrite errno; the branch below needs the flock result.
    int err = errno;
    ::close(fd_);
    fd_ = -1;
    if (err == EWOULDBLOCK) {
        state_ = State::HeldElsewhere;
    } else {
        error_ = path + ": " + std::strerror(err);
    }
}

DataLock::~DataLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace app
