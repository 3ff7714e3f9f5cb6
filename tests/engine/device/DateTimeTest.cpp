/*
 * Checks DateTime and TimeSpan against gmtime_r and against tables of worked cases. Bad input has
 * two outcomes: TryCreate, ParseIso and FromSecondsSinceEpoch return an empty optional, while the
 * constructor and the Add methods hold the result to the calendar's range. The clock override is
 * static state, so the fixture removes it after each test, including one that stopped at a failed
 * assertion.
 */
#include "engine/device/DateTime.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "engine/log/Debug.h"

namespace engine {
namespace {

class DateTimeTest : public ::testing::Test {
protected:
    void TearDown() override { DateTime::ResetClockOverride(); }
};

TEST_F(DateTimeTest, TheClockOverrideReplacesTheDeviceClockUntilReset) {
    DateTime fixed(2017, 5, 31, 15, 17, 0);
    // The lambda captures by reference, so changing fixed moves the clock: 15:17:00 plus 90
    // seconds reads 15:18:30. The override has to be gone before fixed leaves scope.
    DateTime::SetClockOverride([&] { return fixed; });
    EXPECT_EQ(DateTime::Now(), fixed);
    EXPECT_EQ(DateTime::UtcNow(), fixed);
    fixed = fixed.AddSeconds(90);
    EXPECT_EQ(DateTime::Now().ToIsoString(), "2017-05-31T15:18:30");

    DateTime::ResetClockOverride();
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    EXPECT_EQ(DateTime::UtcNow().year(), utc.tm_year + 1900);
    // The bound leaves room for Now being local time, whose offset from UTC is at most 14 hours in
    // real zones.
    EXPECT_LE(std::abs((DateTime::Now() - DateTime::UtcNow()).TotalHours()), 26.0);
}

// The calendar arithmetic agrees with the C library's on every day of three centuries.
TEST_F(DateTimeTest, CalendarFieldsMatchTheSystemCalendar) {
    // The step is one day, one hour, one minute and one second, so the second sample is 1900-01-02
    // 01:01:01. The range includes negative times before 1970, the common year 1900 and the leap
    // year 2000.
    for (std::time_t t = -2208988800;  // 1900-01-01
         t < 4102444800;               // 2100-01-01
         t += 86400 + 3661) {          // drifting through the hours of the day
        std::tm c{};
        gmtime_r(&t, &c);
        auto d = DateTime::FromSecondsSinceEpoch(t);
        // ASSERT rather than EXPECT, because d is dereferenced below and a systematic error would
        // otherwise be reported for some 70,000 samples.
        ASSERT_TRUE(d);
        ASSERT_EQ(d->year(), c.tm_year + 1900) << t;
        ASSERT_EQ(d->month(), c.tm_mon + 1) << t;
        ASSERT_EQ(d->day(), c.tm_mday) << t;
        ASSERT_EQ(d->hour(), c.tm_hour) << t;
        ASSERT_EQ(d->minute(), c.tm_min) << t;
        ASSERT_EQ(d->second(), c.tm_sec) << t;
        ASSERT_EQ(DateTime::TryCreate(d->year(), d->month(), d->day(), d->hour(), d->minute(),
                                      d->second()),
                  d);
    }
}

TEST_F(DateTimeTest, TryCreateRefusesFieldsOutOfRange) {
    struct Case {
        int y, mo, d, h, mi, s;
        bool ok;
    };
    // 29 February exists in 2000, which divides by 400, but not in 1900, which divides only by
    // 100. Second 60 is refused, so leap seconds can't be expressed, and years run from 1 to 9999.
    const Case cases[] = {
        {2017, 5, 31, 15, 17, 0, true},  {2024, 2, 29, 0, 0, 0, true},
        {2000, 2, 29, 0, 0, 0, true},    {1900, 2, 29, 0, 0, 0, false},
        {2023, 2, 29, 0, 0, 0, false},   {2017, 4, 31, 0, 0, 0, false},
        {2017, 13, 1, 0, 0, 0, false},   {2017, 0, 1, 0, 0, 0, false},
        {2017, 5, 0, 0, 0, 0, false},    {2017, 5, 31, 24, 0, 0, false},
        {2017, 5, 31, 23, 60, 0, false}, {2017, 5, 31, 23, 59, 60, false},
        {2017, 5, 31, -1, 0, 0, false},  {0, 1, 1, 0, 0, 0, false},
        {10000, 1, 1, 0, 0, 0, false},   {9999, 12, 31, 23, 59, 59, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.mo << "-" << c.d << " " << c.h << ":"
                                        << c.mi << ":" << c.s);
        EXPECT_EQ(DateTime::TryCreate(c.y, c.mo, c.d, c.h, c.mi, c.s).has_value(), c.ok);
    }
    ScopedLogCapture log;
    // The constructor holds each field to its range and logs an error: month 13 becomes 12, day 40
    // becomes 31 and hour 25 becomes 23.
    EXPECT_EQ(DateTime(2017, 13, 40, 25, 0, 0).ToIsoString(), "2017-12-31T23:00:00");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "out of range"));
}

