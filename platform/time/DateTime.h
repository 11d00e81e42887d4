#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/time/TimeSpan.h"

namespace plat {

/// Whether a DateTime holds a UTC time, a local time, or a clock time of no
/// stated zone (which conversions read as local time), as the runtime has.
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// Day of the week, numbered as the runtime numbers it (Sunday is 0).
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

/// Options of DateTime::Parse and DateTimeOffset::Parse, combinable with |.
enum class DateTimeStyles : unsigned {
    None = 0,
    /// Return UTC: a zoned or local text is converted to UTC.
    AdjustToUniversal = 1u << 0,
    /// A text without a zone is a local time.
    AssumeLocal = 1u << 1,
    /// A text without a zone is a UTC time.
    AssumeUniversal = 1u << 2,
    /// A text ending in "Z" gives a Utc value, one with an offset a Local value,
    /// one without a zone an Unspecified value.
    RoundtripKind = 1u << 3,
};
[[nodiscard]] constexpr DateTimeStyles operator|(DateTimeStyles a, DateTimeStyles b) {
    return static_cast<DateTimeStyles>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
[[nodiscard]] constexpr bool HasStyle(DateTimeStyles styles, DateTimeStyles flag) {
    return (static_cast<unsigned>(styles) & static_cast<unsigned>(flag)) != 0;
}

/// A calendar date and time of day in ticks of 100 ns since 0001-01-01
/// 00:00:00 (proleptic Gregorian), with a DateTimeKind, as the runtime's
/// DateTime: MinValue is 0001-01-01, MaxValue 9999-12-31 23:59:59.9999999.
/// Equality and ordering compare ticks only and ignore the kind. Results out
/// of range throw std::out_of_range.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    /// Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;

    /// MinValue, Unspecified.
    constexpr DateTime() = default;
    /// The date-time `ticks` ticks after MinValue; throws std::out_of_range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// A calendar date and time; throws std::out_of_range for an invalid one.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    [[nodiscard]] static constexpr DateTime MinValue() { return DateTime(); }
    [[nodiscard]] static DateTime MaxValue() { return DateTime(MaxTicks); }
    [[nodiscard]] static DateTime UnixEpoch() { return DateTime(UnixEpochTicks, DateTimeKind::Utc); }
    /// The current time (DateTime::UtcNow) as a local time (Kind Local).
    [[nodiscard]] static DateTime Now();
    /// The current time as UTC (Kind Utc): the system clock, or the clock a test installed
    /// (platform/time/UtcClock.h).
    [[nodiscard]] static DateTime UtcNow();
    /// Midnight of the local date today (Kind Local).
    [[nodiscard]] static DateTime Today();
    /// The same ticks with another kind.
    [[nodiscard]] static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.ticks_, kind); }

    /// The UTC instant `seconds` after 1970-01-01 (Kind Utc).
    [[nodiscard]] static DateTime FromUnixTimeSeconds(std::int64_t seconds);
    /// The UTC instant `milliseconds` after 1970-01-01 (Kind Utc).
    [[nodiscard]] static DateTime FromUnixTimeMilliseconds(std::int64_t milliseconds);
    /// A system-clock time point as UTC, truncated to ticks (Kind Utc).
    [[nodiscard]] static DateTime FromTimePoint(std::chrono::system_clock::time_point tp);

    /// Parses an ISO 8601 text the way the runtime's DateTime.Parse reads one:
    /// "2024-05-01", "2024-05-01T12:34", "2024-05-01T12:34:56(.fffffff)" with an
    /// optional "Z" or "+hh:mm" ("+hhmm", "+hh"); a space may stand for "T";
    /// surrounding white space is allowed. With styles None a zoned text is
    /// converted to local time (Kind Local) and one without zone is
    /// Unspecified. Throws std::invalid_argument for a text it cannot read.
    [[nodiscard]] static DateTime Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    /// Parse without throwing.
    [[nodiscard]] static std::optional<DateTime> TryParse(std::string_view text,
                                                           DateTimeStyles styles = DateTimeStyles::None);

    [[nodiscard]] static bool IsLeapYear(int year);
    /// Days in a month of a year; throws std::out_of_range for a bad month.
    [[nodiscard]] static int DaysInMonth(int year, int month);

    [[nodiscard]] constexpr std::int64_t Ticks() const { return ticks_; }
    [[nodiscard]] constexpr DateTimeKind Kind() const { return kind_; }
    /// True for a local time (Kind Local) that ToLocalTime made from an instant of daylight
    /// saving time whose clock time occurs twice (the hour repeated when daylight saving
    /// ends): the first, daylight reading of that clock time. Its offset, its conversion back
    /// to UTC and its daylight question then follow the instant, not the clock time alone.
    /// Add* keeps it; SpecifyKind and the constructors start without it.
    [[nodiscard]] constexpr bool IsAmbiguousDaylightSavingTime() const { return ambiguousDaylight_; }
    [[nodiscard]] int Year() const;
    [[nodiscard]] int Month() const;
    [[nodiscard]] int Day() const;
    [[nodiscard]] int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    [[nodiscard]] int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    [[nodiscard]] int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    [[nodiscard]] int Millisecond() const {
        return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000);
    }
    /// Ticks within the second, 0..9999999.
    [[nodiscard]] int SubsecondTicks() const { return static_cast<int>(ticks_ % TimeSpan::TicksPerSecond); }
    [[nodiscard]] plat::DayOfWeek DayOfWeek() const;
    /// 1..366.
    [[nodiscard]] int DayOfYear() const;
    /// Midnight of the same date, same kind.
    [[nodiscard]] DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    [[nodiscard]] TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }

    [[nodiscard]] DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    [[nodiscard]] DateTime AddTicks(std::int64_t ticks) const;
    /// The Add* taking a double round the amount to the nearest whole
    /// millisecond (halves away from zero), as the runtime does.
    [[nodiscard]] DateTime AddMilliseconds(double value) const;
    [[nodiscard]] DateTime AddSeconds(double value) const;
    [[nodiscard]] DateTime AddMinutes(double value) const;
    [[nodiscard]] DateTime AddHours(double value) const;
    [[nodiscard]] DateTime AddDays(double value) const;
    /// Calendar months; the day is clamped to the last day of the target month.
    [[nodiscard]] DateTime AddMonths(int months) const;
    [[nodiscard]] DateTime AddYears(int years) const;

    /// The UTC form: Utc is returned as is; Local and Unspecified are read as
    /// local time of the system's zone (a repeated clock time as standard time unless it is
    /// the daylight reading ToLocalTime made, IsAmbiguousDaylightSavingTime).
    [[nodiscard]] DateTime ToUniversalTime() const;
    /// The local form: Local is returned as is; Utc and Unspecified are read as UTC. An
    /// instant of daylight time inside the repeated hour keeps that it was daylight time.
    [[nodiscard]] DateTime ToLocalTime() const;
    /// Seconds since 1970-01-01 of the UTC instant, rounded toward minus infinity.
    [[nodiscard]] std::int64_t ToUnixTimeSeconds() const;
    /// Milliseconds since 1970-01-01 of the UTC instant, rounded toward minus infinity.
    [[nodiscard]] std::int64_t ToUnixTimeMilliseconds() const;
    /// The UTC instant as a system-clock time point.
    [[nodiscard]] std::chrono::system_clock::time_point ToTimePoint() const;

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(ticks_ - other.ticks_); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    constexpr bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks_ <=> other.ticks_; }

private:
    [[nodiscard]] DateTime AddRounded(double value, double millisecondsPerUnit) const;
    [[nodiscard]] static DateTime LocalReading(std::int64_t ticks, bool ambiguousDaylight);

    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
    bool ambiguousDaylight_ = false;
};

}  // namespace plat
