#pragma once

#include <string>
#include <string_view>

namespace plat {

/// What kind of value a NumberBuffer came from; it decides the rounding
/// details that differ between the runtime's integer, decimal and binary
/// floating-point formatting.
enum class NumberKind {
    Integer,
    Decimal,
    /// Binary floating point: a value that rounds to zero keeps its sign ("-0").
    FloatingPoint,
};

/// A number as decimal digits and the position of the decimal point: the
/// value is 0.d1d2d3… × 10^scale. `digits` has no leading zeros and is empty
/// for zero; it may carry trailing zeros (a decimal's 1.50 keeps "150").
struct NumberBuffer {
    std::string digits;
    int scale = 0;
    bool negative = false;
    NumberKind kind = NumberKind::Integer;
};

/// Formats a number buffer with a standard ("N4", "F", "E2", "G", "P", "C") or
/// custom ("#,##0.00") numeric format under the invariant culture, as the
/// runtime formats an integer or a decimal with those digits. "D" and "X"
/// need the integer itself and are refused here, as "R" is; FormatException
/// is thrown for them and for an unknown standard specifier.
[[nodiscard]] std::string FormatNumberBuffer(NumberBuffer number, std::string_view format);

/// Reads "[-]digits[.digits]" (the round-trip text of a decimal) into a
/// buffer of kind Decimal, keeping trailing zeros and the scale of the text.
/// Throws std::invalid_argument for another shape.
[[nodiscard]] NumberBuffer DecimalTextToNumberBuffer(std::string_view text);

}  // namespace plat
