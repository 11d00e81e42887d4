/*
 * Turns a date-time text into clock ticks and an optional zone offset, without throwing for bad
 * input. A single pointer moves forward through the text, and a part that is malformed or out of
 * range ends the read with an empty result. The date becomes a day count from 1970 and then ticks
 * from year 1, to which the time of day is added. The offset is only reported, not applied, so the
 * caller decides what the clock time means.
 */
#include "platform/time/IsoDateTimeText.h"

#include "platform/time/DateTime.h"

namespace plat::detail {
namespace {

[[nodiscard]] constexpr bool IsSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
[[nodiscard]] constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

/// The two decimal digits at `p` as a number; -1 when either is not a digit.
[[nodiscard]] inline int TwoDigits(const char* p) noexcept {
    // Unsigned subtraction wraps for characters below '0', so the single test against 10 rejects
    // those on both sides of the digits.
    const unsigned high = static_cast<unsigned>(static_cast<unsigned char>(p[0])) - '0';
    const unsigned low = static_cast<unsigned>(static_cast<unsigned char>(p[1])) - '0';
    return high < 10 && low < 10 ? static_cast<int>(high * 10 + low) : -1;
}

[[nodiscard]] constexpr int DaysInMonth(int year, int month) noexcept {
    if (month == 2) return (year % 4 == 0 && (year % 100 != 0 || year % 400 == 0)) ? 29 : 28;
    // Odd months have 31 days up to July; from August month >> 3 adds 1 and flips the parity: 7
    // gives 31, 8 gives 8 + 1 = 9 and also 31, 9 gives 10 and 30.
    return 30 + ((month + (month >> 3)) & 1);
}

/// Days from 1970-01-01 to a valid date of the proleptic Gregorian calendar, year 1 on.
[[nodiscard]] constexpr std::int64_t DaysFromCivil(int year, int month, int day) noexcept {
    const int y = year - (month <= 2 ? 1 : 0);  // the year from March on, so that leap days end it
    const int era = y / 400;
    const int yearOfEra = y - era * 400;
    // Days since 1 March: the 153/5 slope yields the month starts 0, 31, 61, 92 and so on, so
    // April 1 is (153 + 2) / 5 = 31.
    const int dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // A 400-year era has 146097 days; 719468 is the count from 0000-03-01 to 1970-01-01, which
    // makes that date 0.
    return static_cast<std::int64_t>(era) * 146097 + dayOfEra - 719468;
}

}  // namespace

// One pass over the text with the fields at fixed places; each part checks that its
// characters are there before reading them.
std::optional<IsoDateTimeText> ReadIsoDateTimeText(std::string_view text) {
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end && IsSpace(*p)) ++p;
    if (end - p < 10 || p[4] != '-' || p[7] != '-') return std::nullopt;
    const int century = TwoDigits(p), yearOfCentury = TwoDigits(p + 2);
    const int month = TwoDigits(p + 5), day = TwoDigits(p + 8);
    // Both halves of the year are tested before they are combined, since "20x4" would otherwise
    // give 2000 - 1 = 1999. The month must be in range before DaysInMonth is asked.
    if (century < 0 || yearOfCentury < 0 || month < 1 || month > 12 || day < 1) return std::nullopt;
    const int year = century * 100 + yearOfCentury;
    if (year < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    p += 10;
    IsoDateTimeText result;
    result.clockTicks = DateTime::UnixEpochTicks + DaysFromCivil(year, month, day) * TimeSpan::TicksPerDay;

    if (p < end && (*p == 'T' || *p == ' ')) {
        ++p;
        if (end - p < 5 || p[2] != ':') return std::nullopt;
        const int hour = TwoDigits(p), minute = TwoDigits(p + 3);
        if (hour < 0 || minute < 0 || hour > 23 || minute > 59) return std::nullopt;
        p += 5;
        std::int64_t ticks = hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute;
        if (p < end && *p == ':') {
            ++p;
            const int second = end - p < 2 ? -1 : TwoDigits(p);
            if (second < 0 || second > 59) return std::nullopt;
            p += 2;
            ticks += second * TimeSpan::TicksPerSecond;
            if (p < end && (*p == '.' || *p == ',')) {
                ++p;
                // Seven digits are ticks; the eighth rounds to the nearest; the rest are read.
                const char* const digits = p;
                std::int64_t fraction = 0;
                while (p < end && IsDigit(*p) && p - digits < 7) fraction = fraction * 10 + (*p++ - '0');
                const auto kept = p - digits;
                if (kept == 0) return std::nullopt;
                // Scales a short fraction to ticks: ".5" is read as 5 and becomes 5,000,000.
                for (auto i = kept; i < 7; ++i) fraction *= 10;
                if (p < end && IsDigit(*p)) {
                    // Rounding may reach 10,000,000, a full second; adding it to the tick count
                    // carries it into the higher fields.
                    if (*p >= '5') ++fraction;
                    while (p < end && IsDigit(*p)) ++p;
                }
                ticks += fraction;
            }
        }
        result.clockTicks += ticks;
        if (p < end && (*p == 'Z' || *p == 'z')) {
            ++p;
            result.offsetMinutes = 0;
            result.utcDesignator = true;
        } else if (p < end && (*p == '+' || *p == '-')) {
            const int sign = *p == '-' ? -1 : 1;
            ++p;
            const int offHours = end - p < 2 ? -1 : TwoDigits(p);
            if (offHours < 0) return std::nullopt;
            p += 2;
            int offMinutes = 0;
            const bool colon = p < end && *p == ':';
            if (colon) ++p;
            // Minutes may be left out ("+05") or follow directly ("+0530"), but after a colon they
            // are required.
            if (colon || (p < end && IsDigit(*p))) {
                offMinutes = end - p < 2 ? -1 : TwoDigits(p);
                if (offMinutes < 0 || offMinutes > 59) return std::nullopt;
                p += 2;
            }
            const int total = offHours * 60 + offMinutes;
            if (total > 14 * 60) return std::nullopt;
            result.offsetMinutes = sign * total;
        }
    }
    while (p < end && IsSpace(*p)) ++p;
    if (p != end) return std::nullopt;
    // Rounding up the last fraction of 9999-12-31 can pass MaxTicks.
    if (result.clockTicks < 0 || result.clockTicks > DateTime::MaxTicks) return std::nullopt;
    return result;
}

}  // namespace plat::detail
