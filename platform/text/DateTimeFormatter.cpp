/*
 * Renders dates, offset dates and time spans as text from .NET-style format strings, with fixed
 * English names and separators. Both date entry points pack a clock, an offset and a flag into one
 * struct; a one-character format is first swapped for its full pattern, and then a single loop
 * walks the pattern and appends to the output. Time spans take their own route, with a
 * field-by-field writer for the standard forms and a separate, stricter loop for custom ones. A
 * pattern that cannot be read ends in a FormatException, so the partly built text never reaches
 * the caller.
 */
#include "platform/text/DateTimeFormatter.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "platform/numeric/Exceptions.h"
#include "platform/time/LocalTimeZone.h"

namespace plat {
namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {"January", "February", "March",     "April",
                                                          "May",     "June",     "July",      "August",
                                                          "September", "October", "November", "December"};
constexpr std::array<std::string_view, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 7> kDayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

[[noreturn]] void ThrowBadFormat(std::string_view format) {
    throw FormatException("Input string was not in a correct format: '" + std::string(format) + "'");
}

// Pads with zeros on the left up to minDigits but never cuts: 7 with 2 gives "07", 2025 with 1
// gives "2025". A minus sign would count as a digit, so callers pass non-negative values.
void AppendDigits(std::string& out, std::int64_t value, int minDigits) {
    const std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < minDigits) out.append(static_cast<std::size_t>(minDigits) - digits.size(), '0');
    out += digits;
}

// Length of the run of one repeated character starting at pos, which must lie inside the format:
// "MMM dd" at 0 gives 3. Case matters, so "hH" is two runs.
int RepeatCount(std::string_view f, std::size_t pos) {
    std::size_t end = pos + 1;
    while (end < f.size() && f[end] == f[pos]) ++end;
    return static_cast<int>(end - pos);
}

// Appends a quoted literal starting at the opening quote; returns its length
// in the format. Inside it a backslash escapes the next character.
std::size_t AppendQuoted(std::string& out, std::string_view f, std::size_t pos) {
    const char quote = f[pos];
    std::size_t i = pos + 1;
    while (i < f.size() && f[i] != quote) {
        if (f[i] == '\\') {
            if (++i >= f.size()) ThrowBadFormat(f);
        }
        out += f[i++];
    }
    if (i >= f.size()) ThrowBadFormat(f);
    // Both quotes are counted, so the caller's position lands just after the closing one: 'at'
    // appends two characters and returns 4.
    return i - pos + 1;
}

// Only whole minutes are shown, and zero takes a plus. The sign is written first and the digits
// come from the absolute value: -330 minutes gives "-5" for a length of 1, "-05" for 2 and
// "-05:30" for 3 or more.
void AppendOffset(std::string& out, std::int64_t offsetTicks, int tokenLen) {
    out += offsetTicks < 0 ? '-' : '+';
    const std::int64_t minutes = std::llabs(offsetTicks) / TimeSpan::TicksPerMinute;
    if (tokenLen <= 1) {
        AppendDigits(out, minutes / 60, 1);
    } else {
        AppendDigits(out, minutes / 60, 2);
        if (tokenLen >= 3) {
            out += ':';
            AppendDigits(out, minutes % 60, 2);
        }
    }
}

struct DateParts {
    DateTime clock;
    /// Offset to show for "z" and "K"; nothing for an Unspecified DateTime's "K".
    std::int64_t offsetTicks = 0;
    // True for a DateTimeOffset. "K" then writes the numeric offset whatever kind the clock has,
    // so a zero offset shows as "+00:00" and not "Z".
    bool isOffsetValue = false;
};

// An Unspecified value is treated like a local one here, so "z" prints the local zone's offset for
// it although "K" prints nothing.
std::int64_t DateTimeOffsetTicks(const DateTime& value) {
    return value.Kind() == DateTimeKind::Utc ? 0 : LocalTimeZone::GetUtcOffset(value).Ticks();
}

