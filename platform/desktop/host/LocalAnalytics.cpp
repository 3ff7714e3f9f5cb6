/*
 * Appends each analytics record as one JSON line to a local file, opening and closing it on each
 * call so that no descriptor is held between calls. Before the append, a file that has reached
 * maxBytes_ is renamed aside. Failures are logged and not reported to the caller.
 */
#include "platform/desktop/host/LocalAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "engine/device/DateTime.h"
#include "engine/log/Debug.h"

namespace platform {

namespace {
constexpr std::size_t kMaxField = 200;
std::string Clip(const std::string& s) {
    return s.size() > kMaxField ? s.substr(0, kMaxField) : s;
}
}  // namespace

LocalAnalytics::LocalAnalytics(std::string dir, std::size_t maxBytes) : maxBytes_(maxBytes) {
    if (!dir.empty()) path_ = (std::filesystem::path(dir) / FileName).string();
}

void LocalAnalytics::Write(const std::string& kind, const std::string& name,
                           const std::string& value) {
    if (path_.empty()) return;
    nlohmann::json j;
    j["time"] = engine::DateTime::Now().ToIsoString();
    j["kind"] = kind;
    j["name"] = Clip(name);
    // An empty value leaves the key out of the line altogether.
    if (!value.empty()) j["value"] = Clip(value);
    // Invalid UTF-8 from a caller is replaced rather than failing the line.
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

    struct stat st {};
    // A missing file fails lstat and needs no rotation. The size is tested before the append, so
    // with the default limit a file of 1048575 bytes still takes one more line and rotates on the
    // next call.
    if (::lstat(path_.c_str(), &st) == 0 && static_cast<std::size_t>(st.st_size) >= maxBytes_) {
        std::string old = path_ + ".1";
        if (::rename(path_.c_str(), old.c_str()) != 0)
            engine::Debug::LogWarning("analytics: could not rotate {}: {}", path_,
                                      std::strerror(errno));
    }
    // Never through a symlink, and only for this user.
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Debug::LogWarning("analytics: cannot write {}: {}", path_, std::strerror(errno));
        return;
    }
    ssize_t n = ::write(fd, line.data(), line.size());
    // A failed write returns -1, which also differs from the line's length; neither case is
    // retried.
    if (n != static_cast<ssize_t>(line.size()))
        engine::Debug::LogWarning("analytics: short write to {}", path_);
    ::close(fd);
}

}  // namespace platform
