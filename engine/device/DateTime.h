#pragma once
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/device/TimeSpan.h"

namespace engine {

/// A calendar date and wall-clock time, to the second, in years 1 to 9999
/// (proleptic Gregorian calendar). It carries no time zone: Now() gives the
/// device's local wall clock and UtcNow() the UTC one, and the difference of
/// two local moments is their wall-clock difference, as the daily reward
/// calendar counts it.
class DateTime {
public:
    /// 1970-01-01 00:00:00.
    constexpr DateTime() = default;
    /// For fixed moments in code: a field out of range is clamped into range
    /// (and logged). Use TryCreate for values read from outside.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    /// Empty when any field is out of range (month 1-12, day of that month,
    /// hour 0-23, minute and second 0-59, year 1-9999).
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour = 0,
                                             int minute = 0, int second = 0);

    /// The device's local date and time, or the clock override's.
    static DateTime Now();
    /// The current UTC date and time; with a clock override in place, the
    /// override's moment (tests run as if in a zone at UTC).
    static DateTime UtcNow();
    /// Replaces the device clock for Now() and UtcNow() (tests).
    static void SetClockOverride(std::function<DateTime()> now);
    static void ResetClockOverride();

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(SecondsOfDay() / 3600); }
    int minute() const { return static_cast<int>(SecondsOfDay() / 60 % 60); }
    int second() const { return static_cast<int>(SecondsOfDay() % 60); }
    /// Time since midnight of the same day.
    TimeSpan TimeOfDay() const { return TimeSpan::FromSeconds(SecondsOfDay()); }
    /// Midnight of the same day.
    DateTime Date() const { return DateTime(seconds_ - SecondsOfDay()); }

    /// Moves by a number of seconds (or days); the result stays within years 1 to 9999.
    DateTime AddSeconds(std::int64_t s) const;
    DateTime AddDays(std::int64_t d) const { return AddSeconds(d * 86400); }
    DateTime operator+(TimeSpan t) const { return AddSeconds(t.TotalSeconds()); }
    TimeSpan operator-(DateTime o) const { return TimeSpan::FromSeconds(seconds_ - o.seconds_); }
    constexpr auto operator<=>(const DateTime&) const = default;

    /// Seconds since 1970-01-01 00:00:00 on the same clock (a compact way to store a moment).
    std::int64_t SecondsSinceEpoch() const { return seconds_; }
    static std::optional<DateTime> FromSecondsSinceEpoch(std::int64_t s);

    /// "2017-05-31T15:17:00" (ISO 8601, no zone).
    std::string ToIsoString() const;
    /// Reads what ToIsoString writes; a space may stand for the "T". Anything
    /// else (other lengths, signs, out-of-range fields) gives empty.
    static std::optional<DateTime> ParseIso(std::string_view text);

private:
    constexpr explicit DateTime(std::int64_t s) : seconds_(s) {}
    std::int64_t SecondsOfDay() const;
    std::int64_t seconds_ = 0;
};

}  // namespace engine