void FormatCustomDate(std::string& out, const DateParts& parts, std::string_view f) {
    const DateTime& dt = parts.clock;
    std::size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i];
        int tokenLen = 1;
        switch (ch) {
            case 'g':
                tokenLen = RepeatCount(f, i);
                out += "A.D.";
                break;
            case 'h': {
                tokenLen = RepeatCount(f, i);
                // Midnight and noon both read 12 on a 12-hour clock: 0 and 12 give 12, and 13
                // gives 1. Runs longer than two print like two.
                const int hour12 = dt.Hour() % 12 == 0 ? 12 : dt.Hour() % 12;
                AppendDigits(out, hour12, std::min(tokenLen, 2));
                break;
            }
            case 'H':
                tokenLen = RepeatCount(f, i);
                AppendDigits(out, dt.Hour(), std::min(tokenLen, 2));
                break;
            case 'm':
                tokenLen = RepeatCount(f, i);
                AppendDigits(out, dt.Minute(), std::min(tokenLen, 2));
                break;
            case 's':
                tokenLen = RepeatCount(f, i);
                AppendDigits(out, dt.Second(), std::min(tokenLen, 2));
                break;
            case 'f':
            case 'F': {
                tokenLen = RepeatCount(f, i);
                if (tokenLen > 7) ThrowBadFormat(f);
                std::int64_t fraction = dt.SubsecondTicks();
                // Drops the digits beyond the requested ones, which truncates and does not round:
                // 1,239,999 ticks with "fff" is divided four times and leaves 123.
                for (int k = tokenLen; k < 7; ++k) fraction /= 10;
                if (ch == 'f') {
                    AppendDigits(out, fraction, tokenLen);
                } else if (fraction != 0) {
                    std::string digits;
                    // Zeros must be padded in on the left before those on the right are stripped:
                    // 500,000 ticks with "FFF" becomes 50, then "050", then "05". Without the
                    // padding it would read as half a second.
                    AppendDigits(digits, fraction, tokenLen);
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    out += digits;
                } else if (!out.empty() && out.back() == '.') {
                    out.pop_back();  // "ss.FFF" of a whole second shows no point
                }
                break;
            }
            case 't':
                tokenLen = RepeatCount(f, i);
                out += tokenLen == 1 ? (dt.Hour() < 12 ? "A" : "P") : (dt.Hour() < 12 ? "AM" : "PM");
                break;
            case 'd':
                tokenLen = RepeatCount(f, i);
                if (tokenLen <= 2) {
                    AppendDigits(out, dt.Day(), tokenLen);
                } else {
                    const auto day = static_cast<std::size_t>(dt.DayOfWeek());
                    out += tokenLen == 3 ? kDayAbbreviations[day] : kDayNames[day];
                }
                break;
            case 'M':
                tokenLen = RepeatCount(f, i);
                if (tokenLen <= 2) {
                    AppendDigits(out, dt.Month(), tokenLen);
                } else {
                    const auto month = static_cast<std::size_t>(dt.Month() - 1);
                    out += tokenLen == 3 ? kMonthAbbreviations[month] : kMonthNames[month];
                }
                break;
            case 'y':
                tokenLen = RepeatCount(f, i);
                // Up to two letters keep the last two digits, so 2005 gives "5" for "y" and "05"
                // for "yy". From three on the length is only a minimum: "yyy" gives "2005" and
                // "yyyyy" gives "02005".
                AppendDigits(out, tokenLen <= 2 ? dt.Year() % 100 : dt.Year(), tokenLen);
                break;
            case 'z':
                tokenLen = RepeatCount(f, i);
                AppendOffset(out, parts.offsetTicks, tokenLen);
                break;
            case 'K':
                if (parts.isOffsetValue || dt.Kind() == DateTimeKind::Local) {
                    AppendOffset(out, parts.offsetTicks, 3);
                } else if (dt.Kind() == DateTimeKind::Utc) {
                    out += 'Z';
                }
                break;
            case ':':
                out += ':';
                break;
            case '/':
                out += '/';
                break;
            case '\'':
            case '"':
                tokenLen = static_cast<int>(AppendQuoted(out, f, i));
                break;
            case '%':
                // "%d": one custom specifier standing alone.
                if (i + 1 >= f.size() || f[i + 1] == '%') ThrowBadFormat(f);
                // Consumes just the percent sign; the next pass handles the specifier after it.
                // The prefix keeps a lone letter from being taken as a standard format, since "%d"
                // has two characters.
                tokenLen = 1;
                break;
            case '\\':
                if (i + 1 >= f.size()) ThrowBadFormat(f);
                out += f[i + 1];
                tokenLen = 2;
                break;
            default:
                out += ch;
                break;
        }
        i += static_cast<std::size_t>(tokenLen);
    }
}

