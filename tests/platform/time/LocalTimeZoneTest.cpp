#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/time/DateTime.h"
#include "platform/time/DateTimeOffset.h"
#include "platform/time/LocalTimeZone.h"

namespace plat {
namespace {

// One line of `zdump -v`: a UTC instant and what the zone database says of it.
struct ZdumpInstant {
    std::int64_t unixSeconds = 0;
    bool daylight = false;
    long offsetSeconds = 0;
    std::string line;
};

// The instants `zdump -v` lists for a zone between two years: each transition as the last
// second before it and the first second of it.
std::vector<ZdumpInstant> ZdumpTransitions(const std::string& zone, int fromYear, int toYear) {
    const std::string command =
        "zdump -v -c " + std::to_string(fromYear) + "," + std::to_string(toYear) + " " + zone + " 2>/dev/null";
    std::vector<ZdumpInstant> instants;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return instants;
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
        std::string line(buffer);
        if (!line.empty() && line.back() == '\n') line.pop_back();
        const auto ut = line.find(" UT = ");
        const auto isdst = line.find("isdst=");
        const auto gmtoff = line.find("gmtoff=");
        if (ut == std::string::npos || isdst == std::string::npos || gmtoff == std::string::npos) continue;
        // "<zone>  Sun Mar 10 06:59:59 2024 UT = ..."
        std::istringstream fields(line.substr(zone.size(), ut - zone.size()));
        std::string weekday, month, time;
        int day = 0, year = 0;
        fields >> weekday >> month >> day >> time >> year;
        int monthNumber = 0;
        for (std::size_t i = 0; i < kMonths.size(); ++i) {
            if (month == kMonths[i]) monthNumber = static_cast<int>(i) + 1;
        }
        int hour = 0, minute = 0, second = 0;
        if (monthNumber == 0 || std::sscanf(time.c_str(), "%d:%d:%d", &hour, &minute, &second) != 3) continue;
        ZdumpInstant instant;
        instant.unixSeconds = DateTime(year, monthNumber, day, hour, minute, second, 0, DateTimeKind::Utc).ToUnixTimeSeconds();
        instant.daylight = std::atoi(line.c_str() + isdst + 6) != 0;
        instant.offsetSeconds = std::atol(line.c_str() + gmtoff + 7);
        instant.line = line;
        instants.push_back(instant);
    }
    pclose(pipe);
    return instants;
}

std::int64_t TicksOfUnixSeconds(std::int64_t seconds) { return DateTime::FromUnixTimeSeconds(seconds).Ticks(); }

// Each case runs with a local zone of its own: through the C library's TZ or through
// LocalTimeZone::SetZoneId; both are put back afterwards.
class LocalTimeZoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("TZ")) savedTz_ = old;
    }
    void TearDown() override {
        LocalTimeZone::SetZoneId("");
        if (savedTz_) {
            setenv("TZ", savedTz_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    enum class Source { SystemTz, SetZoneId };
    static void UseZone(const std::string& zone, Source source) {
        if (source == Source::SystemTz) {
            LocalTimeZone::SetZoneId("");
            setenv("TZ", zone.c_str(), 1);
            tzset();
        } else {
            setenv("TZ", "UTC0", 1);
            tzset();
            LocalTimeZone::SetZoneId(zone);
        }
    }
    static const char* Name(Source source) { return source == Source::SystemTz ? "TZ" : "SetZoneId"; }

private:
    std::optional<std::string> savedTz_;
};

TEST_F(LocalTimeZoneTest, DaylightSavingAndOffsetSplitExactlyWhereTheZoneDatabaseSplits) {
    // A northern and a southern zone: their summers lie in opposite halves of the year.
    for (const std::string zone : {"America/New_York", "Australia/Sydney"}) {
        const auto instants = ZdumpTransitions(zone, 2024, 2026);
        ASSERT_GE(instants.size(), 8u) << "zdump lists both 2024 and 2025 transitions of " << zone;
        for (const Source source : {Source::SystemTz, Source::SetZoneId}) {
            UseZone(zone, source);
            for (std::size_t i = 0; i < instants.size(); ++i) {
                const auto& at = instants[i];
                const std::int64_t ticks = TicksOfUnixSeconds(at.unixSeconds);
                EXPECT_EQ(LocalTimeZone::IsDaylightSavingTimeAtUtc(ticks), at.daylight) << Name(source) << ": " << at.line;
                EXPECT_EQ(LocalTimeZone::UtcOffsetAtUtc(ticks).Ticks(), at.offsetSeconds * TimeSpan::TicksPerSecond)
                    << Name(source) << ": " << at.line;
                // The same instant as a local clock time reads the same way, away from the
                // hour the change skips or repeats.
                const std::int64_t awaySeconds = at.unixSeconds + (i % 2 == 0 ? -7200 : 7200) + at.offsetSeconds;
                const DateTime clock(DateTime::FromUnixTimeSeconds(awaySeconds).Ticks(), DateTimeKind::Local);
                EXPECT_EQ(LocalTimeZone::IsDaylightSavingTime(clock), at.daylight)
                    << Name(source) << ": the clock two hours from " << at.line;
            }
            // Each transition is a pair: the last second before it and its first second differ.
            for (std::size_t i = 0; i + 1 < instants.size(); i += 2) {
                EXPECT_EQ(instants[i + 1].unixSeconds, instants[i].unixSeconds + 1) << instants[i].line;
                EXPECT_NE(instants[i].daylight, instants[i + 1].daylight) << instants[i].line;
            }
        }
    }
}

TEST_F(LocalTimeZoneTest, ASkippedOrRepeatedClockTimeReadsAsStandardTime) {
    for (const Source source : {Source::SystemTz, Source::SetZoneId}) {
        UseZone("America/New_York", source);
        struct Case {
            DateTime clock;
            bool daylight;
        };
        const Case cases[] = {
            {DateTime(2024, 3, 10, 1, 59, 0, 0, DateTimeKind::Local), false},
            {DateTime(2024, 3, 10, 2, 30, 0, 0, DateTimeKind::Local), false},  // skipped
            {DateTime(2024, 3, 10, 3, 0, 0, 0, DateTimeKind::Local), true},
            {DateTime(2024, 11, 3, 0, 59, 0), true},
            {DateTime(2024, 11, 3, 1, 30, 0), false},  // repeated
            {DateTime(2024, 11, 3, 2, 0, 0), false},
        };
        for (const auto& c : cases) {
            EXPECT_EQ(LocalTimeZone::IsDaylightSavingTime(c.clock), c.daylight)
                << Name(source) << ": " << c.clock.Hour() << ":" << c.clock.Minute() << " on " << c.clock.Month() << "/"
                << c.clock.Day();
        }
    }
}

// A local time made from an instant keeps that instant through both changes of the year: in
// the repeated hour of November the two readings of 01:30 differ in offset, daylight question
// and conversion back to UTC, whichever way the value was made (a zoned text or ToLocalTime).
TEST_F(LocalTimeZoneTest, ALocalTimeMadeFromAnInstantKeepsItsOffsetInTheRepeatedHour) {
    for (const Source source : {Source::SystemTz, Source::SetZoneId}) {
        UseZone("America/New_York", source);
        struct Case {
            const char* instant;
            int hour, minute;
            bool daylight;
            int offsetHours;
        };
        const Case cases[] = {
            {"2025-03-09T06:59:00Z", 1, 59, false, -5},  // the last minute before the clocks go forward
            {"2025-03-09T07:00:00Z", 3, 0, true, -4},    // the first of daylight time
            {"2025-11-02T05:30:00Z", 1, 30, true, -4},   // 01:30 the first time: still daylight
            {"2025-11-02T05:59:59Z", 1, 59, true, -4},
            {"2025-11-02T06:00:00Z", 1, 0, false, -5},   // the clocks went back
            {"2025-11-02T06:30:00Z", 1, 30, false, -5},  // 01:30 the second time
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(Name(source)) + " " + c.instant);
            const DateTime utc = DateTime::Parse(c.instant, DateTimeStyles::RoundtripKind);
            ASSERT_EQ(utc.Kind(), DateTimeKind::Utc);
            for (const DateTime& local : {utc.ToLocalTime(), DateTime::Parse(c.instant)}) {
                ASSERT_EQ(local.Kind(), DateTimeKind::Local);
                EXPECT_EQ(local.Hour(), c.hour);
                EXPECT_EQ(local.Minute(), c.minute);
                EXPECT_EQ(LocalTimeZone::IsDaylightSavingTime(local), c.daylight);
                EXPECT_EQ(LocalTimeZone::GetUtcOffset(local), TimeSpan(c.offsetHours, 0, 0));
                EXPECT_EQ(local.ToUniversalTime().Ticks(), utc.Ticks()) << "back to the same instant";
                EXPECT_EQ(DateTimeOffset(local).Offset(), TimeSpan(c.offsetHours, 0, 0));
                EXPECT_EQ(DateTimeOffset(local).UtcTicks(), utc.Ticks());
            }
        }
        // A clock time of no instant still reads the repeated hour as standard time.
        EXPECT_FALSE(LocalTimeZone::IsDaylightSavingTime(DateTime(2025, 11, 2, 1, 30, 0, 0, DateTimeKind::Local)));
        EXPECT_FALSE(DateTime::SpecifyKind(DateTime::Parse("2025-11-02T05:30:00Z"), DateTimeKind::Local)
                         .IsAmbiguousDaylightSavingTime());
    }
}

TEST_F(LocalTimeZoneTest, TheZoneHasItsStandardAndDaylightNames) {
    struct Case {
        const char* zone;
        const char* standard;
        const char* daylight;
    };
    const Case cases[] = {
        {"America/New_York", "Eastern Standard Time", "Eastern Daylight Time"},
        {"Europe/Berlin", "Central European Standard Time", "Central European Summer Time"},
        {"Asia/Tokyo", "Japan Standard Time", "Japan Daylight Time"},
    };
    for (const Source source : {Source::SystemTz, Source::SetZoneId}) {
        for (const auto& c : cases) {
            UseZone(c.zone, source);
            EXPECT_EQ(LocalTimeZone::StandardName(), c.standard) << Name(source) << " " << c.zone;
            EXPECT_EQ(LocalTimeZone::DaylightName(), c.daylight) << Name(source) << " " << c.zone;
        }
    }
}

TEST_F(LocalTimeZoneTest, AnUnknownZoneIsRefusedAndAnEmptyOneGivesTheSystemsBack) {
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
    LocalTimeZone::SetZoneId("America/New_York");
    EXPECT_THROW(LocalTimeZone::SetZoneId("Not/AZone"), std::invalid_argument);
    EXPECT_EQ(LocalTimeZone::ZoneId(), "America/New_York") << "the refused id changed nothing";
    EXPECT_EQ(LocalTimeZone::StandardName(), "Eastern Standard Time");
    const std::int64_t january = DateTime(2025, 1, 15, 12, 0, 0, 0, DateTimeKind::Utc).Ticks();
    EXPECT_EQ(LocalTimeZone::UtcOffsetAtUtc(january), TimeSpan(-5, 0, 0));
    LocalTimeZone::SetZoneId("");
    EXPECT_EQ(LocalTimeZone::ZoneId(), "");
    EXPECT_EQ(LocalTimeZone::UtcOffsetAtUtc(january), TimeSpan(9, 0, 0));
    EXPECT_EQ(LocalTimeZone::StandardName(), "Japan Standard Time");
}

}  // namespace
}  // namespace plat