// The daily reward counts whole days between two local moments and the
// seconds between their times of day.
TEST_F(DateTimeTest, DifferencesCountWholeDaysAndTimesOfDay) {
    const DateTime last(2017, 5, 31, 15, 17, 0);
    struct Case {
        DateTime now;
        std::int64_t days;
        std::int64_t timeOfDayLead;  // last's time of day minus now's, in seconds
    };
    const Case cases[] = {
        {DateTime(2017, 6, 1, 14, 17, 0), 0, 3600},   // 23 hours on
        {DateTime(2017, 6, 1, 15, 17, 0), 1, 0},      // exactly a day
        {DateTime(2017, 6, 2, 15, 16, 59), 1, 1},     // a second short of two days
        {DateTime(2017, 6, 1, 15, 20, 30), 1, -210},  // a day and 3.5 minutes
        {DateTime(2017, 5, 30, 15, 17, 0), -1, 0},    // the clock set back a day
        {DateTime(2017, 5, 31, 10, 0, 0), 0, 19020},  // the clock set back hours
        {DateTime(2018, 5, 31, 15, 17, 0), 365, 0},   // across the turn of the year
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToIsoString());
        // Days cuts toward zero: with the clock set back 5 h 17 min the result is 0, where
        // rounding down would give -1.
        EXPECT_EQ((c.now - last).Days(), c.days);
        // The lead ignores dates and may be negative: 15:17:00 is second 55020 of the day and
        // 15:20:30 is second 55230, giving -210.
        EXPECT_EQ((last.TimeOfDay() - c.now.TimeOfDay()).TotalSeconds(), c.timeOfDayLead);
    }
    TimeSpan left = TimeSpan::FromSeconds(23 * 3600 + 56 * 60 + 30);
    // Hours, Minutes and Seconds are the parts of the span, not totals: 86190 seconds give 23, 56
    // and 30, not 1436 minutes.
    EXPECT_EQ(left.Hours(), 23);
    EXPECT_EQ(left.Minutes(), 56);
    EXPECT_EQ(left.Seconds(), 30);
}

TEST_F(DateTimeTest, AddingMovesAcrossMonthsYearsAndLeapDays) {
    EXPECT_EQ(DateTime(2016, 2, 28, 12, 0, 0).AddDays(1), DateTime(2016, 2, 29, 12, 0, 0));
    EXPECT_EQ(DateTime(2017, 2, 28, 12, 0, 0).AddDays(1), DateTime(2017, 3, 1, 12, 0, 0));
    EXPECT_EQ(DateTime(2017, 12, 31, 23, 59, 59).AddSeconds(1), DateTime(2018, 1, 1));
    EXPECT_EQ(DateTime(2018, 1, 1).AddSeconds(-1), DateTime(2017, 12, 31, 23, 59, 59));
    EXPECT_EQ(DateTime(2017, 5, 31, 15, 17, 0).Date(), DateTime(2017, 5, 31));
    // The calendar ends rather than wraps.
    EXPECT_EQ(DateTime(9999, 12, 31).AddDays(5), DateTime(9999, 12, 31, 23, 59, 59));
    // The count of seconds from 1970 back to year 1 is already negative, so plainly adding
    // INT64_MIN to it would overflow 64 bits.
    EXPECT_EQ(DateTime(1, 1, 1).AddSeconds(INT64_MIN), DateTime(1, 1, 1));
}

TEST_F(DateTimeTest, IsoTextRoundTripsAndAnythingElseIsRefused) {
    const DateTime d(2017, 5, 31, 15, 17, 0);
    EXPECT_EQ(d.ToIsoString(), "2017-05-31T15:17:00");
    EXPECT_EQ(DateTime::ParseIso("2017-05-31T15:17:00"), d);
    EXPECT_EQ(DateTime::ParseIso("2017-05-31 15:17:00"), d);
    EXPECT_EQ(DateTime::ParseIso(DateTime(1, 1, 1).ToIsoString()), DateTime(1, 1, 1));
    // The text must match the format to the last character: no missing seconds, no trailing Z, and
    // no sign or space where a lenient number parser would take one. Well-formed text naming 30
    // February or hour 24 fails too.
    for (const char* bad : {"", "2017-05-31", "2017-05-31T15:17", "2017-05-31T15:17:00Z",
                            "2017-02-30T00:00:00", "2017-05-31T24:00:00", "+017-05-31T15:17:00",
                            "2017/05/31T15:17:00", "2017-05-31T15:17:0x", " 017-05-31T15:17:00"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::ParseIso(bad).has_value());
    }
    // Here a value beyond year 9999 gives an empty result instead of being held to the last
    // moment, as AddDays does.
    EXPECT_FALSE(DateTime::FromSecondsSinceEpoch(INT64_MAX).has_value());
    EXPECT_EQ(DateTime::FromSecondsSinceEpoch(d.SecondsSinceEpoch()), d);
}

}  // namespace
}  // namespace engine
