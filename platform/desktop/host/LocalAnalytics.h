#pragma once
#include <cstddef>
#include <string>

namespace platform {

/// Analytics kept on this machine only: one JSON object per line in
/// "analytics.jsonl" in the state folder. Nothing is ever sent anywhere.
/// When the file passes MaxBytes it becomes "analytics.jsonl.1" (replacing
/// the older one) and a new file starts.
class LocalAnalytics {
public:
    static constexpr const char* FileName = "analytics.jsonl";
    static constexpr std::size_t MaxBytes = 1024 * 1024;

    /// Writes nothing when dir is empty.
    explicit LocalAnalytics(std::string dir, std::size_t maxBytes = MaxBytes);

    /// One line: the local time, the kind ("event", "score", "screen",
    /// "ad_request"), the name and, for scores, the value.
    void Write(const std::string& kind, const std::string& name, const std::string& value = {});

    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::size_t maxBytes_;
};

}  // namespace platform
