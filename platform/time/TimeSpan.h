#pragma once

#include <chrono>
#include <compare>
#include <cstdint>

namespace plat {

/// A signed length of time counted in ticks of 100 ns, with the range and
/// arithmetic of the runtime's time span. Operations that leave the range
/// throw std::overflow_error.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = TicksPerMillisecond * 1000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    /// The tick duration as a chrono type.
    using Duration = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    /// Zero length.
    constexpr TimeSpan() = default;
    /// A span of exactly `ticks` ticks.
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks_(ticks) {}
    /// hours:minutes:seconds; throws std::overflow_error out of range.
    TimeSpan(int hours, int minutes, int seconds);
    /// days.hours:minutes:seconds.milliseconds; throws std::overflow_error out of range.
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);
    /// A chrono duration, truncated to whole ticks.
    template <class Rep, class Period>
    [[nodiscard]] static TimeSpan FromChrono(std::chrono::duration<Rep, Period> d) {
        return TimeSpan(std::chrono::duration_cast<Duration>(d).count());
    }

    [[nodiscard]] static constexpr TimeSpan Zero() { return TimeSpan(); }
    [[nodiscard]] static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }
    [[nodiscard]] static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }

    /// The From* factories taking a double round the value to the nearest whole
    /// millisecond (halves away from zero), as the runtime's time span does;
    /// NaN or a value out of range throws std::overflow_error.
    [[nodiscard]] static TimeSpan FromDays(double value);
    [[nodiscard]] static TimeSpan FromHours(double value);
    [[nodiscard]] static TimeSpan FromMinutes(double value);
    [[nodiscard]] static TimeSpan FromSeconds(double value);
    [[nodiscard]] static TimeSpan FromMilliseconds(double value);
    [[nodiscard]] static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
    /// Whole days (truncated toward zero; negative for a negative span).
    [[nodiscard]] constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    /// Hour component, -23..23, same sign as the span.
    [[nodiscard]] constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    /// Minute component, -59..59.
    [[nodiscard]] constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    /// Second component, -59..59.
    [[nodiscard]] constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    /// Millisecond component, -999..999.
    [[nodiscard]] constexpr int Milliseconds() const {
        return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000);
    }

    [[nodiscard]] constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    [[nodiscard]] constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    [[nodiscard]] constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    [[nodiscard]] constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    [[nodiscard]] constexpr double TotalMilliseconds() const {
        return static_cast<double>(ticks_) / TicksPerMillisecond;
    }
    /// The span as a chrono duration of ticks.
    [[nodiscard]] constexpr Duration ToChrono() const { return Duration(ticks_); }

    /// Absolute value; throws std::overflow_error for MinValue.
    [[nodiscard]] TimeSpan Abs() const;
    /// Negation; throws std::overflow_error for MinValue.
    [[nodiscard]] TimeSpan Negate() const;

    TimeSpan operator-() const { return Negate(); }
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    /// Scales by a factor, rounding to the nearest tick; throws std::overflow_error.
    TimeSpan operator*(double factor) const;
    /// Divides by a divisor, rounding to the nearest tick; throws std::overflow_error.
    TimeSpan operator/(double divisor) const;
    /// Ratio of two spans.
    double operator/(TimeSpan other) const { return static_cast<double>(ticks_) / static_cast<double>(other.ticks_); }

    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t ticks_ = 0;
};

}  // namespace plat
