// The ISO 8601 date-time reader: the fields of every accepted shape (fractions, zones,
// blanks), the texts it refuses, and every day of the calendar against DateTime's own
// calendar arithmetic.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/time/DateTime.h"
#include "platform/time/IsoDateTimeText.h"

namespace plat {
namespace {

using detail::ReadIsoDateTimeText;

// Builds the expected tick count through DateTime's constructor, not through the reader under
// test. The extra ticks carry fractions finer than the seconds given here: ".5" is 5,000,000
// ticks.
std::int64_t Ticks(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, std::int64_t extra = 0) {
    return DateTime(year, month, day, hour, minute, second).Ticks() + extra;
}

TEST(IsoDateTimeTextTest, ReadsEachShapeIntoClockTicksAndZone) {
    struct Case {
        const char* text;
        std::int64_t clockTicks;
        // Empty means that no zone was written, which is different from a written offset of zero.
        std::optional<int> offsetMinutes;
        // True only for a Z or z; "-00:00" also gives offset 0 but leaves this false.
        bool utc;
    };
    // The ticks are those of the written clock and are not shifted by the offset, so 09:30 with
    // +09:00 still counts as 09:30. Only the eighth fraction digit decides the rounding:
    // .12345674999 stays at 1,234,567 ticks despite the nines. Rounding can carry into the
    // seconds, as .99999995 turns 09:30:05 into 09:30:06.
    const Case cases[] = {
        {"2024-11-02T09:30:00Z", Ticks(2024, 11, 2, 9, 30), 0, true},
        {"2024-11-02 09:30", Ticks(2024, 11, 2, 9, 30), std::nullopt, false},
        {"2024-11-02", Ticks(2024, 11, 2), std::nullopt, false},
        {" \t\r\n2024-11-02T09:30:05z \n", Ticks(2024, 11, 2, 9, 30, 5), 0, true},
        // Fractions: one to seven digits are ticks, the eighth rounds, the rest are read.
        {"2024-11-02T09:30:05.5", Ticks(2024, 11, 2, 9, 30, 5, 5'000'000), std::nullopt, false},
        {"2024-11-02T09:30:05,25", Ticks(2024, 11, 2, 9, 30, 5, 2'500'000), std::nullopt, false},
        {"2024-11-02T09:30:05.1234567", Ticks(2024, 11, 2, 9, 30, 5, 1'234'567), std::nullopt, false},
        {"2024-11-02T09:30:05.12345674", Ticks(2024, 11, 2, 9, 30, 5, 1'234'567), std::nullopt, false},
        {"2024-11-02T09:30:05.12345675", Ticks(2024, 11, 2, 9, 30, 5, 1'234'568), std::nullopt, false},
        {"2024-11-02T09:30:05.12345674999Z", Ticks(2024, 11, 2, 9, 30, 5, 1'234'567), 0, true},
        {"2024-11-02T09:30:05.99999995", Ticks(2024, 11, 2, 9, 30, 6), std::nullopt, false},
        {"2024-11-02T09:30:05.0000000001", Ticks(2024, 11, 2, 9, 30, 5), std::nullopt, false},
        // Offsets: hours alone, with minutes, with or without the colon; none after a bare date.
        {"2024-11-02T09:30:00+09:00", Ticks(2024, 11, 2, 9, 30), 540, false},
        {"2024-11-02T09:30:00-0130", Ticks(2024, 11, 2, 9, 30), -90, false},
        {"2024-11-02T09:30:00+05", Ticks(2024, 11, 2, 9, 30), 300, false},
        {"2024-11-02T09:30-00:00", Ticks(2024, 11, 2, 9, 30), 0, false},
        {"2024-11-02T09:30:00+14:00", Ticks(2024, 11, 2, 9, 30), 840, false},
        {"2024-11-02T09:30:00.5-13:59", Ticks(2024, 11, 2, 9, 30, 0, 5'000'000), -839, false},
        // The calendar's edges.
        {"0001-01-01T00:00:00", 0, std::nullopt, false},
        {"2024-02-29", Ticks(2024, 2, 29), std::nullopt, false},
        {"2000-02-29", Ticks(2000, 2, 29), std::nullopt, false},
        {"9999-12-31T23:59:59.9999999", DateTime::MaxTicks, std::nullopt, false},
    };
    for (const Case& c : cases) {
        const auto read = ReadIsoDateTimeText(c.text);
        // An assertion that ends the test here, because the lines below dereference the result.
        ASSERT_TRUE(read.has_value()) << c.text;
        EXPECT_EQ(read->clockTicks, c.clockTicks) << c.text;
        EXPECT_EQ(read->offsetMinutes, c.offsetMinutes) << c.text;
        EXPECT_EQ(read->utcDesignator, c.utc) << c.text;
    }
}

TEST(IsoDateTimeTextTest, RefusesEveryOtherShape) {
    // Fields have fixed widths, so "2024-1-02" fails. A lower-case z is accepted as a zone, but a
    // lower-case t is no separator. A fraction needs seconds before it, a zone needs a time before
    // it, and offsets end at 14:00, so +14:01 is out. The last text has valid fields but rounds up
    // past the final tick of year 9999.
    const char* refused[] = {
        "", " ", "2024", "2024-11", "2024-11-0", "2024-1-02", "24-11-02", "+2024-11-02", "2024/11/02", "2024-11-02X",
        "0000-01-01", "2024-00-10", "2024-13-01", "2024-11-00", "2024-11-31", "2023-02-29", "1900-02-29", "2024-04-31",
        "2024-11-02t09:30", "2024-11-02T", "2024-11-02 ", "2024-11-02T9:30", "2024-11-02T09:3", "2024-11-02T0930",
        "2024-11-02T24:00", "2024-11-02T09:60", "2024-11-02T09:30:60", "2024-11-02T09:30:5", "2024-11-02T09:30:",
        "2024-11-02T09:30:05.", "2024-11-02T09:30:05.Z", "2024-11-02T09:30.5", "2024-11-02T09:30:05.5.5",
        "2024-11-02T09:30:00+", "2024-11-02T09:30:00+9", "2024-11-02T09:30:00+09:", "2024-11-02T09:30:00+09:0",
        "2024-11-02T09:30:00+09:60", "2024-11-02T09:30:00+14:01", "2024-11-02T09:30:00+15", "2024-11-02T09:30:00+0900Z",
        "2024-11-02T09:30:00ZZ", "2024-11-02T09:30:00 Z", "2024-11-02Z", "2024-11-02+09:00", "2024-11-02T09:30:00 x",
        "9999-12-31T23:59:59.99999995",
    };
    // The quotes make the empty and the blank text visible in a failure message.
    for (const char* text : refused) EXPECT_FALSE(ReadIsoDateTimeText(text).has_value()) << "'" << text << "'";
    // The explicit length of 11 takes in the NUL after the ten date characters; built from a plain
    // pointer, the view would end before it.
    EXPECT_FALSE(ReadIsoDateTimeText(std::string_view("2024-11-02\0", 11)).has_value()) << "a NUL is no blank";
    // Fifteen characters end at "2024-11-02T09:3", while the memory behind them goes on with a
    // valid time. A reader that looked past the end of its view would accept this text.
    EXPECT_FALSE(ReadIsoDateTimeText(std::string_view("2024-11-02T09:30:00", 15)).has_value()) << "cut inside the minutes";
}

TEST(IsoDateTimeTextTest, EveryDayOfTheCalendarReadsAsDateTimeCountsIt) {
    // Each year of the calendar's edges and leap rules, every month, every day 00 to 32:
    // a day reads exactly when the month has it, as the day DateTime builds.
    const int years[] = {1, 2, 3, 4, 99, 100, 101, 399, 400, 401, 1582, 1600, 1700, 1800, 1900, 1969, 1970,
                         1999, 2000, 2001, 2023, 2024, 2100, 2400, 4000, 9996, 9999};
    for (const int year : years) {
        for (int month = 1; month <= 12; ++month) {
            const int days = DateTime::DaysInMonth(year, month);
            // Starting at 0 and going on to 32 tests both sides of every month length; for
            // February 2100, days 1 to 28 must read and 0 and 29 to 32 must not.
            for (int day = 0; day <= 32; ++day) {
                char text[16];
                // The zero padding matters, since the reader wants four year digits: year 1 is
                // written "0001". Ten characters and the terminator fit the buffer.
                std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
                const auto read = ReadIsoDateTimeText(text);
                // Stops at the first wrong day, as one broken leap rule could otherwise report
                // failures across many of the 10,692 dates.
                ASSERT_EQ(read.has_value(), day >= 1 && day <= days) << text;
                if (read) {
                    ASSERT_EQ(read->clockTicks, Ticks(year, month, day)) << text;
                }
            }
        }
    }
}

TEST(IsoDateTimeTextTest, DateTimeParseKeepsItsZoneRulesOverTheReader) {
    // The reader's fields become the parsed value; a zone moved outside the calendar fails.
    EXPECT_EQ(DateTime::Parse("2024-11-02T09:30:00+09:00", DateTimeStyles::AdjustToUniversal), DateTime(2024, 11, 2, 0, 30, 0));
    // A quarter of a second is 2,500,000 ticks. Comparing ticks leaves the kind out of it.
    EXPECT_EQ(DateTime::Parse("2024-11-02T09:30:00.25Z", DateTimeStyles::AdjustToUniversal).Ticks(), Ticks(2024, 11, 2, 9, 30, 0, 2'500'000));
    // The clock time and the offset are each in range, but moving to UTC gives 23:00 on the day
    // before the calendar starts.
    EXPECT_FALSE(DateTime::TryParse("0001-01-01T00:00:00+01:00", DateTimeStyles::AdjustToUniversal).has_value());
    // The opposite edge: adding the hour would reach 00:59:59 in year 10000.
    EXPECT_FALSE(DateTime::TryParse("9999-12-31T23:59:59-01:00", DateTimeStyles::AdjustToUniversal).has_value());
}

}  // namespace
}  // namespace plat
