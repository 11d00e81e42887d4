#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

/// How a rounding operation treats the digits it discards.
enum class MidpointRounding : std::uint8_t {
  ToEven,              ///< To the nearest value; a midpoint goes to the even neighbour.
  AwayFromZero,        ///< To the nearest value; a midpoint goes away from zero.
  ToZero,              ///< Towards zero (truncation).
  ToNegativeInfinity,  ///< Towards negative infinity (floor).
  ToPositiveInfinity,  ///< Towards positive infinity (ceiling).
};

/// An exact decimal number: sign × coefficient / 10^scale, with a 96-bit
/// unsigned coefficient and a scale of 0 to 28.
///
/// Arithmetic, rounding, conversions and text follow the 96-bit decimal of
/// the .NET runtime exactly:
/// - trailing zeros are part of the value's representation (1.50 keeps scale 2
///   and prints "1.50"), but equality, ordering and hashing are by numeric
///   value (1.5 == 1.50, same hash; -0 == 0);
/// - + and - keep the larger scale; * adds the scales; both round half to even
///   when the exact result needs more than 28 decimals or 96 bits;
/// - / gives the exact quotient when it fits, else as many digits as fit
///   (28 or 29 significant) rounded half to even;
/// - results beyond ±79228162514264337593543950335 throw OverflowException,
///   division by zero throws DivideByZeroException.
class Decimal {
public:
  /// The largest scale (number of decimals) a value can have.
  static constexpr int kMaxScale = 28;

  static const Decimal Zero;      ///< 0
  static const Decimal One;       ///< 1
  static const Decimal MinusOne;  ///< -1
  static const Decimal MaxValue;  ///< 79228162514264337593543950335
  static const Decimal MinValue;  ///< -79228162514264337593543950335

  /// Zero (scale 0, positive).
  constexpr Decimal() noexcept = default;

  /// Exact conversion from any integer type of up to 64 bits (scale 0).
  template <std::integral T>
    requires(!std::same_as<T, bool> && sizeof(T) <= 8)
  constexpr Decimal(T value) noexcept {  // NOLINT(google-explicit-constructor): exact, as in the runtime
    if constexpr (std::is_signed_v<T>) {
      if (value < 0) {
        lo64_ = static_cast<std::uint64_t>(0) - static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
        flags_ = kSignMask;
        return;
      }
    }
    lo64_ = static_cast<std::uint64_t>(value);
  }

  /// The double rounded to 15 significant digits, trailing zeros removed
  /// (as the runtime's explicit conversion). Throws OverflowException for NaN,
  /// infinities and magnitudes of 2^96 and more (after rounding); magnitudes
  /// below 1e-28 (after rounding to 28 decimals) give 0.
  explicit Decimal(double value);

  /// The float rounded to 7 significant digits; otherwise as Decimal(double).
  explicit Decimal(float value);

  /// The value (-1)^isNegative × (hi·2^64 + mid·2^32 + lo) / 10^scale.
  /// Throws ArgumentOutOfRangeException when scale > 28.
  Decimal(std::int32_t lo, std::int32_t mid, std::int32_t hi, bool isNegative, std::uint8_t scale);

  /// The value stored by GetBits(): {lo, mid, hi, flags} with the scale in bits
  /// 16-23 of flags and the sign in bit 31. Throws ArgumentException when any
  /// other flag bit is set or the scale exceeds 28.
  [[nodiscard]] static Decimal FromBits(const std::array<std::int32_t, 4>& bits);

  /// {lo, mid, hi, flags}: the three 32-bit words of the coefficient, low first,
  /// then the flags word (scale in bits 16-23, sign in bit 31).
  [[nodiscard]] std::array<std::int32_t, 4> GetBits() const noexcept;

  /// Bits 0..31, 32..63 and 64..95 of the coefficient.
  [[nodiscard]] constexpr std::uint32_t Lo() const noexcept { return static_cast<std::uint32_t>(lo64_); }
  [[nodiscard]] constexpr std::uint32_t Mid() const noexcept { return static_cast<std::uint32_t>(lo64_ >> 32); }
  [[nodiscard]] constexpr std::uint32_t Hi() const noexcept { return hi_; }
  /// The low 64 bits of the coefficient.
  [[nodiscard]] constexpr std::uint64_t Low64() const noexcept { return lo64_; }
  /// The flags word: scale in bits 16-23, sign in bit 31.
  [[nodiscard]] constexpr std::uint32_t Flags() const noexcept { return flags_; }

