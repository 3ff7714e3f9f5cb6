/*
 * Stores a moment as one signed count of seconds from 1970-01-01 and derives the calendar fields
 * from it on demand. DaysFromCivil and CivilFromDays convert between dates and day numbers and
 * must stay exact inverses. Input reaches the count by clamping in the public constructor or by
 * refusal in TryCreate, which ParseIso also uses. Now and UtcNow read the system clock unless an
 * override is set.
 */
#include "engine/device/DateTime.h"

#include <algorithm>
#include <ctime>

#include <fmt/format.h>

#include "engine/log/Debug.h"

namespace engine {

namespace {

constexpr std::int64_t kDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (eras of 400 years).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and the
    // leap day falls at its end.
    y -= m <= 2 ? 1 : 0;
    // Division truncates toward zero, so negative years are shifted first to round down; yoe then
    // stays within 0 to 399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // Months from March run 31, 30, 31, 30, 31 days, 153 for five, which the formula reproduces: 1
    // March gives 0 and 1 April gives 31.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 moves day zero to 1970-01-01. That date has era 4, yoe
    // 369, doy 306 and doe 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int y, m, d;
};

// Undoes DaysFromCivil step by step: shift, era, year of era, day of year, then month and day.
Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365. Day 0 has doe 135080, and (135080 -
    // 92 + 3 - 0) / 365 gives 369.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March as 0, so 10 is January and 11 February, and these two get the year
    // added back below.
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be 1 to 12, as it indexes the table; callers clamp or check it first.
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

const std::int64_t kMinSeconds = DaysFromCivil(1, 1, 1) * kDay;
const std::int64_t kMaxSeconds = DaysFromCivil(9999, 12, 31) * kDay + kDay - 1;

// Does no range checks of its own; the fields must already be valid.
std::int64_t ToSeconds(int y, int mo, int d, int h, int mi, int s) {
    return DaysFromCivil(y, mo, d) * kDay + h * 3600 + mi * 60 + s;
}

std::function<DateTime()>& ClockOverride() {
    static std::function<DateTime()> fn;
    return fn;
}

DateTime FromTm(const std::tm& t) {
    // A leap second (tm_sec 60) reads as the last second of its minute.
    return DateTime(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min,
                    std::min(t.tm_sec, 59));
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    int y = std::clamp(year, 1, 9999);
    int mo = std::clamp(month, 1, 12);
    // The day limit uses the clamped year and month, so 30 February 2023 becomes the 28th.
    int d = std::clamp(day, 1, DaysInMonth(y, mo));
    int h = std::clamp(hour, 0, 23);
    int mi = std::clamp(minute, 0, 59);
    int s = std::clamp(second, 0, 59);
    if (y != year || mo != month || d != day || h != hour || mi != minute || s != second)
        Debug::LogError("DateTime {}-{}-{} {}:{}:{} is out of range", year, month, day, hour,
                        minute, second);
    seconds_ = ToSeconds(y, mo, d, h, mi, s);
}

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute,
                                            int second) {
    // The month is tested before DaysInMonth is called, so the table is not read out of bounds.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month) || hour < 0 || hour > 23 || minute < 0 || minute > 59 ||
        second < 0 || second > 59)
        return std::nullopt;
    return DateTime(ToSeconds(year, month, day, hour, minute, second));
}

DateTime DateTime::Now() {
    if (auto& fn = ClockOverride()) return fn();
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    return FromTm(t);
}

DateTime DateTime::UtcNow() {
    if (auto& fn = ClockOverride()) return fn();
    std::time_t now = std::time(nullptr);
    std::tm t{};
    gmtime_r(&now, &t);
    return FromTm(t);
}

void DateTime::SetClockOverride(std::function<DateTime()> now) {
    ClockOverride() = std::move(now);
}

void DateTime::ResetClockOverride() {
    ClockOverride() = nullptr;
}

std::int64_t DateTime::SecondsOfDay() const {
    // The remainder takes the sign of seconds_, so moments before 1970 need a day added: -1
    // becomes 86399, or 23:59:59.
    std::int64_t r = seconds_ % kDay;
    return r < 0 ? r + kDay : r;
}

int DateTime::year() const {
    // Taking off the time of day first makes the division exact, also before 1970: -1 gives -86400
    // / 86400 = -1, which is 1969-12-31.
    return CivilFromDays((seconds_ - SecondsOfDay()) / kDay).y;
}
int DateTime::month() const {
    return CivilFromDays((seconds_ - SecondsOfDay()) / kDay).m;
}
int DateTime::day() const {
    return CivilFromDays((seconds_ - SecondsOfDay()) / kDay).d;
}

DateTime DateTime::AddSeconds(std::int64_t s) const {
    // Saturate rather than overflow: the calendar ends at year 9999.
    std::int64_t r;
    if (__builtin_add_overflow(seconds_, s, &r)) r = s > 0 ? kMaxSeconds : kMinSeconds;
    // A sum that fits in 64 bits can still lie outside years 1 to 9999, so it is clamped as well.
    return DateTime(std::clamp(r, kMinSeconds, kMaxSeconds));
}

std::optional<DateTime> DateTime::FromSecondsSinceEpoch(std::int64_t s) {
    if (s < kMinSeconds || s > kMaxSeconds) return std::nullopt;
    return DateTime(s);
}

std::string DateTime::ToIsoString() const {
    Civil c = CivilFromDays((seconds_ - SecondsOfDay()) / kDay);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", c.y, c.m, c.d, hour(), minute(),
                       second());
}

std::optional<DateTime> DateTime::ParseIso(std::string_view t) {
    // Exactly "YYYY-MM-DDTHH:MM:SS".
    if (t.size() != 19 || t[4] != '-' || t[7] != '-' || (t[10] != 'T' && t[10] != ' ') ||
        t[13] != ':' || t[16] != ':')
        return std::nullopt;
    // Reads exactly n digits at a fixed position and fails on anything else, so signs and blanks
    // are refused. The length check above keeps the indices in range.
    auto num = [&](std::size_t at, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (t[i] < '0' || t[i] > '9') return false;
            out = out * 10 + (t[i] - '0');
        }
        return true;
    };
    int y, mo, d, h, mi, s;
    if (!num(0, 4, y) || !num(5, 2, mo) || !num(8, 2, d) || !num(11, 2, h) || !num(14, 2, mi) ||
        !num(17, 2, s))
        return std::nullopt;
    return TryCreate(y, mo, d, h, mi, s);
}

}  // namespace engine
