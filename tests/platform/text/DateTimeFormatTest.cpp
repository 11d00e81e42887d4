// Date-time and time-span formats under the invariant culture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "platform/text/Format.h"

namespace plat {
namespace {

// 2024-05-01 is a Wednesday.
const DateTime kAfternoon(2024, 5, 1, 13, 4, 5, 7);

// One row of a format table. The format also serves as the failure message, since the rows have no
// names.
struct DateCase {
    const char* format;
    const char* expected;
};

TEST(DateTimeFormatTest, CustomFormats) {
    // All rows print the same instant, so a row differs only by its pattern. With 13 as the hour,
    // HH gives 13, hh gives 01 and h gives 1. The count of y sets the width: yy keeps 2024 % 100 =
    // 24, and yyyyy pads to 02024.
    const DateCase cases[] = {
        {"yyyy/MM/dd HH:mm:ss", "2024/05/01 13:04:05"},
        {"yyyy/MM/dd HH:mm:ss:fff", "2024/05/01 13:04:05:007"},
        {"yyyy/MM/dd", "2024/05/01"},
        {"MM/dd HH:mm", "05/01 13:04"},
        {"yyyy-MM-dd HH:mm", "2024-05-01 13:04"},
        {"yyyy/M/d HH:mm", "2024/5/1 13:04"},
        {"yyyy/M/d", "2024/5/1"},
        {"HH:mm", "13:04"},
        {"mm:ss", "04:05"},
        {"MM/dd/yyyy HH:mm", "05/01/2024 13:04"},
        {"MMM d HH:mm", "May 1 13:04"},
        {"MMM d, yyyy HH:mm", "May 1, 2024 13:04"},
        {"MMM d, yyyy", "May 1, 2024"},
        {"hh:mm tt", "01:04 PM"},
        {"yyyy/M/dd, h:mm tt", "2024/5/01, 1:04 PM"},
        {"M/dd/yyyy, h:mm tt", "5/01/2024, 1:04 PM"},
        {"yyyy-MM-ddTHH:mm:ssZ", "2024-05-01T13:04:05Z"},  // T and Z are plain literals here
        {"ddd", "Wed"},
        {"dddd", "Wednesday"},
        {"MMMM", "May"},
        {"h:mm t", "1:04 P"},
        {"yy", "24"},
        {"yyyyy", "02024"},
        {"ss.fffffff", "05.0070000"},
        {"ss.FFF", "05.007"},
        {"%d", "1"},  // one specifier alone needs the %
        {"%M", "5"},
        {"'at' HH", "at 13"},
        {"\\d\\a\\y d", "day 1"},
        {"gg yyyy", "A.D. 2024"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(kAfternoon, c.format), c.expected) << c.format;
    }
    // Hour 0 must print as 12 on the 12-hour clock, and the year 2005 shows that a single y does
    // not pad: 5, not 05.
    const DateTime midnight(2005, 1, 9, 0, 30, 0);
    EXPECT_EQ(ToString(midnight, "hh:mm tt"), "12:30 AM");
    EXPECT_EQ(ToString(midnight, "y"), "2005 January") << "one letter is a standard format";
    EXPECT_EQ(ToString(midnight, "%y"), "5");
    EXPECT_EQ(ToString(midnight, "ss.FFF"), "00") << "an all-zero F fraction drops its point";
    EXPECT_EQ(ToString(midnight, "ss.fff"), "00.000");
    EXPECT_EQ(ToString(DateTime::MaxValue(), "yyyy-MM-dd HH:mm:ss.fffffff"), "9999-12-31 23:59:59.9999999");
}

TEST(DateTimeFormatTest, StandardFormats) {
    // A format of one letter names a whole pattern, and an empty format means the same as G. R and
    // u append GMT and Z but do not convert: the clock still reads 13:04:05.
    const DateCase cases[] = {
        {"", "05/01/2024 13:04:05"},
        {"G", "05/01/2024 13:04:05"},
        {"g", "05/01/2024 13:04"},
        {"d", "05/01/2024"},
        {"D", "Wednesday, 01 May 2024"},
        {"f", "Wednesday, 01 May 2024 13:04"},
        {"F", "Wednesday, 01 May 2024 13:04:05"},
        {"M", "May 01"},
        {"Y", "2024 May"},
        {"t", "13:04"},
        {"T", "13:04:05"},
        {"s", "2024-05-01T13:04:05"},
        {"u", "2024-05-01 13:04:05Z"},
        {"R", "Wed, 01 May 2024 13:04:05 GMT"},
        {"o", "2024-05-01T13:04:05.0070000"},  // Unspecified: no zone
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(kAfternoon, c.format), c.expected) << c.format;
    }
    // SpecifyKind only relabels the value. The time stays 13:04:05 and just the zone part of the
    // output changes.
    const DateTime utc = DateTime::SpecifyKind(kAfternoon, DateTimeKind::Utc);
    EXPECT_EQ(ToString(utc, "o"), "2024-05-01T13:04:05.0070000Z");
    EXPECT_EQ(ToString(utc, "%K"), "Z");
    EXPECT_THROW((void)ToString(utc, "K"), FormatException) << "K alone is no standard format";
    EXPECT_EQ(ToString(utc, "zzz"), "+00:00");
    EXPECT_EQ(ToString(kAfternoon, "%K"), "");
    EXPECT_THROW((void)ToString(kAfternoon, "q"), FormatException);
}

// Sets TZ for one test and puts the previous value back.
class LocalZoneTest : public ::testing::Test {
protected:
    // setenv alone is not enough: tzset makes the C library read TZ again. Both act on the whole
    // process, so the zone stays in force until TearDown restores it.
    void UseZone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    void SetUp() override {
        // Copies the text into a string, because the pointer from getenv may no longer be valid
        // once setenv changes the variable.
        if (const char* old = std::getenv("TZ")) saved_ = old;
    }
    // GoogleTest runs this even after a fatal assertion in the test body, so a failing test does
    // not pass its zone on to the next one.
    void TearDown() override {
        if (saved_) {
            setenv("TZ", saved_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty means that TZ was not set at all, which differs from being set to an empty text;
    // TearDown then removes the variable.
    std::optional<std::string> saved_;
};

TEST_F(LocalZoneTest, OffsetSpecifiersOfLocalValues) {
    // POSIX zone texts count the hours to add to reach UTC, so "JST-9" is nine hours ahead and
    // prints as +09:00. U therefore shows 13:04 - 9:00 = 04:04.
    UseZone("JST-9");
    const DateTime local = DateTime::SpecifyKind(kAfternoon, DateTimeKind::Local);
    EXPECT_EQ(ToString(local, "o"), "2024-05-01T13:04:05.0070000+09:00");
    EXPECT_EQ(ToString(local, "%K"), "+09:00");
    EXPECT_EQ(ToString(local, "z zz zzz"), "+9 +09 +09:00");
    EXPECT_EQ(ToString(kAfternoon, "zzz"), "+09:00") << "Unspecified reads as local";
    // "U" is the universal full date-time: the value converted to UTC.
    EXPECT_EQ(ToString(local, "U"), "Wednesday, 01 May 2024 04:04:05");
}

TEST(DateTimeOffsetFormatTest, ShowsItsOwnOffset) {
    // The clock time and the offset are stored together, so these results do not depend on TZ. The
    // UTC instant is 13:04:05 - 5:45 = 07:19:05, which u prints.
    const DateTimeOffset kathmandu(DateTime(2024, 5, 1, 13, 4, 5), TimeSpan(5, 45, 0));
    EXPECT_EQ(ToString(kathmandu, "o"), "2024-05-01T13:04:05.0000000+05:45");
    EXPECT_EQ(ToString(kathmandu, ""), "05/01/2024 13:04:05 +05:45");
    EXPECT_EQ(ToString(kathmandu, "yyyy-MM-ddTHH:mm:sszzz"), "2024-05-01T13:04:05+05:45");
    EXPECT_EQ(ToString(kathmandu, "u"), "2024-05-01 07:19:05Z") << "u shows the UTC instant";
    // Both parts carry the minus sign, because TimeSpan adds them up: (-3, 30, 0) would be -2:30.
    // A single z prints only the hours, -3.
    const DateTimeOffset west(DateTime(2024, 5, 1, 13, 4, 5), TimeSpan(-3, -30, 0));
    EXPECT_EQ(ToString(west, "K z"), "-03:30 -3");
    EXPECT_EQ(Format("{0:HH:mm zzz}", west), "13:04 -03:30");
}

TEST(TimeSpanFormatTest, StandardAndCustomFormats) {
    // Five arguments are days, hours, minutes, seconds and milliseconds; the three-argument form
    // used below starts at hours.
    const TimeSpan longSpan(1, 2, 3, 4, 500);
    const TimeSpan short185 = TimeSpan::FromSeconds(185);
    struct SpanCase {
        TimeSpan value;
        const char* format;
        const char* expected;
    };
    // The colon and the point are not literals in custom span formats and must be escaped or
    // quoted. g leaves out zero days and trailing fraction zeros, while G always prints both. A
    // span of 26 hours is 1 day and 2 hours, so hh gives 02.
    const SpanCase cases[] = {
        {longSpan, "", "1.02:03:04.5000000"},
        {longSpan, "c", "1.02:03:04.5000000"},
        {short185, "c", "00:03:05"},
        {-TimeSpan(1, 2, 3), "c", "-01:02:03"},
        {longSpan, "g", "1:2:03:04.5"},
        {short185, "g", "0:03:05"},
        {short185, "G", "0:00:03:05.0000000"},
        {short185, "hh\\:mm\\:ss", "00:03:05"},
        {short185, "mm\\:ss", "03:05"},
        {short185, "hh':'mm", "00:03"},
        {TimeSpan(3, 0, 0, 0), "%d", "3"},
        {TimeSpan(3, 4, 0, 0), "d\\.hh", "3.04"},
        {TimeSpan(3, 4, 0, 0), "dd\\d", "03d"},
        {TimeSpan(1, 5, 0), "h\\:mm", "1:05"},
        {longSpan, "ss\\.fff", "04.500"},
        {longSpan, "ss\\.FFF", "04.5"},
        {-short185, "mm\\:ss", "03:05"},  // custom formats show no sign
        {TimeSpan(26, 0, 0), "hh", "02"},  // hours of the day, not total hours
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.format;
    }
    EXPECT_EQ(Format("{0:hh\\:mm\\:ss}", short185), "00:03:05");
    // One fault per text: an unescaped colon, too many h, an unknown letter, eight fraction digits
    // where a tick allows seven, and a quote that is not closed.
    const char* bad[] = {"hh:mm", "hhh", "x", "ffffffff", "'open"};
    for (const char* format : bad) {
        EXPECT_THROW((void)ToString(short185, format), FormatException) << format;
    }
}

}  // namespace
}  // namespace plat
