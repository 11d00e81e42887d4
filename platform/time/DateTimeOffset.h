#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"

namespace plat {

/// A clock time together with its offset from UTC (whole minutes, at most
/// ±14 hours), as the runtime's DateTimeOffset. Equality and ordering compare
/// the UTC instants.
class DateTimeOffset {
public:
    /// 0001-01-01 00:00 +00:00.
    DateTimeOffset() = default;
    /// A clock time at an offset; throws std::out_of_range for an offset that is
    /// not whole minutes, beyond ±14 h, or a UTC instant out of range.
    DateTimeOffset(DateTime clockTime, TimeSpan offset);
    /// A DateTime at its own zone: offset 0 for Utc, the local offset otherwise.
    explicit DateTimeOffset(DateTime value);

    [[nodiscard]] static DateTimeOffset Now();
    [[nodiscard]] static DateTimeOffset UtcNow();
    [[nodiscard]] static DateTimeOffset FromUnixTimeSeconds(std::int64_t seconds);
    [[nodiscard]] static DateTimeOffset FromUnixTimeMilliseconds(std::int64_t milliseconds);

    /// Parses the ISO 8601 texts that DateTime::Parse reads, keeping the
    /// written offset ("Z" is +00:00). A text without zone is local time, or
    /// UTC with AssumeUniversal; AdjustToUniversal gives offset 0. Throws
    /// std::invalid_argument for a text it cannot read.
    [[nodiscard]] static DateTimeOffset Parse(std::string_view text, DateTimeStyles styles = DateTimeStyles::None);
    [[nodiscard]] static std::optional<DateTimeOffset> TryParse(std::string_view text,
                                                                 DateTimeStyles styles = DateTimeStyles::None);

    /// The clock time as written, Kind Unspecified.
    [[nodiscard]] DateTime ClockDateTime() const { return DateTime(clockTicks_, DateTimeKind::Unspecified); }
    /// The instant in UTC, Kind Utc.
    [[nodiscard]] DateTime UtcDateTime() const { return DateTime(UtcTicks(), DateTimeKind::Utc); }
    /// The instant in local time, Kind Local.
    [[nodiscard]] DateTime LocalDateTime() const { return UtcDateTime().ToLocalTime(); }
    [[nodiscard]] TimeSpan Offset() const { return TimeSpan(offsetMinutes_ * TimeSpan::TicksPerMinute); }
    [[nodiscard]] int OffsetMinutes() const { return offsetMinutes_; }
    [[nodiscard]] std::int64_t Ticks() const { return clockTicks_; }
    [[nodiscard]] std::int64_t UtcTicks() const { return clockTicks_ - offsetMinutes_ * TimeSpan::TicksPerMinute; }
    [[nodiscard]] std::int64_t ToUnixTimeSeconds() const { return UtcDateTime().ToUnixTimeSeconds(); }
    [[nodiscard]] std::int64_t ToUnixTimeMilliseconds() const { return UtcDateTime().ToUnixTimeMilliseconds(); }
    /// The same instant at another offset.
    [[nodiscard]] DateTimeOffset ToOffset(TimeSpan offset) const;
    [[nodiscard]] DateTimeOffset ToUniversalTime() const { return ToOffset(TimeSpan()); }

    bool operator==(const DateTimeOffset& other) const { return UtcTicks() == other.UtcTicks(); }
    std::strong_ordering operator<=>(const DateTimeOffset& other) const { return UtcTicks() <=> other.UtcTicks(); }

private:
    std::int64_t clockTicks_ = 0;
    int offsetMinutes_ = 0;
};

}  // namespace plat
