#pragma once
// TypeConverter: the conversions between the type a value object keeps and the type the
// server exchanges, each named source + "_to_" + target ("nullable_" for the optional
// form, "ReHash" for a signed 64-bit name hash). All parsing and formatting uses the
// invariant culture. Parsers throw plat::FormatException for text of the wrong form and
// plat::OverflowException for a value out of the target's range; the optional parsers
// never give "absent" (an empty text fails like the plain parsers).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/numeric/Decimal.h"

namespace kiv {

class TypeConverter {
 public:
  /// Decimal digits, no sign, no separators.
  [[nodiscard]] static std::string ulong_to_string(std::uint64_t value);
  /// Optional white space, an optional sign, decimal digits, optional white space.
  [[nodiscard]] static std::uint64_t string_to_ulong(std::string_view text);
  [[nodiscard]] static std::string nullable_ulong_to_string(std::optional<std::uint64_t> value);
  [[nodiscard]] static std::optional<std::uint64_t> string_to_nullable_ulong(std::string_view text);

  [[nodiscard]] static std::string int_to_string(std::int32_t value);
  [[nodiscard]] static std::int32_t string_to_int(std::string_view text);
  [[nodiscard]] static std::string nullable_int_to_string(std::optional<std::int32_t> value);
  [[nodiscard]] static std::optional<std::int32_t> string_to_nullable_int(std::string_view text);

  /// The shortest text that reads back as the same float.
  [[nodiscard]] static std::string float_to_string(float value);
  /// Optional white space and sign, digits with group separators, fraction, exponent,
  /// "Infinity", "-Infinity", "NaN".
  [[nodiscard]] static float string_to_float(std::string_view text);
  [[nodiscard]] static std::string nullable_float_to_string(std::optional<float> value);
  [[nodiscard]] static std::optional<float> string_to_nullable_float(std::string_view text);

  /// "." as decimal point, no group separators, every digit of the scale kept (1.50).
  [[nodiscard]] static std::string decimal_to_string(const plat::Decimal& value);
  /// Leading or trailing sign, group separators, fraction; no exponent.
  [[nodiscard]] static plat::Decimal string_to_decimal(std::string_view text);

  /// The same 64 bits, read unsigned / signed.
  [[nodiscard]] static constexpr std::uint64_t ReHash_to_ulong(std::int64_t value) noexcept {
    return static_cast<std::uint64_t>(value);
  }
  [[nodiscard]] static constexpr std::int64_t ulong_to_ReHash(std::uint64_t value) noexcept {
    return static_cast<std::int64_t>(value);
  }
};

}  // namespace kiv
