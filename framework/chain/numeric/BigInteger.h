#pragma once
// BigInteger: an arbitrary-precision signed integer as the chain client hands it across
// its public interface (balances in smallest units, gas, gas prices, nonces, token ids).
// It is a light value: the arithmetic lives in the chain's implementation files
// (numeric/BigIntegerMath.h, over Boost.Multiprecision), so this header stays cheap.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace kiv {

class BigInteger {
 public:
  /// Zero.
  BigInteger() = default;
  BigInteger(std::int64_t value);  // NOLINT(google-explicit-constructor): exact, as integers widen
  BigInteger(int value) : BigInteger(static_cast<std::int64_t>(value)) {}  // NOLINT(google-explicit-constructor)
  BigInteger(std::uint32_t value) : BigInteger(static_cast<std::int64_t>(value)) {}  // NOLINT(google-explicit-constructor)

  /// Decimal digits with an optional leading "-"; throws std::invalid_argument otherwise.
  [[nodiscard]] static BigInteger Parse(std::string_view decimal);
  /// "0x"-prefixed (or bare) hexadecimal digits of a non-negative value; throws
  /// std::invalid_argument for an empty or malformed text.
  [[nodiscard]] static BigInteger FromHex(std::string_view hex);

  /// Decimal text ("-1", "0", "1500000").
  [[nodiscard]] const std::string& ToString() const noexcept { return decimal_; }
  /// Quantity form of a non-negative value: "0x" and lower-case digits without leading
  /// zeros ("0x0" for zero); throws std::domain_error for a negative value.
  [[nodiscard]] std::string ToHex() const;
  [[nodiscard]] bool IsNegative() const noexcept { return !decimal_.empty() && decimal_[0] == '-'; }
  [[nodiscard]] bool IsZero() const noexcept { return decimal_ == "0"; }

  friend bool operator==(const BigInteger&, const BigInteger&) = default;
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept;

 private:
  std::string decimal_ = "0";  // canonical: no leading zeros, no "-0"
};

}  // namespace kiv
