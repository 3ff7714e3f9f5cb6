#pragma once
#include <string>

namespace app {

/// An exclusive flock on "carrun.lock" in the data folder, held for as long
/// as the object lives: two copies of the game on one folder would each save
/// over the other's progress.
class DataLock {
public:
    static constexpr const char* FileName = "carrun.lock";
    enum class State { Held, HeldElsewhere, Unavailable };

    explicit DataLock(const std::string& dataDir);
    ~DataLock();
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    State state() const { return state_; }
    /// Why the lock could not be taken (Unavailable), for the log.
    const std::string& error() const { return error_; }

private:
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string error_;
};

}  // namespace app
