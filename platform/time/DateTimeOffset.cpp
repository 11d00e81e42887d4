/*
 * Pairs a clock time with an offset from UTC, built from date-times, Unix times, other offsets or
 * text. Construction ends in the two-argument constructor, which checks both the offset and the
 * UTC instant that follows from it. The local zone is asked for an offset only when neither the
 * value's kind, the text nor the styles settle it. Parse relies on TryParse, which turns a failed
 * check into an empty result.
 */
#include "platform/time/DateTimeOffset.h"

#include <stdexcept>
#include <string>

#include "platform/time/IsoDateTimeText.h"
#include "platform/time/LocalTimeZone.h"

namespace plat {

DateTimeOffset::DateTimeOffset(DateTime clockTime, TimeSpan offset) : clockTicks_(clockTime.Ticks()) {
    if (offset.Ticks() % TimeSpan::TicksPerMinute != 0) throw std::out_of_range("DateTimeOffset: offset not whole minutes");
    const std::int64_t minutes = offset.Ticks() / TimeSpan::TicksPerMinute;
    if (minutes < -14 * 60 || minutes > 14 * 60) throw std::out_of_range("DateTimeOffset: offset beyond 14 hours");
    offsetMinutes_ = static_cast<int>(minutes);
    if (clockTime.Kind() == DateTimeKind::Utc && offsetMinutes_ != 0)
        throw std::invalid_argument("DateTimeOffset: a UTC time needs offset 0");
    // UtcTicks reads the offset stored above. A valid clock time can still fail here: 0001-01-01
    // 00:00 at +01:00 lies an hour before tick 0.
    const std::int64_t utc = UtcTicks();
    if (utc < 0 || utc > DateTime::MaxTicks) throw std::out_of_range("DateTimeOffset: UTC instant out of range");
}

// Rebuilding from ticks drops the kind, while the offset comes from the original value, whose kind
// and daylight mark select it.
DateTimeOffset::DateTimeOffset(DateTime value)
    : DateTimeOffset(DateTime(value.Ticks()), value.Kind() == DateTimeKind::Utc
                                                  ? TimeSpan()
                                                  : LocalTimeZone::GetUtcOffset(value)) {}

DateTimeOffset DateTimeOffset::Now() { return DateTimeOffset(DateTime::Now()); }
DateTimeOffset DateTimeOffset::UtcNow() { return DateTimeOffset(DateTime::UtcNow()); }

DateTimeOffset DateTimeOffset::FromUnixTimeSeconds(std::int64_t seconds) {
    return DateTimeOffset(DateTime::FromUnixTimeSeconds(seconds));
}

DateTimeOffset DateTimeOffset::FromUnixTimeMilliseconds(std::int64_t milliseconds) {
    return DateTimeOffset(DateTime::FromUnixTimeMilliseconds(milliseconds));
}

// Goes through UTC: 12:00 +02:00 is 10:00 UTC, so at -05:00 the clock reads 05:00.
DateTimeOffset DateTimeOffset::ToOffset(TimeSpan offset) const {
    return DateTimeOffset(DateTime(UtcTicks() + offset.Ticks()), offset);
}

std::optional<DateTimeOffset> DateTimeOffset::TryParse(std::string_view text, DateTimeStyles styles) {
    const auto fields = detail::ReadIsoDateTimeText(text);
    if (!fields) return std::nullopt;
    try {
        const DateTime clock(fields->clockTicks);
        DateTimeOffset result;
        if (fields->offsetMinutes) {
            // A written offset wins over the Assume styles.
            result = DateTimeOffset(clock, TimeSpan(*fields->offsetMinutes * TimeSpan::TicksPerMinute));
        } else if (HasStyle(styles, DateTimeStyles::AssumeUniversal)) {
            result = DateTimeOffset(clock, TimeSpan());
        } else {
            result = DateTimeOffset(clock, LocalTimeZone::UtcOffsetAtLocal(clock.Ticks()));
        }
        return HasStyle(styles, DateTimeStyles::AdjustToUniversal) ? result.ToUniversalTime() : result;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

DateTimeOffset DateTimeOffset::Parse(std::string_view text, DateTimeStyles styles) {
    auto result = TryParse(text, styles);
    if (!result) throw std::invalid_argument("DateTimeOffset: cannot parse '" + std::string(text) + "'");
    return *result;
}

}  // namespace plat