  /// Number of decimals, 0 to 28 (trailing zeros count: 1.50 has scale 2).
  [[nodiscard]] constexpr int Scale() const noexcept { return static_cast<int>((flags_ >> kScaleShift) & 0xFFu); }
  /// The sign bit; true for negative zero as well.
  [[nodiscard]] constexpr bool IsNegative() const noexcept { return (flags_ & kSignMask) != 0; }
  /// True when the coefficient is zero (whatever the sign and scale).
  [[nodiscard]] constexpr bool IsZero() const noexcept { return lo64_ == 0 && hi_ == 0; }
  /// -1, 0 or 1.
  [[nodiscard]] constexpr int Sign() const noexcept { return IsZero() ? 0 : (IsNegative() ? -1 : 1); }

  /// The runtime's invariant text: all digits of the coefficient, a "." placed
  /// by the scale (with a leading "0" when there is no integer digit), a leading
  /// "-" for negative non-zero values; no exponent, no group separators.
  /// Examples: "123", "-1.50", "0.0050", "0" (also for negative zero), "0.00".
  [[nodiscard]] std::string ToString() const;
  /// The decimal digits of the coefficient without leading zeros ("0" for zero);
  /// ToString() is these digits with the point inserted Scale() digits from the
  /// right (left-padded with zeros) and the sign.
  [[nodiscard]] std::string CoefficientDigits() const;

  /// Parses with the runtime's decimal.Parse rules (NumberStyles::Number,
  /// invariant culture). Throws FormatException or OverflowException.
  [[nodiscard]] static Decimal Parse(std::string_view text);
  /// As Parse, but gives nullopt instead of throwing.
  [[nodiscard]] static std::optional<Decimal> TryParse(std::string_view text);

  /// Truncates towards zero; throws OverflowException outside the target range.
  [[nodiscard]] std::int32_t ToInt32() const;
  [[nodiscard]] std::uint32_t ToUInt32() const;
  [[nodiscard]] std::int64_t ToInt64() const;
  [[nodiscard]] std::uint64_t ToUInt64() const;
  /// The runtime's conversion: (double)coefficient / 10^scale computed in
  /// double arithmetic (the nearest double for all but very long coefficients).
  [[nodiscard]] double ToDouble() const noexcept;
  /// (float)ToDouble(), as the runtime converts.
  [[nodiscard]] float ToSingle() const noexcept;

  /// Rounds to `decimals` places (0..28, else ArgumentOutOfRangeException) with
  /// the given mode; a value with at most `decimals` places is returned as is
  /// (its scale is kept), otherwise the result has scale `decimals`.
  [[nodiscard]] static Decimal Round(Decimal d, int decimals, MidpointRounding mode);
  [[nodiscard]] static Decimal Round(Decimal d, int decimals) { return Round(d, decimals, MidpointRounding::ToEven); }
  [[nodiscard]] static Decimal Round(Decimal d, MidpointRounding mode) { return Round(d, 0, mode); }
  [[nodiscard]] static Decimal Round(Decimal d) { return Round(d, 0, MidpointRounding::ToEven); }
  /// Largest integer ≤ d (scale 0).
  [[nodiscard]] static Decimal Floor(Decimal d) { return Round(d, 0, MidpointRounding::ToNegativeInfinity); }
  /// Smallest integer ≥ d (scale 0).
  [[nodiscard]] static Decimal Ceiling(Decimal d) { return Round(d, 0, MidpointRounding::ToPositiveInfinity); }
  /// The integer part (scale 0), sign kept.
  [[nodiscard]] static Decimal Truncate(Decimal d) { return Round(d, 0, MidpointRounding::ToZero); }
  /// d with the sign flipped (scale kept).
  [[nodiscard]] static constexpr Decimal Negate(Decimal d) noexcept { return -d; }
  /// d without sign (scale kept).
  [[nodiscard]] static constexpr Decimal Abs(Decimal d) noexcept {
    d.flags_ &= ~kSignMask;
    return d;
  }

  [[nodiscard]] constexpr Decimal operator-() const noexcept {
    Decimal r = *this;
    r.flags_ ^= kSignMask;
    return r;
  }
  [[nodiscard]] constexpr Decimal operator+() const noexcept { return *this; }

