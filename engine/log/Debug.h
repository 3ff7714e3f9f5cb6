#pragma once
#include <fmt/format.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// Receives every message written to the debug log.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, const std::string& message) = 0;
};

/// Keeps messages in memory; tests read them back.
class CaptureSink : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    void Write(LogLevel level, const std::string& message) override;
    const std::vector<Entry>& Entries() const { return entries_; }
    bool Contains(const std::string& fragment) const;
    bool Contains(LogLevel level, const std::string& fragment) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

/// Appends messages to a file, one line each. The file is created owner-only
/// (0600); a symlink or anything but a regular file in its place is refused.
class FileSink : public LogSink {
public:
    explicit FileSink(const std::string& path);
    ~FileSink() override;
    void Write(LogLevel level, const std::string& message) override;
    bool IsOpen() const { return file_ != nullptr; }
    /// Why the file could not be opened; empty when it is open.
    const std::string& error() const { return error_; }

private:
    std::FILE* file_ = nullptr;
    std::string error_;
};

/// The engine's debug log for developer output. Writes to stderr unless the
/// stderr sink is switched off; any number of extra sinks can listen.
class Debug {
public:
    static void Write(LogLevel level, const std::string& message);

    template <typename... A>
    static void Log(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void LogWarning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A>
    static void LogError(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    static void ClearSinks();
    /// Messages below this level are not written to stderr (sinks get all).
    static void SetStderrLevel(LogLevel level);
    static void SetStderrEnabled(bool enabled);
    static const char* LevelName(LogLevel level);
};

/// Adds a capture sink for as long as it lives and silences stderr meanwhile.
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    CaptureSink& operator*() { return *sink_; }
    CaptureSink* operator->() { return sink_.get(); }

private:
    std::shared_ptr<CaptureSink> sink_;
    bool stderrWas_;
};

}  // namespace engine