// The pattern of a standard date-time format, or nothing for a custom one.
std::optional<std::string_view> StandardDatePattern(char c) {
    switch (c) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M': return "MMMM dd";
        case 'o':
        // The quoted parts are copied as they are. The final "K" makes the ending depend on the
        // value: "Z" for Utc, an offset for Local or an offset date, nothing for Unspecified.
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'U': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'y':
        case 'Y': return "yyyy MMMM";
        default: return std::nullopt;
    }
}

std::string FormatDateParts(DateParts parts, std::string_view format, bool isOffsetValue) {
    std::string out;
    if (format.size() == 1) {
        const char c = format[0];
        const auto pattern = StandardDatePattern(c);
        if (!pattern) ThrowBadFormat(format);
        // These patterns end in a literal GMT or Z, so an offset date is moved to UTC first: 14:00
        // at +02:00 becomes 12:00. The other accepted patterns keep its own clock time.
        if (isOffsetValue && (c == 'r' || c == 'R' || c == 'u')) {
            parts.clock = DateTime(parts.clock.Ticks() - parts.offsetTicks, DateTimeKind::Utc);
            parts.offsetTicks = 0;
        } else if (c == 'U') {
            if (isOffsetValue) ThrowBadFormat(format);
            parts.clock = parts.clock.ToUniversalTime();
            parts.offsetTicks = 0;
        }
        FormatCustomDate(out, parts, *pattern);
        return out;
    }
    FormatCustomDate(out, parts, format);
    return out;
}

void AppendTimeSpanStandard(std::string& out, const TimeSpan& value, char fmt) {
    const std::int64_t ticks = value.Ticks();
    // Negating in unsigned arithmetic keeps the smallest 64-bit value correct: its magnitude,
    // 2^63, does not fit a signed integer.
    const std::uint64_t magnitude =
        ticks < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    const auto days = static_cast<std::int64_t>(magnitude / perDay);
    const auto rest = static_cast<std::int64_t>(magnitude % perDay);
    const std::int64_t hours = rest / TimeSpan::TicksPerHour;
    const std::int64_t minutes = rest / TimeSpan::TicksPerMinute % 60;
    const std::int64_t seconds = rest / TimeSpan::TicksPerSecond % 60;
    const std::int64_t fraction = rest % TimeSpan::TicksPerSecond;
    if (ticks < 0) out += '-';
    // For 1 day, 2 hours, 3 minutes and 4 seconds, "c" gives "1.02:03:04", "g" gives "1:2:03:04"
    // and "G" gives "1:02:03:04.0000000". Without whole days, "c" and "g" leave the day part out
    // while "G" writes a 0.
    if (fmt == 'c') {
        if (days != 0) {
            AppendDigits(out, days, 1);
            out += '.';
        }
        AppendDigits(out, hours, 2);
    } else if (fmt == 'g') {
        if (days != 0) {
            AppendDigits(out, days, 1);
            out += ':';
        }
        AppendDigits(out, hours, 1);
    } else {
        AppendDigits(out, days, 1);
        out += ':';
        AppendDigits(out, hours, 2);
    }
    out += ':';
    AppendDigits(out, minutes, 2);
    out += ':';
    AppendDigits(out, seconds, 2);
    if (fmt == 'G' || (fmt == 'c' && fraction != 0)) {
        out += '.';
        AppendDigits(out, fraction, 7);
    } else if (fmt == 'g' && fraction != 0) {
        std::string digits;
        // Padded to seven digits first, so that half a second gives "5000000" and then "5", while
        // 500,000 ticks keep their leading zero as "05". The loop below stops at a digit because
        // the fraction is not zero.
        AppendDigits(digits, fraction, 7);
        while (digits.back() == '0') digits.pop_back();
        out += '.';
        out += digits;
    }
}