  [[nodiscard]] friend Decimal operator+(Decimal a, Decimal b) {
    // Fast path: same sign and scale, 64-bit coefficients, no carry.
    std::uint64_t sum = 0;
    if (a.flags_ == b.flags_ && (a.hi_ | b.hi_) == 0 && !__builtin_add_overflow(a.lo64_, b.lo64_, &sum))
      return Decimal(sum, 0, a.flags_, 0);
    return AddSub(a, b, false);
  }
  [[nodiscard]] friend Decimal operator-(Decimal a, Decimal b) {
    // Fast path: same sign and scale, 64-bit coefficients; the larger magnitude gives the sign.
    if (a.flags_ == b.flags_ && (a.hi_ | b.hi_) == 0) {
      return a.lo64_ >= b.lo64_ ? Decimal(a.lo64_ - b.lo64_, 0, a.flags_, 0)
                                : Decimal(b.lo64_ - a.lo64_, 0, a.flags_ ^ kSignMask, 0);
    }
    return AddSub(a, b, true);
  }
  [[nodiscard]] friend Decimal operator*(Decimal a, Decimal b) { return Multiply(a, b); }
  /// Throws DivideByZeroException when b is zero.
  [[nodiscard]] friend Decimal operator/(Decimal a, Decimal b) { return Divide(a, b); }
  /// a - b × truncate(a / b), exact, with a's sign and the larger scale.
  /// Throws DivideByZeroException when b is zero.
  [[nodiscard]] friend Decimal operator%(Decimal a, Decimal b) { return Remainder(a, b); }
  Decimal& operator+=(Decimal b) { return *this = *this + b; }
  Decimal& operator-=(Decimal b) { return *this = *this - b; }
  Decimal& operator*=(Decimal b) { return *this = *this * b; }
  Decimal& operator/=(Decimal b) { return *this = *this / b; }
  Decimal& operator%=(Decimal b) { return *this = *this % b; }
  Decimal& operator++() { return *this += One; }
  Decimal& operator--() { return *this -= One; }

  /// Numeric comparison: scale and the sign of zero do not matter.
  [[nodiscard]] friend bool operator==(Decimal a, Decimal b) noexcept { return Compare(a, b) == 0; }
  [[nodiscard]] friend std::weak_ordering operator<=>(Decimal a, Decimal b) noexcept {
    const int c = Compare(a, b);
    return c < 0 ? std::weak_ordering::less : (c > 0 ? std::weak_ordering::greater : std::weak_ordering::equivalent);
  }
  /// -1, 0 or 1 as a is less than, equal to or greater than b.
  [[nodiscard]] static int Compare(Decimal a, Decimal b) noexcept;

  /// Hash by numeric value: equal values (1.5, 1.50, -0, 0.000) hash alike.
  [[nodiscard]] std::size_t Hash() const noexcept;

  [[nodiscard]] static Decimal Add(Decimal a, Decimal b) { return a + b; }
  [[nodiscard]] static Decimal Subtract(Decimal a, Decimal b) { return a - b; }
  [[nodiscard]] static Decimal Multiply(Decimal a, Decimal b);
  [[nodiscard]] static Decimal Divide(Decimal a, Decimal b);
  [[nodiscard]] static Decimal Remainder(Decimal a, Decimal b);

private:
  static constexpr std::uint32_t kSignMask = 0x8000'0000u;
  static constexpr int kScaleShift = 16;

  constexpr Decimal(std::uint64_t lo64, std::uint32_t hi, std::uint32_t flags, int /*raw*/) noexcept
      : lo64_(lo64), hi_(hi), flags_(flags) {}

  static Decimal AddSub(Decimal a, Decimal b, bool subtract);
  friend struct DecimalAccess;

  std::uint64_t lo64_ = 0;  // coefficient bits 0..63
  std::uint32_t hi_ = 0;    // coefficient bits 64..95
  std::uint32_t flags_ = 0; // scale << 16 | sign << 31
};

inline constexpr Decimal Decimal::Zero{};
inline constexpr Decimal Decimal::One{1};
inline constexpr Decimal Decimal::MinusOne{-1};
inline constexpr Decimal Decimal::MaxValue{~std::uint64_t{0}, ~std::uint32_t{0}, 0u, 0};
inline constexpr Decimal Decimal::MinValue{~std::uint64_t{0}, ~std::uint32_t{0}, 0x8000'0000u, 0};

}  // namespace plat

template <>
struct std::hash<plat::Decimal> {
  [[nodiscard]] std::size_t operator()(const plat::Decimal& d) const noexcept { return d.Hash(); }
};
