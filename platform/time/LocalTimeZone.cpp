#include "platform/time/LocalTimeZone.h"

#include <ctime>
#include <memory>
#include <mutex>
#include <stdexcept>

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace plat {
namespace {

constexpr std::int64_t kUnixEpochSeconds = DateTime::UnixEpochTicks / TimeSpan::TicksPerSecond;

struct ZoneAt {
    long offsetSeconds = 0;
    bool daylight = false;
};

// The zone SetZoneId made local (null while the system's is). Zones are immutable once
// made, so a reader keeps its copy of the pointer while it asks.
struct LocalZoneOverride {
    std::mutex mutex;
    std::shared_ptr<const icu::TimeZone> zone;
    std::string id;
};

LocalZoneOverride& Override() {
    static LocalZoneOverride state;
    return state;
}

std::shared_ptr<const icu::TimeZone> OverrideZone() {
    auto& state = Override();
    std::lock_guard lock(state.mutex);
    return state.zone;
}

ZoneAt ZoneAtUnixSeconds(std::int64_t unixSeconds) {
    if (const auto zone = OverrideZone()) {
        std::int32_t raw = 0;
        std::int32_t dst = 0;
        UErrorCode status = U_ZERO_ERROR;
        zone->getOffset(static_cast<UDate>(unixSeconds) * 1000.0, false, raw, dst, status);
        if (U_FAILURE(status)) return {};
        return {static_cast<long>(raw + dst) / 1000, dst != 0};
    }
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    if (localtime_r(&t, &tm) == nullptr) return {};
    return {tm.tm_gmtoff, tm.tm_isdst > 0};
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t UnixSecondsOfTicks(std::int64_t ticks) { return FloorDiv(ticks, TimeSpan::TicksPerSecond) - kUnixEpochSeconds; }

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

bool IsUnknownZone(const icu::TimeZone& zone) {
    icu::UnicodeString id;
    zone.getID(id);
    return id == icu::UnicodeString(UCAL_UNKNOWN_ZONE_ID);
}

std::string ZoneName(bool daylight) {
    std::shared_ptr<const icu::TimeZone> zone = OverrideZone();
    if (!zone) {
        std::shared_ptr<const icu::TimeZone> host(icu::TimeZone::detectHostTimeZone());
        if (host && !IsUnknownZone(*host)) {
            zone = std::move(host);
        } else {
            // A zone that ICU cannot name (a bare POSIX rule in TZ): the C library's
            // abbreviations.
            tzset();
            const char* name = tzname[daylight ? 1 : 0];
            return name != nullptr ? std::string(name) : std::string();
        }
    }
    icu::UnicodeString name;
    zone->getDisplayName(daylight, icu::TimeZone::LONG, icu::Locale::getUS(), name);
    return ToUtf8(name);
}

}  // namespace

TimeSpan LocalTimeZone::UtcOffsetAtUtc(std::int64_t utcTicks) {
    return TimeSpan(ZoneAtUnixSeconds(UnixSecondsOfTicks(utcTicks)).offsetSeconds * TimeSpan::TicksPerSecond);
}

TimeSpan LocalTimeZone::UtcOffsetAtLocal(std::int64_t localTicks) { return UtcOffsetAtLocal(localTicks, false); }

TimeSpan LocalTimeZone::UtcOffsetAtLocal(std::int64_t localTicks, bool daylightReading) {
    const std::int64_t clock = UnixSecondsOfTicks(localTicks);
    // The offsets in force a day before and a day after bracket any transition
    // near the clock time; each candidate is kept when it maps the clock time
    // to an instant that has that very offset.
    const ZoneAt before = ZoneAtUnixSeconds(clock - 86'400);
    const ZoneAt after = ZoneAtUnixSeconds(clock + 86'400);
    const bool beforeFits = ZoneAtUnixSeconds(clock - before.offsetSeconds).offsetSeconds == before.offsetSeconds;
    const bool afterFits = ZoneAtUnixSeconds(clock - after.offsetSeconds).offsetSeconds == after.offsetSeconds;
    long offset = 0;
    if (beforeFits && afterFits && before.offsetSeconds != after.offsetSeconds) {
        // A repeated hour: standard time, or the daylight reading when asked for.
        const ZoneAt& daylight = before.daylight ? before : after;
        const ZoneAt& standard = before.daylight ? after : before;
        offset = daylightReading && daylight.daylight ? daylight.offsetSeconds : standard.offsetSeconds;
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
    return value.Kind() == DateTimeKind::Utc ? UtcOffsetAtUtc(value.Ticks())
                                             : UtcOffsetAtLocal(value.Ticks(), value.IsAmbiguousDaylightSavingTime());
}

int LocalTimeZone::CurrentUtcOffsetMinutes() {
    return static_cast<int>(UtcOffsetAtUtc(DateTime::UtcNow().Ticks()).Ticks() / TimeSpan::TicksPerMinute);
}

bool LocalTimeZone::IsDaylightSavingTimeAtUtc(std::int64_t utcTicks) {
    return ZoneAtUnixSeconds(UnixSecondsOfTicks(utcTicks)).daylight;
}

bool LocalTimeZone::IsDaylightSavingTime(const DateTime& value) {
    if (value.Kind() == DateTimeKind::Utc) return IsDaylightSavingTimeAtUtc(value.Ticks());
    // The clock time read with the offset UtcOffsetAtLocal gives it: daylight time only
    // when the instant it names keeps that offset and is daylight time (a skipped hour,
    // read with the standard offset, lands past the change and reads as standard).
    const long offset = static_cast<long>(GetUtcOffset(value).Ticks() / TimeSpan::TicksPerSecond);
    const ZoneAt at = ZoneAtUnixSeconds(UnixSecondsOfTicks(value.Ticks()) - offset);
    return at.daylight && at.offsetSeconds == offset;
}

std::string LocalTimeZone::StandardName() { return ZoneName(false); }

std::string LocalTimeZone::DaylightName() { return ZoneName(true); }

void LocalTimeZone::SetZoneId(std::string_view zoneId) {
    std::shared_ptr<const icu::TimeZone> zone;
    if (!zoneId.empty()) {
        zone.reset(icu::TimeZone::createTimeZone(
            icu::UnicodeString::fromUTF8(icu::StringPiece(zoneId.data(), static_cast<std::int32_t>(zoneId.size())))));
        if (!zone || IsUnknownZone(*zone)) {
            throw std::invalid_argument("unknown time zone id: " + std::string(zoneId));
        }
    }
    auto& state = Override();
    std::lock_guard lock(state.mutex);
    state.zone = std::move(zone);
    state.id = std::string(zoneId);
}

std::string LocalTimeZone::ZoneId() {
    auto& state = Override();
    std::lock_guard lock(state.mutex);
    return state.id;
}

}  // namespace plat
