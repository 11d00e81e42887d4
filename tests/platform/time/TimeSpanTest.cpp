/*
 * Checks TimeSpan's components, conversions, rounding factories and operators. Expected values are
 * mostly compared as ticks of 100 ns or as spans built by another route, and results that don't
 * fit the tick range must throw overflow_error instead of wrapping.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "platform/time/TimeSpan.h"

namespace plat {
namespace {

TEST(TimeSpanTest, ComponentsAndTotals) {
    const TimeSpan span(1, 2, 3, 4, 5);
    // 1 day 02:03:04.005 is 93,784,005 ms, or 937,840,050,000 ticks; the 1LL keeps the product out
    // of 32-bit arithmetic.
    EXPECT_EQ(span.Ticks(), ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * 10'000);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMilliseconds(2500).TotalSeconds(), 2.5);
    // Components of a negative span carry its sign.
    const TimeSpan negative = -TimeSpan(0, 1, 30, 0);
    EXPECT_EQ(negative.Hours(), -1);
    // Minus 90 minutes splits into -1 hour and -30 minutes, not -2 hours and +30.
    EXPECT_EQ(negative.Minutes(), -30);
    EXPECT_EQ(negative.Abs(), TimeSpan(0, 1, 30, 0));
    EXPECT_EQ(TimeSpan::FromChrono(std::chrono::milliseconds(1500)), TimeSpan::FromSeconds(1.5));
    EXPECT_EQ(TimeSpan(7).ToChrono(), TimeSpan::Duration(7));
}

TEST(TimeSpanTest, DoubleFactoriesRoundToWholeMilliseconds) {
    struct Case {
        TimeSpan actual;
        std::int64_t expectedMilliseconds;
    };
    const Case cases[] = {
        {TimeSpan::FromSeconds(1.0005), 1001},  // a half rounds away from zero
        {TimeSpan::FromSeconds(-1.0005), -1001},
        {TimeSpan::FromSeconds(0.0004), 0},
        {TimeSpan::FromSeconds(static_cast<double>(0.1f)), 100},  // a float setting widened to double
        {TimeSpan::FromMinutes(1.5), 90'000},
        {TimeSpan::FromHours(0.25), 900'000},
        {TimeSpan::FromDays(1), 86'400'000},
        {TimeSpan::FromMilliseconds(2.5), 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.actual.Ticks(), c.expectedMilliseconds * TimeSpan::TicksPerMillisecond);
    }
    // NaN has no tick count, so it is reported like an overflow.
    EXPECT_THROW((void)TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
    EXPECT_THROW((void)TimeSpan::FromDays(1e20), std::overflow_error);
}

TEST(TimeSpanTest, ArithmeticComparisonAndOverflow) {
    const TimeSpan a = TimeSpan::FromSeconds(90);
    const TimeSpan b = TimeSpan::FromSeconds(30);
    EXPECT_EQ(a + b, TimeSpan::FromMinutes(2));
    EXPECT_EQ(a - b, TimeSpan::FromMinutes(1));
    EXPECT_EQ(a * 2.0, TimeSpan::FromMinutes(3));
    EXPECT_EQ(a / 4.0, TimeSpan::FromMilliseconds(22'500));
    // Dividing by a span gives a plain ratio, while dividing by a number gives a span.
    EXPECT_DOUBLE_EQ(a / b, 3.0);
    EXPECT_LT(b, a);
    EXPECT_GT(TimeSpan::Zero(), -b);
    EXPECT_THROW((void)(TimeSpan::MaxValue() + TimeSpan(1)), std::overflow_error);
    EXPECT_THROW((void)(TimeSpan::MinValue() - TimeSpan(1)), std::overflow_error);
    // The lowest value has no positive counterpart in two's complement.
    EXPECT_THROW((void)-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW((void)(TimeSpan::MaxValue() * 2.0), std::overflow_error);
    // 200,000,000 days would be about 1.7e20 ticks, beyond the 64-bit limit of about 9.2e18.
    EXPECT_THROW((void)TimeSpan(200'000'000, 0, 0, 0), std::overflow_error);
}

}  // namespace
}  // namespace plat
