#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace plat {

/// The local time zone, daylight saving included: the system's (the TZ environment
/// variable or /etc/localtime, read through the C library, with its names from ICU), or a
/// zone of the ICU zone database that SetZoneId made local (tests; then everything below
/// comes from ICU).
class LocalTimeZone {
public:
    /// The offset from UTC in force at a UTC instant given in ticks.
    [[nodiscard]] static TimeSpan UtcOffsetAtUtc(std::int64_t utcTicks);
    /// The offset from UTC of a local clock time given in ticks. A clock time
    /// that occurs twice (the hour repeated when daylight saving ends) or not
    /// at all (the hour skipped when it starts) gets the standard offset.
    [[nodiscard]] static TimeSpan UtcOffsetAtLocal(std::int64_t localTicks);
    /// The same, except that a clock time that occurs twice gets the daylight offset when
    /// `daylightReading` is true (the first occurrence, before the clocks go back).
    [[nodiscard]] static TimeSpan UtcOffsetAtLocal(std::int64_t localTicks, bool daylightReading);
    /// The offset of a date-time: at the instant for Kind Utc, at the clock
    /// time for Local and Unspecified (a repeated one read as daylight time when the value
    /// is DateTime::IsAmbiguousDaylightSavingTime, as ToLocalTime marks an instant there).
    [[nodiscard]] static TimeSpan GetUtcOffset(const DateTime& value);
    /// The offset in force now, in whole minutes (UTC+9 is 540, UTC-5 is -300).
    [[nodiscard]] static int CurrentUtcOffsetMinutes();

    /// Whether daylight saving time is in force at a UTC instant given in ticks.
    [[nodiscard]] static bool IsDaylightSavingTimeAtUtc(std::int64_t utcTicks);
    /// Whether a date-time falls into daylight saving time: at the instant for Kind Utc, at
    /// the clock time for Local and Unspecified (a repeated or skipped clock time reads as
    /// standard time, as UtcOffsetAtLocal reads it, unless the value is the daylight reading
    /// that DateTime::ToLocalTime made of an instant: then the instant decides).
    [[nodiscard]] static bool IsDaylightSavingTime(const DateTime& value);
    /// The zone's long name in standard time ("Pacific Standard Time"), in English.
    [[nodiscard]] static std::string StandardName();
    /// The zone's long name in daylight saving time ("Pacific Daylight Time"), in English;
    /// a zone that keeps no daylight saving time has one all the same (ICU's).
    [[nodiscard]] static std::string DaylightName();

    /// Makes the zone of the ICU database named `zoneId` ("America/New_York") the local
    /// zone; an empty id gives the system's zone back. Throws std::invalid_argument for an
    /// id that ICU does not know (the local zone then stays as it was).
    static void SetZoneId(std::string_view zoneId);
    /// The id SetZoneId set; empty while the system's zone is local.
    [[nodiscard]] static std::string ZoneId();
};

}  // namespace plat
