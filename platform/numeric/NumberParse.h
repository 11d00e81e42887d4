#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/numeric/Decimal.h"

namespace plat {

/// Which elements a number text may contain, with the bit values of the .NET
/// runtime's NumberStyles. Texts are UTF-8; the symbols are those of the
/// invariant culture: "." decimal point, "," group separator, "+" and "-"
/// signs, "¤" currency symbol; white space is U+0009..U+000D and U+0020.
enum class NumberStyles : std::uint32_t {
  None = 0,
  AllowLeadingWhite = 0x0001,
  AllowTrailingWhite = 0x0002,
  AllowLeadingSign = 0x0004,
  AllowTrailingSign = 0x0008,
  AllowParentheses = 0x0010,    ///< "(1)" is -1
  AllowDecimalPoint = 0x0020,
  AllowThousands = 0x0040,      ///< "," anywhere after the first integer digit
  AllowExponent = 0x0080,       ///< "e" or "E", optional sign, digits
  AllowCurrencySymbol = 0x0100, ///< one "¤" before or after the digits
  AllowHexSpecifier = 0x0200,   ///< hexadecimal digits, no "0x" prefix; integers only

  Integer = AllowLeadingWhite | AllowTrailingWhite | AllowLeadingSign,
  HexNumber = AllowLeadingWhite | AllowTrailingWhite | AllowHexSpecifier,
  Number = Integer | AllowTrailingSign | AllowDecimalPoint | AllowThousands,
  Float = Integer | AllowDecimalPoint | AllowExponent,
  Currency = Number | AllowParentheses | AllowCurrencySymbol,
  Any = Currency | AllowExponent,
};

[[nodiscard]] constexpr NumberStyles operator|(NumberStyles a, NumberStyles b) noexcept {
  return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr NumberStyles operator&(NumberStyles a, NumberStyles b) noexcept {
  return static_cast<NumberStyles>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
[[nodiscard]] constexpr NumberStyles operator~(NumberStyles a) noexcept {
  return static_cast<NumberStyles>(~static_cast<std::uint32_t>(a));
}
constexpr NumberStyles& operator|=(NumberStyles& a, NumberStyles b) noexcept { return a = a | b; }
/// True when every bit of `flag` is set in `value`.
[[nodiscard]] constexpr bool HasFlag(NumberStyles value, NumberStyles flag) noexcept { return (value & flag) == flag; }

/// The number types the parser produces.
template <typename T>
concept ParsableNumber = std::same_as<T, std::int32_t> || std::same_as<T, std::int64_t> ||
                         std::same_as<T, std::uint32_t> || std::same_as<T, std::uint64_t> ||
                         std::same_as<T, float> || std::same_as<T, double> || std::same_as<T, Decimal>;

/// The style of the runtime's one-argument Parse for T: Integer for integers,
/// Float | AllowThousands for float and double, Number for Decimal.
template <ParsableNumber T>
inline constexpr NumberStyles kDefaultNumberStyles =
    std::floating_point<T> ? (NumberStyles::Float | NumberStyles::AllowThousands)
                           : (std::same_as<T, Decimal> ? NumberStyles::Number : NumberStyles::Integer);

/// Parses `text` as a T under `styles` with the invariant culture's rules.
/// - Integers: out of range (or with non-zero digits after the point) fails as
///   overflow; AllowHexSpecifier reads the digits as the type's bit pattern.
/// - float and double: correctly rounded; out-of-range magnitudes give ±infinity
///   or ±0; "Infinity", "-Infinity", "NaN" (any letter case, optionally with a
///   sign, surrounding white space ignored) are accepted when the number fails.
/// - Decimal: digits beyond what 96 bits and 28 decimals hold are rounded half
///   to even; trailing zeros set the scale ("1.50" has scale 2).
/// Throws FormatException when the text is not a number under `styles`,
/// OverflowException when it is one but does not fit T, ArgumentException
/// when `styles` has unknown bits or AllowHexSpecifier with other than white
/// space flags (or AllowHexSpecifier at all for float, double and Decimal).
template <ParsableNumber T>
[[nodiscard]] T Parse(std::string_view text, NumberStyles styles = kDefaultNumberStyles<T>);

/// As Parse, but nullopt instead of FormatException or OverflowException
/// (an invalid `styles` still throws ArgumentException).
template <ParsableNumber T>
[[nodiscard]] std::optional<T> TryParse(std::string_view text, NumberStyles styles = kDefaultNumberStyles<T>);

/// As the runtime's TryParse: true and the value in `result`, or false and
/// `result` set to zero.
template <ParsableNumber T>
[[nodiscard]] bool TryParse(std::string_view text, NumberStyles styles, T& result);

/// TryParse with the default style of T.
template <ParsableNumber T>
[[nodiscard]] bool TryParse(std::string_view text, T& result) {
  return TryParse(text, kDefaultNumberStyles<T>, result);
}

}  // namespace plat
