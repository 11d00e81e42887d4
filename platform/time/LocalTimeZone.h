#pragma once

#include <cstdint>

#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace plat {

/// The system's local time zone (the TZ environment variable or
/// /etc/localtime, read through the C library), daylight saving included.
class LocalTimeZone {
public:
    /// The offset from UTC in force at a UTC instant given in ticks.
    [[nodiscard]] static TimeSpan UtcOffsetAtUtc(std::int64_t utcTicks);
    /// The offset from UTC of a local clock time given in ticks. A clock time
    /// that occurs twice (the hour repeated when daylight saving ends) or not
    /// at all (the hour skipped when it starts) gets the standard offset.
    [[nodiscard]] static TimeSpan UtcOffsetAtLocal(std::int64_t localTicks);
    /// The offset of a date-time: at the instant for Kind Utc, at the clock
    /// time for Local and Unspecified.
    [[nodiscard]] static TimeSpan GetUtcOffset(const DateTime& value);
    /// The offset in force now, in whole minutes (UTC+9 is 540, UTC-5 is -300).
    [[nodiscard]] static int CurrentUtcOffsetMinutes();
};

}  // namespace plat