// No sign is written here, so a negative span and its positive counterpart give the same text.
void AppendTimeSpanCustom(std::string& out, const TimeSpan& value, std::string_view f) {
    const std::int64_t ticks = value.Ticks();
    const std::uint64_t magnitude =
        ticks < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(ticks) : static_cast<std::uint64_t>(ticks);
    const auto perDay = static_cast<std::uint64_t>(TimeSpan::TicksPerDay);
    const auto days = static_cast<std::int64_t>(magnitude / perDay);
    const auto rest = static_cast<std::int64_t>(magnitude % perDay);
    std::size_t i = 0;
    while (i < f.size()) {
        const char ch = f[i];
        int tokenLen = 1;
        switch (ch) {
            case 'd':
                tokenLen = RepeatCount(f, i);
                // Eight letters are enough for any span, as 2^63 ticks come to 10,675,199 days.
                if (tokenLen > 8) ThrowBadFormat(f);
                AppendDigits(out, days, tokenLen);
                break;
            case 'h':
            case 'm':
            case 's': {
                tokenLen = RepeatCount(f, i);
                if (tokenLen > 2) ThrowBadFormat(f);
                // Each part is what remains after the larger units, so 26 hours gives 2 for "h"
                // whether or not the pattern shows days.
                const std::int64_t part = ch == 'h'   ? rest / TimeSpan::TicksPerHour
                                          : ch == 'm' ? rest / TimeSpan::TicksPerMinute % 60
                                                      : rest / TimeSpan::TicksPerSecond % 60;
                AppendDigits(out, part, tokenLen);
                break;
            }
            case 'f':
            case 'F': {
                tokenLen = RepeatCount(f, i);
                if (tokenLen > 7) ThrowBadFormat(f);
                std::int64_t fraction = rest % TimeSpan::TicksPerSecond;
                for (int k = tokenLen; k < 7; ++k) fraction /= 10;
                if (ch == 'f') {
                    AppendDigits(out, fraction, tokenLen);
                } else if (fraction != 0) {
                    std::string digits;
                    AppendDigits(digits, fraction, tokenLen);
                    while (digits.back() == '0') digits.pop_back();
                    out += digits;
                }
                break;
            }
            case '\'':
            case '"':
                tokenLen = static_cast<int>(AppendQuoted(out, f, i));
                break;
            case '%':
                if (i + 1 >= f.size() || f[i + 1] == '%') ThrowBadFormat(f);
                break;
            case '\\':
                if (i + 1 >= f.size()) ThrowBadFormat(f);
                out += f[i + 1];
                tokenLen = 2;
                break;
            default:
                ThrowBadFormat(f);  // time span literals must be quoted or escaped
        }
        i += static_cast<std::size_t>(tokenLen);
    }
}

}  // namespace

std::string FormatDateTime(const DateTime& value, std::string_view format) {
    return FormatDateParts({value, DateTimeOffsetTicks(value), false}, format.empty() ? "G" : format, false);
}

// The default is a custom pattern, "G" plus the offset, since "G" alone would hide it.
std::string FormatDateTimeOffset(const DateTimeOffset& value, std::string_view format) {
    return FormatDateParts({value.ClockDateTime(), value.Offset().Ticks(), true},
                           format.empty() ? "MM/dd/yyyy HH:mm:ss zzz" : format, true);
}

std::string FormatTimeSpan(const TimeSpan& value, std::string_view format) {
    std::string out;
    if (format.empty() || format == "c" || format == "t" || format == "T") {
        AppendTimeSpanStandard(out, value, 'c');
    } else if (format == "g" || format == "G") {
        AppendTimeSpanStandard(out, value, format[0]);
    } else if (format.size() == 1) {
        // Any other single letter fails, so one specifier alone needs the percent sign: "d"
        // throws, "%d" prints the days.
        ThrowBadFormat(format);
    } else {
        AppendTimeSpanCustom(out, value, format);
    }
    return out;
}

}  // namespace plat
