/*
 * Sends a log message to stderr, if that is enabled and the level is high enough, and then to the
 * registered sinks in the order they were added. The sink list and the stderr settings live in one
 * process-wide state that the static Debug methods share. ScopedLogCapture borrows that state for
 * its lifetime. FileSink opens its file once, in the constructor, and drops messages if that
 * failed.
 */
#include "engine/log/Debug.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace engine {

namespace {
struct LogState {
    std::vector<std::shared_ptr<LogSink>> sinks;
    bool stderrEnabled = true;
    LogLevel stderrLevel = LogLevel::Info;
};
LogState& State() {
    // Built on first use, so logging from another file's static initialiser finds the state ready.
    static LogState s;
    return s;
}
bool stderrEnabledFlag() {
    return State().stderrEnabled;
}
}  // namespace

void CaptureSink::Write(LogLevel level, const std::string& message) {
    entries_.push_back({level, message});
}

bool CaptureSink::Contains(const std::string& fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.message.find(fragment) != std::string::npos;
    });
}

bool CaptureSink::Contains(LogLevel level, const std::string& fragment) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.level == level && e.message.find(fragment) != std::string::npos;
    });
}

FileSink::FileSink(const std::string& path) {
    // Private to the player, never through a symlink someone left in its place,
    // and a pipe there cannot block the start.
    int fd = ::open(path.c_str(),
                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        error_ = std::strerror(errno);
        return;
    }
    struct stat st {};
    // Tests the open descriptor rather than the path, so the answer holds for the very file that
    // will be written.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error_ = "not a regular file";
        ::close(fd);
        return;
    }
    // A log an older version left readable by others becomes private too
    // (one the player does not own keeps its mode).
    if ((st.st_mode & 0777) != 0600) ::fchmod(fd, 0600);
    ::fcntl(fd, F_SETFL, O_APPEND);
    // On success the stream owns fd, and the destructor's fclose closes both; on failure fd still
    // has to be closed here.
    file_ = ::fdopen(fd, "a");
    if (!file_) {
        error_ = std::strerror(errno);
        ::close(fd);
    }
}

FileSink::~FileSink() {
    if (file_) std::fclose(file_);
}

void FileSink::Write(LogLevel level, const std::string& message) {
    if (!file_) return;
    std::time_t now = std::time(nullptr);
    char stamp[32];
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tm);
    std::fprintf(file_, "%s [%s] %s\n", stamp, Debug::LevelName(level), message.c_str());
    // Flushed per message, so lines already logged survive a crash of the program.
    std::fflush(file_);
}

const char* Debug::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Debug::Write(LogLevel level, const std::string& message) {
    LogState& s = State();
    // Relies on LogLevel being declared in rising severity: with the level at Warning, Info
    // compares as 0 against 1 and is skipped.
    if (s.stderrEnabled && level >= s.stderrLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
    }
    // Copy so a sink may remove itself while being written to.
    auto sinks = s.sinks;
    for (auto& sink : sinks)
        sink->Write(level, message);
}

void Debug::AddSink(std::shared_ptr<LogSink> sink) {
    State().sinks.push_back(std::move(sink));
}

void Debug::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    auto& v = State().sinks;
    // Compares pointers, so a sink added twice is removed completely and an unknown one changes
    // nothing.
    v.erase(std::remove(v.begin(), v.end(), sink), v.end());
}

void Debug::ClearSinks() {
    State().sinks.clear();
}
void Debug::SetStderrLevel(LogLevel level) {
    State().stderrLevel = level;
}
void Debug::SetStderrEnabled(bool enabled) {
    State().stderrEnabled = enabled;
}

// stderrWas_ is read before stderr is switched off, so nested captures destroyed in reverse order
// restore it: the inner one puts back false, the outer one the original setting.
ScopedLogCapture::ScopedLogCapture()
    : sink_(std::make_shared<CaptureSink>()), stderrWas_(stderrEnabledFlag()) {
    Debug::AddSink(sink_);
    Debug::SetStderrEnabled(false);
}

ScopedLogCapture::~ScopedLogCapture() {
    Debug::RemoveSink(sink_);
    Debug::SetStderrEnabled(stderrWas_);
}

}  // namespace engine
