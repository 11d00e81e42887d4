#pragma once

#include <string>
#include <string_view>

#include "platform/time/DateTime.h"
#include "platform/time/DateTimeOffset.h"
#include "platform/time/TimeSpan.h"

namespace plat {

/// Formats a date-time with a standard ("d", "D", "f", "F", "g", "G", "M",
/// "o", "R", "s", "t", "T", "u", "U", "Y"; empty is "G") or custom
/// ("yyyy/MM/dd HH:mm:ss", "MMM d, yyyy", "hh:mm tt", "fff", "K", "zzz")
/// date-time format under the invariant culture. "z" and "K" of a Local or
/// Unspecified value use the system zone's offset at that time; of a Utc
/// value, +00:00 and "Z". Throws FormatException for a bad format.
[[nodiscard]] std::string FormatDateTime(const DateTime& value, std::string_view format);
/// Formats a date-time with offset; "z" and "K" show its own offset and the
/// empty format is "G" followed by " zzz".
[[nodiscard]] std::string FormatDateTimeOffset(const DateTimeOffset& value, std::string_view format);
/// Formats a time span with "c" (also empty, "t", "T"), "g", "G" or a custom
/// format ("hh\\:mm\\:ss", "mm\\:ss", "%d"), where every literal must be quoted
/// or escaped. Throws FormatException for a bad format.
[[nodiscard]] std::string FormatTimeSpan(const TimeSpan& value, std::string_view format);

}  // namespace plat
