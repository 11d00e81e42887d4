/*
 * Checks that constructing a ManualUtcClock makes it the source of DateTime::UtcNow and
 * DateTimeOffset::UtcNow until it goes out of scope. Clocks nest: the inner one answers while it
 * lives, then the outer one is installed again, so lifetimes must be strictly scoped.
 */
#include "platform/time/UtcClock.h"

#include <gtest/gtest.h>

#include "platform/time/DateTimeOffset.h"

namespace plat {
namespace {

const DateTime kStart(2025, 3, 1, 12, 0, 0, 0, DateTimeKind::Utc);

TEST(UtcClockTest, InstalledClockDrivesUtcNowAndStepsToTheMillisecond) {
    {
        ManualUtcClock clock(kStart);
        EXPECT_EQ(UtcClock::Installed(), &clock);
        EXPECT_EQ(DateTime::UtcNow(), kStart);
        EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
        EXPECT_EQ(DateTimeOffset::UtcNow().UtcDateTime(), kStart);
        clock.AdvanceMilliseconds(300000);
        clock.AdvanceMilliseconds(1);
        EXPECT_EQ(DateTime::UtcNow(), DateTime(2025, 3, 1, 12, 5, 0, 1, DateTimeKind::Utc));
        clock.Advance(TimeSpan(-1));
        // 300001 ms less one 100 ns tick: the last millisecond's 10000 ticks become 9999.
        EXPECT_EQ(DateTime::UtcNow().Ticks(), kStart.Ticks() + 300000 * TimeSpan::TicksPerMillisecond + 9999);
        clock.Set(kStart);
        EXPECT_EQ(DateTime::UtcNow(), kStart);
    }
    // Removed again: the system clock answers.
    EXPECT_EQ(UtcClock::Installed(), nullptr);
    EXPECT_GT(DateTime::UtcNow(), DateTime(2024, 1, 1));
}

TEST(UtcClockTest, FollowsARealTimeSourceFromItsStartAndNestsClocks) {
    double seconds = 40.0;  // the source's origin is not the clock's
    ManualUtcClock outer(kStart, [&] { return seconds; });
    EXPECT_EQ(DateTime::UtcNow(), kStart);
    seconds += 1.0 / 30.0;
    // A thirtieth of a second is 333333.3 ticks, kept as whole ticks. The source's 40 s origin
    // must not show, since only progress since construction counts.
    EXPECT_EQ(DateTime::UtcNow().Ticks(), kStart.Ticks() + 333333);
    outer.AdvanceMilliseconds(10);  // explicit steps add to the source's progress
    EXPECT_EQ(DateTime::UtcNow().Ticks(), kStart.Ticks() + 333333 + 100000);
    outer.Set(kStart);  // the source counts from here
    EXPECT_EQ(DateTime::UtcNow(), kStart);
    {
        ManualUtcClock inner(DateTime(2030, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc));
        EXPECT_EQ(DateTime::UtcNow().Year(), 2030);
    }
    EXPECT_EQ(UtcClock::Installed(), &outer);
    EXPECT_EQ(DateTime::UtcNow(), kStart);
}

}  // namespace
}  // namespace plat
