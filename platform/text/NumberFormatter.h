#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/numeric/Decimal.h"

namespace plat {

/// Formats a signed integer of `bits` bits (8, 16, 32 or 64; "X" writes the
/// two's complement of that width) with a standard or custom numeric format
/// under the invariant culture. An empty format is "G".
[[nodiscard]] std::string FormatSignedInteger(std::int64_t value, int bits, std::string_view format);
/// Formats an unsigned integer with a standard or custom numeric format.
[[nodiscard]] std::string FormatUnsignedInteger(std::uint64_t value, std::string_view format);
/// Formats a double as the runtime does since .NET Core 3.0: the empty
/// format, "G" and "R" give the shortest text that reads back to the same
/// value; standard formats with a precision round the exact binary value;
/// custom formats first take 15 significant digits and then round halves
/// away from zero. NaN is "NaN", infinities "Infinity" and "-Infinity".
[[nodiscard]] std::string FormatDouble(double value, std::string_view format);
/// Formats a float likewise (custom formats first take 7 significant digits).
[[nodiscard]] std::string FormatFloat(float value, std::string_view format);
/// Append what FormatDouble and FormatFloat return to `out`; with a custom format they
/// use no heap once `out` has grown.
void AppendDouble(std::string& out, double value, std::string_view format);
void AppendFloat(std::string& out, float value, std::string_view format);
/// For a text "[-]digits[.digits]" of at most 15 significant digits and 40 characters and
/// a custom format: appends what AppendDouble appends for the double the text reads as
/// (whose 15-digit rendering is the text's own digits), without reading the double, and
/// returns true. Any other text or format: appends nothing and returns false.
bool TryAppendDecimalTextAsDouble(std::string& out, std::string_view text, std::string_view format);

/// Formats a decimal with its exact digits: "" and "G" show every digit of
/// the coefficient, trailing zeros included ("1.50"); formats with a precision
/// and custom formats round halves away from zero; a value that rounds to zero
/// prints without sign. "D", "X" and "R" throw FormatException.
[[nodiscard]] std::string FormatDecimal(const Decimal& value, std::string_view format);

}  // namespace plat
