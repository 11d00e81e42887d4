/*
 * Builds time spans from units and does their arithmetic in ticks, throwing std::overflow_error
 * where a result does not fit 64 bits. The From methods share FromUnits, which rounds to whole
 * milliseconds, while scaling by a factor or divisor rounds to whole ticks. Sums and differences
 * stay in integers and are exact.
 */
#include "platform/time/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace plat {
namespace {

constexpr double kMaxMilliseconds = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);

TimeSpan FromUnits(double value, double millisecondsPerUnit) {
    if (std::isnan(value)) throw std::overflow_error("TimeSpan does not accept NaN");
    const double millis = value * millisecondsPerUnit;
    // The cast below truncates, so adding half a unit first rounds halves away from zero: 1.5
    // becomes 2 and -1.5 becomes -2.
    const double rounded = millis + (millis >= 0 ? 0.5 : -0.5);
    // Must precede the cast, which is undefined for a double outside the integer's range;
    // infinities stop here too.
    if (rounded > kMaxMilliseconds || rounded < -kMaxMilliseconds) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(static_cast<std::int64_t>(rounded) * TimeSpan::TicksPerMillisecond);
}

std::int64_t CheckedTicks(long double ticks) {
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected as well.
    if (!(ticks >= static_cast<long double>(INT64_MIN) && ticks <= static_cast<long double>(INT64_MAX)))
        throw std::overflow_error("TimeSpan overflowed");
    return static_cast<std::int64_t>(ticks);
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Floating-point sums keep large int fields from overflowing midway. Fields need not be
    // normalized: 25 hours and -30 minutes make 24.5 hours.
    const long double ms = (static_cast<long double>(days) * 86400 + static_cast<long double>(hours) * 3600 +
                            static_cast<long double>(minutes) * 60 + seconds) * 1000 + milliseconds;
    ticks_ = CheckedTicks(ms * TicksPerMillisecond);
}

TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, 86'400'000.0); }
TimeSpan TimeSpan::FromHours(double value) { return FromUnits(value, 3'600'000.0); }
TimeSpan TimeSpan::FromMinutes(double value) { return FromUnits(value, 60'000.0); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, 1'000.0); }
TimeSpan TimeSpan::FromMilliseconds(double value) { return FromUnits(value, 1.0); }

TimeSpan TimeSpan::Abs() const { return ticks_ < 0 ? Negate() : *this; }

TimeSpan TimeSpan::Negate() const {
    // INT64_MIN has no positive counterpart in 64 bits; Abs throws for it through this check.
    if (ticks_ == INT64_MIN) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(-ticks_);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_add_overflow(ticks_, other.ticks_, &result)) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    std::int64_t result = 0;
    if (__builtin_sub_overflow(ticks_, other.ticks_, &result)) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator*(double factor) const {
    if (std::isnan(factor)) throw std::overflow_error("TimeSpan does not accept NaN");
    return TimeSpan(CheckedTicks(std::round(static_cast<long double>(ticks_) * factor)));
}

TimeSpan TimeSpan::operator/(double divisor) const {
    if (std::isnan(divisor)) throw std::overflow_error("TimeSpan does not accept NaN");
    const long double q = static_cast<long double>(ticks_) / divisor;
    // Division by zero ends here, as infinity or, for a zero span, as NaN.
    if (!std::isfinite(static_cast<double>(q))) throw std::overflow_error("TimeSpan overflowed");
    return TimeSpan(CheckedTicks(std::round(q)));
}

}  // namespace plat
