#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/text/DateTimeFormatter.h"
#include "platform/numeric/Exceptions.h"
#include "platform/text/NumberFormatter.h"
#include "platform/time/DateTime.h"
#include "platform/time/DateTimeOffset.h"
#include "platform/time/TimeSpan.h"

namespace plat {

/// An integer type the formatter takes as a number (not bool, not a character type).
template <class T>
concept FormattableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> && !std::same_as<T, wchar_t> &&
    !std::same_as<T, char8_t> && !std::same_as<T, char16_t> && !std::same_as<T, char32_t>;

/// One argument of a composite format: a number (integer, float, double,
/// Decimal), bool ("True"/"False"), text,
/// date-time, date-time with offset or time span. It refers to the caller's
/// value, so it lives only as long as the call that formats it.
class FormatArg {
public:
    template <FormattableInteger T>
    FormatArg(T value) {  // NOLINT(google-explicit-constructor): arguments convert implicitly
        if constexpr (std::is_signed_v<T>) {
            value_ = Signed{static_cast<std::int64_t>(value), static_cast<int>(sizeof(T) * 8)};
        } else {
            value_ = static_cast<std::uint64_t>(value);
        }
    }
    FormatArg(bool value) : value_(value) {}                        // NOLINT
    FormatArg(char value) : value_(value) {}                        // NOLINT
    FormatArg(float value) : value_(value) {}                       // NOLINT
    FormatArg(double value) : value_(value) {}                      // NOLINT
    FormatArg(std::string_view value) : value_(value) {}            // NOLINT
    FormatArg(const std::string& value) : value_(std::string_view(value)) {}  // NOLINT
    /// A null pointer formats as empty text.
    FormatArg(const char* value) : value_(value ? std::string_view(value) : std::string_view()) {}  // NOLINT
    FormatArg(const DateTime& value) : value_(&value) {}            // NOLINT
    FormatArg(const DateTimeOffset& value) : value_(&value) {}      // NOLINT
    FormatArg(const TimeSpan& value) : value_(value) {}             // NOLINT
    FormatArg(const Decimal& value) : value_(&value) {}             // NOLINT

    /// Appends the argument formatted with `format` (a numeric, date-time or
    /// time-span format; ignored for bool and text).
    void AppendTo(std::string& out, std::string_view format) const;

private:
    struct Signed {
        std::int64_t value;
        int bits;
    };
    std::variant<Signed, std::uint64_t, bool, char, float, double, std::string_view, const DateTime*,
                 const DateTimeOffset*, TimeSpan, const Decimal*>
        value_;
};

/// Composite formatting as the runtime's string.Format under the invariant
/// culture: "{index[,alignment][:format]}" items, "{{" and "}}" for braces.
/// A positive alignment pads on the left, a negative one on the right.
/// Throws FormatException for a malformed format or an index with no argument.
[[nodiscard]] std::string FormatComposite(std::string_view format, std::span<const FormatArg> args);

/// string.Format: plat::Format("{0:N4} {1}", amount, unit).
template <class... Args>
[[nodiscard]] std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatComposite(format, std::span<const FormatArg>(list));
}

/// One value as the runtime's value.ToString(format) under the invariant
/// culture; an empty format is the type's default ("G", or "c" for a span).
template <FormattableInteger T>
[[nodiscard]] std::string ToString(T value, std::string_view format = {}) {
    if constexpr (std::is_signed_v<T>) {
        return FormatSignedInteger(value, static_cast<int>(sizeof(T) * 8), format);
    } else {
        return FormatUnsignedInteger(value, format);
    }
}
[[nodiscard]] inline std::string ToString(double value, std::string_view format = {}) {
    return FormatDouble(value, format);
}
[[nodiscard]] inline std::string ToString(const Decimal& value, std::string_view format = {}) {
    return FormatDecimal(value, format);
}
[[nodiscard]] inline std::string ToString(float value, std::string_view format = {}) {
    return FormatFloat(value, format);
}
/// "True" or "False", as the runtime writes a bool.
[[nodiscard]] inline std::string ToString(bool value) { return value ? "True" : "False"; }
[[nodiscard]] inline std::string ToString(const DateTime& value, std::string_view format = {}) {
    return FormatDateTime(value, format);
}
[[nodiscard]] inline std::string ToString(const DateTimeOffset& value, std::string_view format = {}) {
    return FormatDateTimeOffset(value, format);
}
[[nodiscard]] inline std::string ToString(const TimeSpan& value, std::string_view format = {}) {
    return FormatTimeSpan(value, format);
}

}  // namespace plat
