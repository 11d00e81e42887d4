#include "platform/time/LocalTimeZone.h"

#include <ctime>

namespace plat {
namespace {

constexpr std::int64_t kUnixEpochSeconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;

struct ZoneAt {
    long offsetSeconds = 0;
    bool daylight = false;
};

ZoneAt ZoneAtUnixSeconds(std::int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return {};
    return {tm.tm_gmtoff, tm.tm_isdst > 0};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

TimeSpan LocalTimeZone::UtcOffsetAtUtc(std::int64_t utcTicks) {
    const std::int64_t unixSeconds = FloorDiv(utcTicks, TimeSpan::TicksPerSecond) - kUnixEpochSeconds;
    return TimeSpan(ZoneAtUnixSeconds(unixSeconds).offsetSeconds * TimeSpan::TicksPerSecond);
}

TimeSpan LocalTimeZone::UtcOffsetAtLocal(std::int64_t localTicks) {
    const std::int64_t clock = FloorDiv(localTicks, TimeSpan::TicksPerSecond) - kUnixEpochSeconds;
    // The offsets in force a day before and a day after bracket any transition
    // near the clock time; each candidate is kept when it maps the clock time
    // to an instant that has that very offset.
    const ZoneAt before = ZoneAtUnixSeconds(clock - 86'400);
    const ZoneAt after = ZoneAtUnixSeconds(clock + 86'400);
    const bool beforeFits = ZoneAtUnixSeconds(clock - before.offsetSeconds).offsetSeconds == before.offsetSeconds;
    const bool afterFits = ZoneAtUnixSeconds(clock - after.offsetSeconds).offsetSeconds == after.offsetSeconds;
    long offset = 0;
    if (beforeFits && afterFits && before.offsetSeconds != after.offsetSeconds) {
        offset = before.daylight ? after.offsetSeconds : before.offsetSeconds;  // repeated hour
    } else if (beforeFits) {
        offset = before.offsetSeconds;
    } else if (afterFits) {
        offset = after.offsetSeconds;
    } else {
        offset = before.daylight ? after.offsetSeconds : before.offsetSeconds;  // skipped hour
    }
    return TimeSpan(offset * TimeSpan::TicksPerSecond);
}

TimeSpan LocalTimeZone::GetUtcOffset(const DateTime& value) {
    return value.Kind() == DateTimeKind::Utc ? UtcOffsetAtUtc(value.Ticks()) : UtcOffsetAtLocal(value.Ticks());
}

int LocalTimeZone::CurrentUtcOffsetMinutes() {
    return static_cast<int>(UtcOffsetAtUtc(DateTime::UtcNow().Ticks()).Ticks() / TimeSpan::TicksPerMinute);
}

}  // namespace plat
