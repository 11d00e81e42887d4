/*
 * Exercises DateTime and DateTimeOffset through their public calls: calendar fields, arithmetic,
 * Unix time, zone conversion and ISO parsing. Tests whose results don't depend on the local zone
 * are plain; the others use a fixture that rewrites the process-wide TZ variable, so a zone has to
 * be chosen before the conversion under test. Because that variable is shared by the whole
 * process, these tests can't run side by side on threads. Equality of two DateTime values ignores
 * their kind, which is why the kind gets an expectation of its own wherever it matters.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/time/DateTime.h"
#include "platform/time/DateTimeOffset.h"
#include "platform/time/LocalTimeZone.h"

namespace plat {
namespace {

// Sets TZ (as a POSIX rule, so no zone database is needed) for one test and
// puts the previous value back.
class ZoneTest : public ::testing::Test {
protected:
    void UseZone(const char* tz) {
        // Changing the environment is not enough: localtime_r need not reread TZ, so tzset has to
        // follow each change.
        setenv("TZ", tz, 1);
        tzset();
    }
    void SetUp() override {
        // The text is copied before UseZone runs, because setenv may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        UseZone("UTC0");
    }
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            // An absent TZ selects the system's default zone while an empty one does not, so a
            // variable that was unset must be removed again, not set to "".
            unsetenv("TZ");
        }
        tzset();
    }

    // POSIX offsets count hours west of Greenwich, so the sign is reversed: "JST-9" is UTC+9.
    static constexpr const char* kTokyo = "JST-9";
    // The angle brackets allow a sign and digits in the abbreviation; the offset that counts is
    // the -5:45 after them, which is 345 minutes east.
    static constexpr const char* kKathmandu = "<+0545>-5:45";
    // Five hours behind UTC, with daylight time from the second Sunday of March to the first
    // Sunday of November, changing at the default 02:00. In 2024 these are 10 March and 3
    // November.
    static constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";

private:
    // Stays empty when TZ was not set before the test.
    std::optional<std::string> saved_;
};

TEST(DateTimeTest, CalendarFields) {
    const DateTime dt(2024, 5, 1, 13, 4, 5, 7);
    EXPECT_EQ(dt.Year(), 2024);
    EXPECT_EQ(dt.Month(), 5);
    EXPECT_EQ(dt.Day(), 1);
    EXPECT_EQ(dt.Hour(), 13);
    EXPECT_EQ(dt.Minute(), 4);
    EXPECT_EQ(dt.Second(), 5);
    EXPECT_EQ(dt.Millisecond(), 7);
    EXPECT_EQ(dt.DayOfWeek(), DayOfWeek::Wednesday);
    // In a leap year 31 + 29 + 31 + 30 = 121 days precede 1 May.
    EXPECT_EQ(dt.DayOfYear(), 122);
    EXPECT_EQ(dt.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(dt.Date(), DateTime(2024, 5, 1));
    EXPECT_EQ(dt.TimeOfDay(), TimeSpan(0, 13, 4, 5, 7));
    EXPECT_EQ(DateTime(2024, 12, 31).DayOfYear(), 366);
    EXPECT_EQ(DateTime::MinValue().DayOfWeek(), DayOfWeek::Monday);  // 0001-01-01
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    // A tick is 100 ns, and this is the last one of 9999-12-31; one more would begin year 10000.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3'155'378'975'999'999'999);
    EXPECT_EQ(DateTime::MaxValue().Year(), 9999);
    // 719,162 days lie between 0001-01-01 and 1970-01-01, each of 864,000,000,000 ticks.
    EXPECT_EQ(DateTime::UnixEpoch().Ticks(), 621'355'968'000'000'000);
    EXPECT_TRUE(DateTime::IsLeapYear(2000));
    // 1900 divides by 100 but not by 400, so it has no leap day; 2000 divides by both.
    EXPECT_FALSE(DateTime::IsLeapYear(1900));
    EXPECT_EQ(DateTime::DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DateTime::DaysInMonth(2023, 2), 28);
}

TEST(DateTimeTest, InvalidValuesThrow) {
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    // A single integer argument is a tick count, and ticks start at zero.
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    EXPECT_THROW((void)DateTime::MaxValue().AddYears(1), std::out_of_range);
}

TEST(DateTimeTest, ArithmeticAndComparison) {
    const DateTime start(2024, 1, 31, 10, 0, 0);
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 10, 0, 0));  // clamped to the month's last day
    // Two months back crosses the year, and day 31 is clamped to November's 30.
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 10, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(start.AddDays(0.5), DateTime(2024, 1, 31, 22, 0, 0));
    // 1.0005 s is 1000.5 ms, and the half rounds up to 1001.
    EXPECT_EQ(start.AddSeconds(1.0005), start + TimeSpan::FromMilliseconds(1001));  // rounded to ms
    EXPECT_EQ(start.AddHours(-10).AddMinutes(30), DateTime(2024, 1, 31, 0, 30, 0));
    // The span is two days because 2024 has a 29 February in between.
    EXPECT_EQ(DateTime(2024, 3, 1) - DateTime(2024, 2, 28), TimeSpan(2, 0, 0, 0));
    EXPECT_EQ(start - TimeSpan(1, 0, 0, 0), DateTime(2024, 1, 30, 10, 0, 0));
    EXPECT_LT(DateTime(2024, 1, 1), DateTime(2024, 1, 2));
    // Equality ignores the kind, as the runtime's does; the kind is still carried.
    const DateTime utc = DateTime::SpecifyKind(start, DateTimeKind::Utc);
    EXPECT_EQ(utc, start);
    EXPECT_EQ(utc.AddDays(1).Kind(), DateTimeKind::Utc);
}

TEST(DateTimeTest, UnixTimeAndSystemClock) {
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0), DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::FromUnixTimeSeconds(0).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::FromUnixTimeMilliseconds(1'714'566'896'123),
              DateTime(2024, 5, 1, 12, 34, 56, 123, DateTimeKind::Utc));
    const DateTime beforeEpoch(1969, 12, 31, 23, 59, 59, 500, DateTimeKind::Utc);
    // Half a second before the epoch is -0.5 s; truncation would give 0 and place it on the epoch
    // itself.
    EXPECT_EQ(beforeEpoch.ToUnixTimeSeconds(), -1);  // floored, not truncated
    EXPECT_EQ(beforeEpoch.ToUnixTimeMilliseconds(), -500);
    EXPECT_EQ(DateTime(2024, 5, 1, 12, 34, 56, 0, DateTimeKind::Utc).ToUnixTimeSeconds(), 1'714'566'896);
    // Second -62,135,596,800 is midnight of 0001-01-01, so one second less falls before the first
    // tick.
    EXPECT_THROW((void)DateTime::FromUnixTimeSeconds(-62'135'596'801), std::out_of_range);

    // The 250 microseconds are 2500 whole ticks, so the way to DateTime and back loses nothing.
    const auto tp = std::chrono::system_clock::time_point(std::chrono::seconds(1'714'566'896)) +
                    std::chrono::microseconds(250);
    const DateTime fromClock = DateTime::FromTimePoint(tp);
    EXPECT_EQ(fromClock, DateTime(2024, 5, 1, 12, 34, 56, 0).AddTicks(2500));
    EXPECT_EQ(fromClock.ToTimePoint(), tp);
    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    // Needs only a machine clock set later than the start of 2024.
    EXPECT_GT(now, DateTime(2024, 1, 1));
}

TEST_F(ZoneTest, LocalConversionsFollowTheSystemZone) {
    UseZone(kTokyo);
    const DateTime utc(2024, 5, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, DateTime(2024, 5, 1, 21, 0, 0));
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.ToUniversalTime(), utc);
    EXPECT_EQ(local.ToUniversalTime().Kind(), DateTimeKind::Utc);
    // Unspecified reads as local for ToUniversalTime and as UTC for ToLocalTime.
    EXPECT_EQ(DateTime(2024, 5, 1, 21, 0, 0).ToUniversalTime(), utc);
    EXPECT_EQ(DateTime(2024, 5, 1, 12, 0, 0).ToLocalTime(), local);
    // A local value is taken back to UTC before counting; otherwise the two would differ by nine
    // hours, 32,400 seconds.
    EXPECT_EQ(local.ToUnixTimeSeconds(), utc.ToUnixTimeSeconds());
    // A value that is already local is left alone; adding the offset again would give 06:00 on the
    // next day.
    EXPECT_EQ(utc.ToLocalTime().ToLocalTime(), local);
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
}

TEST_F(ZoneTest, CurrentOffsetInWholeMinutes) {
    struct Case {
        const char* zone;
        int minutes;
    };
    // None of these rules has daylight time, so the expected minutes hold on whatever date the
    // test runs. Switching zones within one test also shows that the offset follows TZ and isn't
    // kept from the first call.
    const Case cases[] = {{"UTC0", 0}, {kTokyo, 540}, {kKathmandu, 345}, {"<-05>5", -300}};
    for (const auto& c : cases) {
        UseZone(c.zone);
        EXPECT_EQ(LocalTimeZone::CurrentUtcOffsetMinutes(), c.minutes) << c.zone;
    }
}

TEST_F(ZoneTest, OffsetOfADateAcrossDaylightSaving) {
    UseZone(kNewYork);
    const TimeSpan standard(-5, 0, 0);
    const TimeSpan daylight(-4, 0, 0);
    EXPECT_EQ(LocalTimeZone::GetUtcOffset(DateTime(2024, 1, 15, 12, 0, 0)), standard);
    EXPECT_EQ(LocalTimeZone::GetUtcOffset(DateTime(2024, 7, 1, 12, 0, 0)), daylight);
    // A Utc value is looked up at its instant: 2024-03-10 07:00Z is 03:00 EDT.
    EXPECT_EQ(LocalTimeZone::GetUtcOffset(DateTime(2024, 3, 10, 7, 0, 0, 0, DateTimeKind::Utc)), daylight);
    // 06:59Z is 01:59 EST, the last minute before the clocks move.
    EXPECT_EQ(LocalTimeZone::GetUtcOffset(DateTime(2024, 3, 10, 6, 59, 0, 0, DateTimeKind::Utc)), standard);
    // The skipped hour (02:30 on 10 March) and the repeated hour (01:30 on
    // 3 November) get the standard offset.
    EXPECT_EQ(LocalTimeZone::GetUtcOffset(DateTime(2024, 3, 10, 2, 30, 0)), standard);
    // 01:30 happens at 05:30Z and again at 06:30Z; the standard offset picks the second.
    EXPECT_EQ(LocalTimeZone::GetUtcOffset(DateTime(2024, 11, 3, 1, 30, 0)), standard);
    EXPECT_EQ(DateTime(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Local).ToUniversalTime(),
              DateTime(2024, 7, 1, 16, 0, 0));
}

TEST_F(ZoneTest, ParseIsoTexts) {
    // With a zone nine hours from UTC, a result left in UTC can't pass for one converted to local
    // time.
    UseZone(kTokyo);
    struct Case {
        const char* text;
        DateTimeStyles styles;
        DateTime expected;
        DateTimeKind kind;
    };
    const auto at = [](int h, int m, int s) { return DateTime(2024, 5, 1, h, m, s); };
    // With -0130 the clock is behind UTC, so 12:34:56 becomes 14:04:56. RoundtripKind with +09:00
    // still shows 12:34:56 only because Tokyo has that same offset. AdjustToUniversal alone leaves
    // a text without a zone as it is; one of the Assume styles must first say which zone it is in.
    const Case cases[] = {
        // A zoned text becomes local time by default.
        {"2024-05-01T12:34:56Z", DateTimeStyles::None, at(21, 34, 56), DateTimeKind::Local},
        {"2024-05-01T12:34:56Z", DateTimeStyles::RoundtripKind, at(12, 34, 56), DateTimeKind::Utc},
        {"2024-05-01T12:34:56Z", DateTimeStyles::AdjustToUniversal, at(12, 34, 56), DateTimeKind::Utc},
        {"2024-05-01T12:34:56.1234567+09:00", DateTimeStyles::AdjustToUniversal,
         at(3, 34, 56).AddTicks(1'234'567), DateTimeKind::Utc},
        {"2024-05-01T12:34:56-0130", DateTimeStyles::AdjustToUniversal, at(14, 4, 56), DateTimeKind::Utc},
        {"2024-05-01T12:34:56+09:00", DateTimeStyles::RoundtripKind, at(12, 34, 56), DateTimeKind::Local},
        // Without a zone the clock time is kept.
        {"2024-05-01T12:34:56", DateTimeStyles::None, at(12, 34, 56), DateTimeKind::Unspecified},
        {"2024-05-01T12:34:56", DateTimeStyles::AdjustToUniversal, at(12, 34, 56), DateTimeKind::Unspecified},
        {"2024-05-01T12:34:56", DateTimeStyles::AssumeUniversal, at(21, 34, 56), DateTimeKind::Local},
        {"2024-05-01T12:34:56", DateTimeStyles::AssumeUniversal | DateTimeStyles::AdjustToUniversal,
         at(12, 34, 56), DateTimeKind::Utc},
        {"2024-05-01T12:34:56", DateTimeStyles::AssumeLocal | DateTimeStyles::AdjustToUniversal, at(3, 34, 56),
         DateTimeKind::Utc},
        {"2024-05-01", DateTimeStyles::None, at(0, 0, 0), DateTimeKind::Unspecified},
        {" 2024-05-01 12:34 ", DateTimeStyles::None, at(12, 34, 0), DateTimeKind::Unspecified},
        {"2024-05-01T12:34:56.5", DateTimeStyles::None, at(12, 34, 56).AddMilliseconds(500),
         DateTimeKind::Unspecified},
        {"2024-05-01T12:34:56.12345675Z", DateTimeStyles::RoundtripKind, at(12, 34, 56).AddTicks(1'234'568),
         DateTimeKind::Utc},  // digits past the seventh round to the nearest tick
    };
    for (const auto& c : cases) {
        const DateTime parsed = DateTime::Parse(c.text, c.styles);
        EXPECT_EQ(parsed, c.expected) << c.text;
        EXPECT_EQ(parsed.Kind(), c.kind) << c.text;
    }
    const char* bad[] = {"",
                         "2024-13-01",
                         "2024-02-30",
                         "2024-05-01T25:00",
                         "2024-05-01T12:60",
                         "2024/05/01",
                         "2024-05-01T12:34:56+15:00",
                         "2024-05-01X",
                         "2024-05-01T12:34:56.",
                         "0000-01-01"};
    for (const char* text : bad) {
        // Both entry points must refuse the same texts, TryParse with an empty result and Parse
        // with invalid_argument, even where the DateTime constructor would throw out_of_range, as
        // for month 13.
        EXPECT_FALSE(DateTime::TryParse(text).has_value()) << text;
        EXPECT_THROW((void)DateTime::Parse(text), std::invalid_argument) << text;
    }
}

TEST_F(ZoneTest, DateTimeOffsetParseKeepsTheWrittenOffset) {
    // The local offset, 345 minutes, differs from the written 540 and from zero, so a parser that
    // replaced the written offset would be noticed.
    UseZone(kKathmandu);
    const DateTimeOffset tokyo = DateTimeOffset::Parse("2024-05-01T12:34:56.1234567+09:00");
    EXPECT_EQ(tokyo.OffsetMinutes(), 540);
    EXPECT_EQ(tokyo.ClockDateTime(), DateTime(2024, 5, 1, 12, 34, 56).AddTicks(1'234'567));
    EXPECT_EQ(tokyo.UtcDateTime(), DateTime(2024, 5, 1, 3, 34, 56).AddTicks(1'234'567));
    EXPECT_EQ(tokyo.UtcDateTime().Kind(), DateTimeKind::Utc);
    const DateTimeOffset zulu = DateTimeOffset::Parse("2024-05-01T03:34:56.1234567Z");
    EXPECT_EQ(zulu.Offset(), TimeSpan());
    EXPECT_EQ(zulu, tokyo) << "equal instants compare equal";
    EXPECT_EQ(DateTimeOffset::Parse("2024-05-01T12:00:00").OffsetMinutes(), 345) << "no zone: local";
    EXPECT_EQ(DateTimeOffset::Parse("2024-05-01T12:00:00", DateTimeStyles::AssumeUniversal).OffsetMinutes(), 0);
    EXPECT_EQ(DateTimeOffset::Parse("2024-05-01T12:00:00+09:00", DateTimeStyles::AdjustToUniversal).ClockDateTime(),
              DateTime(2024, 5, 1, 3, 0, 0));
    // 03:34:56 UTC less five hours is 22:34:56 on the day before; the instant is unchanged.
    EXPECT_EQ(tokyo.ToOffset(TimeSpan(-5, 0, 0)).ClockDateTime(), DateTime(2024, 4, 30, 22, 34, 56).AddTicks(1'234'567));
    // 03:34:56 UTC plus 5:45 gives 09:19:56.
    EXPECT_EQ(tokyo.LocalDateTime(), DateTime(2024, 5, 1, 9, 19, 56).AddTicks(1'234'567));
    EXPECT_EQ(DateTimeOffset::FromUnixTimeSeconds(1'714'566'896).ToUnixTimeMilliseconds(), 1'714'566'896'000);
    EXPECT_THROW((void)DateTimeOffset::Parse("2024-05-01T12:00:00+14:30"), std::invalid_argument);
    // The offset is 30 seconds, and offsets must be whole minutes.
    EXPECT_THROW(DateTimeOffset(DateTime(2024, 5, 1), TimeSpan(0, 0, 30)), std::out_of_range);
    // The clock time is valid, but one hour east of UTC its instant would lie before the first
    // tick.
    EXPECT_THROW(DateTimeOffset(DateTime(1, 1, 1), TimeSpan(1, 0, 0)), std::out_of_range);
}

}  // namespace
}  // namespace plat
