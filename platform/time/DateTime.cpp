/*
 * Implements a date and time as one count of ticks since 0001-01-01, with a kind (UTC, local or
 * unspecified) and a flag that tells the two passes of a repeated local hour apart. Calendar
 * fields are not stored but worked out from the ticks through the date library. The constructors
 * reject values outside the supported range, and arithmetic, parsing and Unix-time conversions
 * build their results through them. Conversions between local time and UTC take their offsets from
 * LocalTimeZone, and the current time comes from an installed UtcClock if there is one, otherwise
 * from the system clock.
 */
#include "platform/time/DateTime.h"

#include <date/date.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/time/IsoDateTimeText.h"
#include "platform/time/LocalTimeZone.h"
#include "platform/time/UtcClock.h"

namespace plat {
namespace {

constexpr std::int64_t kDaysToUnixEpoch = DateTime::UnixEpochTicks / TimeSpan::TicksPerDay;

// Expects ticks of zero or more, as a DateTime holds: the division then drops the time of day and
// cannot round a date upwards.
date::year_month_day CivilDate(std::int64_t ticks) {
    const auto days = ticks / TimeSpan::TicksPerDay - kDaysToUnixEpoch;
    return date::year_month_day{date::sys_days{date::days{static_cast<int>(days)}}};
}

std::int64_t TicksOfDate(int year, int month, int day) {
    const date::year_month_day ymd{date::year{year}, date::month{static_cast<unsigned>(month)},
                                   date::day{static_cast<unsigned>(day)}};
    // ok() covers what depends on the calendar, such as 29 February in a common year.
    if (year < 1 || year > 9999 || !ymd.ok()) throw std::out_of_range("DateTime: invalid date");
    return (date::sys_days{ymd}.time_since_epoch().count() + kDaysToUnixEpoch) * TimeSpan::TicksPerDay;
}

// Division that rounds down instead of towards zero: FloorDiv(-1, 12) is -1, where plain division
// gives 0. Values before the Unix epoch and month counts going backwards depend on this.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > MaxTicks) throw std::out_of_range("DateTime: ticks out of range");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    // A leap second, written as second 60, is rejected.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime: invalid time of day");
    ticks_ = TicksOfDate(year, month, day) + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
             second * TimeSpan::TicksPerSecond + millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    if (const UtcClock* clock = UtcClock::Installed()) return DateTime(clock->UtcNow().Ticks(), DateTimeKind::Utc);
    return FromTimePoint(std::chrono::system_clock::now());
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromUnixTimeSeconds(std::int64_t seconds) {
    constexpr std::int64_t minSeconds = -UnixEpochTicks / TimeSpan::TicksPerSecond;
    constexpr std::int64_t maxSeconds = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    // Checked before multiplying, so that a huge argument cannot overflow the tick count.
    if (seconds < minSeconds || seconds > maxSeconds) throw std::out_of_range("DateTime: Unix seconds out of range");
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

DateTime DateTime::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    constexpr std::int64_t minMs = -UnixEpochTicks / TimeSpan::TicksPerMillisecond;
    constexpr std::int64_t maxMs = (MaxTicks - UnixEpochTicks) / TimeSpan::TicksPerMillisecond;
    if (milliseconds < minMs || milliseconds > maxMs) throw std::out_of_range("DateTime: Unix milliseconds out of range");
    return DateTime(UnixEpochTicks + milliseconds * TimeSpan::TicksPerMillisecond, DateTimeKind::Utc);
}

DateTime DateTime::FromTimePoint(std::chrono::system_clock::time_point tp) {
    // floor keeps instants before 1970 in order: half a tick before the epoch becomes tick -1, not
    // 0.
    const auto ticks = std::chrono::floor<TimeSpan::Duration>(tp.time_since_epoch()).count();
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

// Text with an offset names an instant, so the Assume styles are not consulted for it; they matter
// only for text without one. If both are set, AssumeUniversal wins because it is tested first.
// With neither, the clock time is returned as Unspecified, even when AdjustToUniversal is set.
std::optional<DateTime> DateTime::TryParse(std::string_view text, DateTimeStyles styles) {
    const auto fields = detail::ReadIsoDateTimeText(text);
    if (!fields) return std::nullopt;
    try {
        const bool toUtc = HasStyle(styles, DateTimeStyles::AdjustToUniversal);
        if (fields->offsetMinutes) {
            if (fields->utcDesignator && HasStyle(styles, DateTimeStyles::RoundtripKind))
                return DateTime(fields->clockTicks, DateTimeKind::Utc);
            // The offset is subtracted to reach UTC: 12:00 at +02:00 is 10:00 UTC.
            const DateTime utc(fields->clockTicks - *fields->offsetMinutes * TimeSpan::TicksPerMinute,
                               DateTimeKind::Utc);
            return toUtc ? utc : utc.ToLocalTime();
        }
        if (HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
            const DateTime utc(fields->clockTicks, DateTimeKind::Utc);
            return toUtc ? utc : utc.ToLocalTime();
        }
        if (HasStyle(styles, DateTimeStyles::AssumeLocal)) {
            const DateTime local(fields->clockTicks, DateTimeKind::Local);
            return toUtc ? local.ToUniversalTime() : local;
        }
        return DateTime(fields->clockTicks, DateTimeKind::Unspecified);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

DateTime DateTime::Parse(std::string_view text, DateTimeStyles styles) {
    auto result = TryParse(text, styles);
    if (!result) throw std::invalid_argument("DateTime: cannot parse '" + std::string(text) + "'");
    return *result;
}

bool DateTime::IsLeapYear(int year) { return date::year{year}.is_leap(); }

int DateTime::DaysInMonth(int year, int month) {
    // The library's last-day lookup expects a month from 1 to 12.
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: invalid month");
    return static_cast<int>(
        static_cast<unsigned>((date::year{year} / date::month{static_cast<unsigned>(month)} / date::last).day()));
}

int DateTime::Year() const { return static_cast<int>(CivilDate(ticks_).year()); }
int DateTime::Month() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).month())); }
int DateTime::Day() const { return static_cast<int>(static_cast<unsigned>(CivilDate(ticks_).day())); }

// Day 0 gives 1 and day 6 gives 0, so the cast relies on the enum counting from Sunday as 0.
plat::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<plat::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

int DateTime::DayOfYear() const {
    return static_cast<int>((ticks_ - TicksOfDate(Year(), 1, 1)) / TimeSpan::TicksPerDay) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    // Both comparisons are arranged so that they cannot overflow, since ticks_ lies between 0 and
    // MaxTicks; adding first could.
    if (ticks > MaxTicks - ticks_ || ticks < -ticks_) throw std::out_of_range("DateTime: result out of range");
    DateTime result(ticks_ + ticks, kind_);
    // The constructor does not take this flag, so it is carried over by hand; without it a local
    // time in the second reading of a repeated hour would lose its instant.
    result.ambiguousDaylight_ = ambiguousDaylight_;
    return result;
}

DateTime DateTime::LocalReading(std::int64_t ticks, bool ambiguousDaylight) {
    DateTime result(ticks, DateTimeKind::Local);
    result.ambiguousDaylight_ = ambiguousDaylight;
    return result;
}

// Rounds to whole milliseconds, halves away from zero, by adding half a unit and letting the cast
// truncate: 1.5 ms becomes 2.0 and then 2, and -1.5 ms becomes -2. Fractions of a millisecond in
// the argument are therefore lost, while those already in this value stay.
DateTime DateTime::AddRounded(double value, double millisecondsPerUnit) const {
    const double millis = value * millisecondsPerUnit;
    const double rounded = millis + (millis >= 0 ? 0.5 : -0.5);
    constexpr double limit = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond);
    // Written as a negated range test so that NaN, which fails every comparison, throws too. It
    // must come before the cast, which is undefined for values that do not fit.
    if (!(rounded > -limit && rounded < limit)) throw std::out_of_range("DateTime: result out of range");
    return AddTicks(static_cast<std::int64_t>(rounded) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddMilliseconds(double value) const { return AddRounded(value, 1.0); }
DateTime DateTime::AddSeconds(double value) const { return AddRounded(value, 1'000.0); }
DateTime DateTime::AddMinutes(double value) const { return AddRounded(value, 60'000.0); }
DateTime DateTime::AddHours(double value) const { return AddRounded(value, 3'600'000.0); }
DateTime DateTime::AddDays(double value) const { return AddRounded(value, 86'400'000.0); }

DateTime DateTime::AddMonths(int months) const {
    if (months < -120'000 || months > 120'000) throw std::out_of_range("DateTime: months out of range");
    const auto ymd = CivilDate(ticks_);
    // Counts months from year 0 with January as 0, so that one division splits the sum again.
    // January 2024 minus one month is 24288 - 1 = 24287, which gives year 2023 and month 24287 -
    // 24276 + 1 = 12.
    const int total = static_cast<int>(ymd.year()) * 12 + static_cast<int>(static_cast<unsigned>(ymd.month())) - 1 + months;
    const int year = static_cast<int>(FloorDiv(total, 12));
    const int month = total - year * 12 + 1;
    if (year < 1 || year > 9999) throw std::out_of_range("DateTime: result out of range");
    // A day the target month lacks becomes its last day: 31 January 2024 plus one month is 29
    // February.
    const int day = std::min(static_cast<int>(static_cast<unsigned>(ymd.day())), DaysInMonth(year, month));
    return DateTime(TicksOfDate(year, month, day) + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::AddYears(int years) const {
    // This limit keeps years * 12 within what AddMonths accepts.
    if (years < -10'000 || years > 10'000) throw std::out_of_range("DateTime: years out of range");
    return AddMonths(years * 12);
}

// An Unspecified value is treated as local time here, but as UTC by ToLocalTime. Near either end
// of the range the result is clamped instead of throwing, so such a value may not convert back to
// itself.
DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const std::int64_t utc = ticks_ - LocalTimeZone::GetUtcOffset(*this).Ticks();
    return DateTime(std::clamp<std::int64_t>(utc, 0, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    const TimeSpan offset = LocalTimeZone::UtcOffsetAtUtc(ticks_);
    const std::int64_t local = std::clamp<std::int64_t>(ticks_ + offset.Ticks(), 0, MaxTicks);
    // The clock time alone reads a repeated hour as standard time: a daylight instant there
    // says so, so that the value still names its instant.
    const bool ambiguousDaylight = LocalTimeZone::IsDaylightSavingTimeAtUtc(ticks_) &&
                                   LocalTimeZone::UtcOffsetAtLocal(local) != offset;
    return LocalReading(local, ambiguousDaylight);
}

std::int64_t DateTime::ToUnixTimeSeconds() const {
    // Rounding down puts half a second before the epoch at -1, not 0.
    return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerSecond);
}

std::int64_t DateTime::ToUnixTimeMilliseconds() const {
    return FloorDiv(ToUniversalTime().ticks_ - UnixEpochTicks, TimeSpan::TicksPerMillisecond);
}

std::chrono::system_clock::time_point DateTime::ToTimePoint() const {
    const TimeSpan::Duration sinceEpoch(ToUniversalTime().ticks_ - UnixEpochTicks);
    return std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(sinceEpoch));
}

}  // namespace plat
