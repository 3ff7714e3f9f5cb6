#pragma once
#include <compare>
#include <cstdint>

namespace engine {

/// A signed length of time, to the second. The parts (Days, Hours, Minutes,
/// Seconds) truncate towards zero and carry the sign, so 23:59:59 is 0 whole
/// days and -90 s is -1 minute and -30 seconds.
class TimeSpan {
public:
    constexpr TimeSpan() = default;
    static constexpr TimeSpan FromSeconds(std::int64_t s) { return TimeSpan(s); }
    static constexpr TimeSpan FromMinutes(std::int64_t m) { return TimeSpan(m * 60); }
    static constexpr TimeSpan FromHours(std::int64_t h) { return TimeSpan(h * 3600); }
    static constexpr TimeSpan FromDays(std::int64_t d) { return TimeSpan(d * 86400); }

    /// Whole days.
    constexpr std::int64_t Days() const { return s_ / 86400; }
    /// Hours past the whole days (-23 to 23).
    constexpr int Hours() const { return static_cast<int>(s_ / 3600 % 24); }
    constexpr int Minutes() const { return static_cast<int>(s_ / 60 % 60); }
    constexpr int Seconds() const { return static_cast<int>(s_ % 60); }
    constexpr std::int64_t TotalSeconds() const { return s_; }
    constexpr double TotalHours() const { return static_cast<double>(s_) / 3600.0; }
    constexpr double TotalDays() const { return static_cast<double>(s_) / 86400.0; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(s_ + o.s_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(s_ - o.s_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-s_); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    constexpr explicit TimeSpan(std::int64_t s) : s_(s) {}
    std::int64_t s_ = 0;
};

}  // namespace engine
