#include "platform/numeric/Decimal.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <boost/multiprecision/cpp_int.hpp>

#include "platform/numeric/Exceptions.h"
#include "platform/numeric/NumberParse.h"

namespace plat {

namespace {

__extension__ typedef unsigned __int128 u128;
using Big = boost::multiprecision::uint256_t;

constexpr u128 kMax96 = (u128{1} << 96) - 1;
constexpr u128 kPow10_19 = 10'000'000'000'000'000'000ull;

constexpr std::array<u128, 39> MakePowersOf10() {
  std::array<u128, 39> p{};
  p[0] = 1;
  for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
  return p;
}
constexpr std::array<u128, 39> kPow10 = MakePowersOf10();

/// kMaxBeforeScaling[k]: the largest coefficient that can be multiplied by 10^k within 96 bits.
constexpr std::array<u128, 20> MakeMaxBeforeScaling() {
  std::array<u128, 20> m{};
  for (std::size_t k = 0; k < m.size(); ++k) m[k] = kMax96 / kPow10[k];
  return m;
}
constexpr std::array<u128, 20> kMaxBeforeScaling = MakeMaxBeforeScaling();

constexpr std::array<double, 29> kDoublePow10 = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14,
    1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28};

Big ToBig(u128 v) {
  Big b = static_cast<std::uint64_t>(v >> 64);
  b <<= 64;
  b |= static_cast<std::uint64_t>(v);
  return b;
}

u128 FromBig(const Big& b) {
  const auto lo = static_cast<std::uint64_t>(b & Big{~std::uint64_t{0}});
  const auto hi = static_cast<std::uint64_t>((b >> 64) & Big{~std::uint64_t{0}});
  return (u128{hi} << 64) | lo;
}

Big BigPow10(int n) {
  Big r = 1;
  while (n >= 38) {
    r *= ToBig(kPow10[38]);
    n -= 38;
  }
  return r * ToBig(kPow10[static_cast<std::size_t>(n)]);
}

/// Magnitude and scale of an exact result already inside the decimal range.
struct Scaled {
  u128 coefficient;
  int scale;
};

/// Brings the exact magnitude `n` at scale `scale` (which may exceed 28) into
/// the decimal range: the fewest decimals dropped so that the coefficient fits
/// in 96 bits and the scale is at most 28, one rounding half to even over all
/// dropped digits. Throws OverflowException when even scale 0 does not fit.
Scaled Reduce(u128 n, int scale) {
  int k = std::max(0, scale - Decimal::kMaxScale);
  while (true) {
    if (scale - k < 0) throw OverflowException("Value was either too large or too small for a Decimal.");
    if (k > 38) return {0, scale - k};
    const u128 p = kPow10[static_cast<std::size_t>(k)];
    u128 q = n / p;
    if (q > kMax96) {
      ++k;
      continue;
    }
    if (k > 0) {
      const u128 r = n % p;
      const u128 half = p / 2;
      if (r > half || (r == half && (q & 1) != 0)) ++q;
      if (q > kMax96) {
        ++k;
        continue;
      }
    }
    return {q, scale - k};
  }
}

/// Reduce for magnitudes wider than 128 bits.
Scaled ReduceBig(const Big& n, int scale) {
  const unsigned width = n == 0 ? 0 : static_cast<unsigned>(boost::multiprecision::msb(n)) + 1;
  if (width <= 128) return Reduce(FromBig(n), scale);
  // A lower bound for the digits to drop: n >= 2^(width-1), so dividing by any
  // 10^k <= 2^(width-1-96) leaves at least 2^96.
  int k = std::max(scale - Decimal::kMaxScale, static_cast<int>((width - 1 - 96) * 30102u / 100000u));
  k = std::max(k, 0);
  const Big max96 = ToBig(kMax96);
  while (true) {
    if (scale - k < 0) throw OverflowException("Value was either too large or too small for a Decimal.");
    const Big p = BigPow10(k);
    Big q = n / p;
    if (q > max96) {
      ++k;
      continue;
    }
    if (k > 0) {
      const Big r = n % p;
      const Big half = p / 2;
      if (r > half || (r == half && (q & 1) != 0)) ++q;
      if (q > max96) {
        ++k;
        continue;
      }
    }
    return {FromBig(q), scale - k};
  }
}

/// q = n / d with remainder `rem`; requires n < d × 2^64 (the quotient fits 64 bits).
std::uint64_t DivideBy64(u128 n, std::uint64_t d, std::uint64_t& rem) noexcept {
#if defined(__x86_64__)
  std::uint64_t q;
  std::uint64_t r;
  __asm__("divq %[d]"
          : "=a"(q), "=d"(r)
          : [d] "rm"(d), "a"(static_cast<std::uint64_t>(n)), "d"(static_cast<std::uint64_t>(n >> 64)));
  rem = r;
  return q;
#else
  const auto q = static_cast<std::uint64_t>(n / d);
  rem = static_cast<std::uint64_t>(n - u128{q} * d);
  return q;
#endif
}

/// q = n / d and r = n % d with one division.
void DivMod(u128 n, u128 d, u128& q, u128& r) noexcept {
  if ((d >> 64) == 0 && (n >> 64) < d) {
    std::uint64_t rem;
    q = DivideBy64(n, static_cast<std::uint64_t>(d), rem);
    r = rem;
    return;
  }
  q = n / d;
  r = n - q * d;
}

/// Writes the decimal digits of v (no leading zeros, "0" for 0) ending at `end`;
/// returns the first written position.
char* WriteDigits(u128 v, char* end) {
  char* p = end;
  auto writeChunk = [&p](std::uint64_t chunk) {
    do {
      *--p = static_cast<char>('0' + chunk % 10);
      chunk /= 10;
    } while (chunk != 0);
  };
  if (v >> 64 == 0) {
    writeChunk(static_cast<std::uint64_t>(v));
    return p;
  }
  // Up to 29 digits: a high part below 10^10 and a low part of exactly 19 digits.
  const auto high = static_cast<std::uint64_t>(v / kPow10_19);
  auto low = static_cast<std::uint64_t>(v % kPow10_19);
  for (int i = 0; i < 19; ++i) {
    *--p = static_cast<char>('0' + low % 10);
    low /= 10;
  }
  writeChunk(high);
  return p;
}

}  // namespace

/// Internal access to the representation for the arithmetic and the parser.
struct DecimalAccess {
  static u128 Coefficient(Decimal d) noexcept { return (u128{d.hi_} << 64) | d.lo64_; }
  static Decimal Make(u128 coefficient, int scale, bool negative) noexcept {
    return Decimal(static_cast<std::uint64_t>(coefficient), static_cast<std::uint32_t>(coefficient >> 64),
                   (static_cast<std::uint32_t>(scale) << Decimal::kScaleShift) | (negative ? Decimal::kSignMask : 0u),
                   0);
  }
};

namespace {
u128 Coef(Decimal d) noexcept { return DecimalAccess::Coefficient(d); }
Decimal Make(u128 c, int scale, bool negative) noexcept { return DecimalAccess::Make(c, scale, negative); }
Decimal Make(Scaled s, bool negative) noexcept { return DecimalAccess::Make(s.coefficient, s.scale, negative); }
}  // namespace

Decimal::Decimal(std::int32_t lo, std::int32_t mid, std::int32_t hi, bool isNegative, std::uint8_t scale) {
  if (scale > kMaxScale) throw ArgumentOutOfRangeException("Decimal's scale value must be between 0 and 28, inclusive.");
  lo64_ = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(mid)) << 32) | static_cast<std::uint32_t>(lo);
  hi_ = static_cast<std::uint32_t>(hi);
  flags_ = (static_cast<std::uint32_t>(scale) << kScaleShift) | (isNegative ? kSignMask : 0u);
}

Decimal Decimal::FromBits(const std::array<std::int32_t, 4>& bits) {
  const auto flags = static_cast<std::uint32_t>(bits[3]);
  if ((flags & ~(kSignMask | 0x00FF'0000u)) != 0 || ((flags >> kScaleShift) & 0xFFu) > kMaxScale)
    throw ArgumentException("Decimal bits are not a valid decimal value.");
  return Decimal((static_cast<std::uint64_t>(static_cast<std::uint32_t>(bits[1])) << 32) |
                     static_cast<std::uint32_t>(bits[0]),
                 static_cast<std::uint32_t>(bits[2]), flags, 0);
}

std::array<std::int32_t, 4> Decimal::GetBits() const noexcept {
  return {static_cast<std::int32_t>(Lo()), static_cast<std::int32_t>(Mid()), static_cast<std::int32_t>(hi_),
          static_cast<std::int32_t>(flags_)};
}

// ---------------------------------------------------------------- arithmetic

Decimal Decimal::AddSub(Decimal a, Decimal b, bool subtract) {
  const bool negA = a.IsNegative();
  const bool negB = b.IsNegative() != subtract;
  const int sa = a.Scale();
  const int sb = b.Scale();
  u128 ca = Coef(a);
  u128 cb = Coef(b);
  const int scale = std::max(sa, sb);
  if (sa != sb) {
    u128& lower = sa < sb ? ca : cb;
    const int diff = std::abs(sa - sb);
    u128 scaled = 0;
    if (diff > 9 && (__builtin_mul_overflow(lower, kPow10[static_cast<std::size_t>(diff)], &scaled) ||
                     (scaled >> 127) != 0)) {
      // The aligned operand needs more than 127 bits: exact sum in 256 bits.
      Big x = ToBig(sa < sb ? ca : cb) * ToBig(kPow10[static_cast<std::size_t>(diff)]);
      const Big y = ToBig(sa < sb ? cb : ca);
      const bool negX = sa < sb ? negA : negB;
      const bool negY = sa < sb ? negB : negA;
      if (negX == negY) return Make(ReduceBig(x + y, scale), negX);
      // |x| > 2^127 > |y|: the aligned operand decides the sign.
      return Make(ReduceBig(x - y, scale), negX);
    }
    lower = lower * kPow10[static_cast<std::size_t>(diff)];  // fits: checked above or diff <= 9
  }
  u128 sum;
  bool negative;
  if (negA == negB) {
    sum = ca + cb;
    negative = negA;
  } else if (ca >= cb) {
    sum = ca - cb;
    negative = negA;
  } else {
    sum = cb - ca;
    negative = negB;
  }
  if (sum > kMax96) return Make(Reduce(sum, scale), negative);
  return Make(sum, scale, negative);
}

Decimal Decimal::Multiply(Decimal a, Decimal b) {
  const bool negative = a.IsNegative() != b.IsNegative();
  const int scale = a.Scale() + b.Scale();
  if (a.hi_ == 0 && b.hi_ == 0) {
    const u128 product = u128{a.lo64_} * b.lo64_;
    if (scale <= kMaxScale && product <= kMax96) return Make(product, scale, negative);
    // Two 32-bit coefficients whose scales add up beyond 28 + 19: the product
    // (below 2^64) rounds to nothing, and the runtime returns a plain zero.
    if ((a.lo64_ >> 32) == 0 && (b.lo64_ >> 32) == 0 && scale > kMaxScale + 19) return Zero;
    return Make(Reduce(product, scale), negative);
  }
  const Big product = ToBig(Coef(a)) * ToBig(Coef(b));
  return Make(ReduceBig(product, scale), negative);
}

Decimal Decimal::Divide(Decimal a, Decimal b) {
  if (b.IsZero()) throw DivideByZeroException();
  const bool negative = a.IsNegative() != b.IsNegative();
  int scale = a.Scale() - b.Scale();
  u128 divisor = Coef(b);
  u128 q;
  u128 r;
  if (scale < 0) {
    // The quotient must be scaled up to scale 0 first; it must then fit.
    u128 n;
    if (!__builtin_mul_overflow(Coef(a), kPow10[static_cast<std::size_t>(-scale)], &n)) {
      DivMod(n, divisor, q, r);
    } else {
      const Big nb = ToBig(Coef(a)) * ToBig(kPow10[static_cast<std::size_t>(-scale)]);
      const Big qb = nb / ToBig(divisor);
      if (qb > ToBig(kMax96)) throw OverflowException("Value was either too large or too small for a Decimal.");
      q = FromBig(qb);
      r = FromBig(nb % ToBig(divisor));
    }
    if (q > kMax96) throw OverflowException("Value was either too large or too small for a Decimal.");
    scale = 0;
  } else {
    DivMod(Coef(a), divisor, q, r);
  }
  if (r == 0) return Make(q, scale, negative);

  // Not exact at the natural scale: add quotient digits, as many at a time as
  // the remainder can be scaled without overflow (19 for a 64-bit divisor,
  // else 9), while the quotient fits in 96 bits and the scale stays within 28.
  const int natural = scale;
  const int chunk = (divisor >> 64) == 0 ? 19 : 9;
  while (r != 0 && scale < kMaxScale) {
    int k = std::min(chunk, kMaxScale - scale);
    while (k > 0 && q > kMaxBeforeScaling[static_cast<std::size_t>(k)]) --k;
    if (k == 0) break;
    const u128 p = kPow10[static_cast<std::size_t>(k)];
    u128 digits;
    DivMod(r * p, divisor, digits, r);  // r < divisor: r * p < divisor * 2^64 and < 2^128
    const u128 next = q * p + digits;
    scale += k;
    if (next > kMax96) {
      // The last digit does not fit: drop it and fold it into the remainder,
      // which is then measured against 10 × divisor.
      r = (next % 10) * divisor + r;
      divisor *= 10;
      q = next / 10;
      --scale;
      break;
    }
    q = next;
  }
  if (r == 0) {
    // Exact after scaling: drop the zeros the scaling added.
    while (scale > natural && q % 10 == 0) {
      q /= 10;
      --scale;
    }
    return Make(q, scale, negative);
  }
  const u128 twice = r * 2;
  if (twice > divisor || (twice == divisor && (q & 1) != 0)) {
    ++q;
    if (q > kMax96) {
      if (scale == 0) throw OverflowException("Value was either too large or too small for a Decimal.");
      q = kMax96 / 10 + 1;  // 2^96 / 10 rounded to nearest
      --scale;
    }
  }
  return Make(q, scale, negative);
}

Decimal Decimal::Remainder(Decimal a, Decimal b) {
  if (b.IsZero()) throw DivideByZeroException();
  const int sa = a.Scale();
  const int sb = b.Scale();
  const int scale = std::max(sa, sb);
  u128 x = Coef(a);
  u128 y = Coef(b);
  const auto p = kPow10[static_cast<std::size_t>(std::abs(sa - sb))];
  u128& lower = sa < sb ? x : y;
  u128 scaled;
  if (!__builtin_mul_overflow(lower, p, &scaled)) {
    lower = scaled;
    return Make(x % y, scale, a.IsNegative());
  }
  Big bx = ToBig(x);
  Big by = ToBig(y);
  (sa < sb ? bx : by) *= ToBig(p);
  return Make(FromBig(bx % by), scale, a.IsNegative());
}

int Decimal::Compare(Decimal a, Decimal b) noexcept {
  const int signA = a.Sign();
  const int signB = b.Sign();
  if (signA != signB) return signA < signB ? -1 : 1;
  if (signA == 0) return 0;
  const int sa = a.Scale();
  const int sb = b.Scale();
  u128 ca = Coef(a);
  u128 cb = Coef(b);
  int magnitude;
  if (sa == sb) {
    magnitude = ca < cb ? -1 : (ca > cb ? 1 : 0);
  } else {
    u128& lower = sa < sb ? ca : cb;
    u128 scaled;
    if (__builtin_mul_overflow(lower, kPow10[static_cast<std::size_t>(std::abs(sa - sb))], &scaled)) {
      magnitude = sa < sb ? 1 : -1;  // the aligned operand exceeds 128 bits, the other has 96
    } else {
      lower = scaled;
      magnitude = ca < cb ? -1 : (ca > cb ? 1 : 0);
    }
  }
  return signA < 0 ? -magnitude : magnitude;
}

std::size_t Decimal::Hash() const noexcept {
  if (IsZero()) return 0;
  u128 c = Coef(*this);
  int scale = Scale();
  while (scale > 0 && c % 10 == 0) {
    c /= 10;
    --scale;
  }
  // splitmix64 finaliser over the normalised words.
  auto mix = [](std::uint64_t x) {
    x += 0x9E37'79B9'7F4A'7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D0'49BB'1331'11EBull;
    return x ^ (x >> 31);
  };
  const std::uint64_t top = (static_cast<std::uint64_t>(c >> 64) << 8) | static_cast<std::uint64_t>(scale) |
                            (IsNegative() ? 0x8000'0000'0000'0000ull : 0);
  return static_cast<std::size_t>(mix(static_cast<std::uint64_t>(c) ^ mix(top)));
}

// ------------------------------------------------------------------ rounding

Decimal Decimal::Round(Decimal d, int decimals, MidpointRounding mode) {
  if (decimals < 0 || decimals > kMaxScale)
    throw ArgumentOutOfRangeException("Rounding digits must be between 0 and 28, inclusive.");
  const int scale = d.Scale();
  if (scale <= decimals) return d;
  const u128 p = kPow10[static_cast<std::size_t>(scale - decimals)];
  const u128 c = Coef(d);
  u128 q = c / p;
  const u128 r = c % p;
  if (r != 0) {
    const u128 half = p / 2;  // p is a power of ten >= 10, so even
    bool up = false;
    switch (mode) {
      case MidpointRounding::ToEven: up = r > half || (r == half && (q & 1) != 0); break;
      case MidpointRounding::AwayFromZero: up = r >= half; break;
      case MidpointRounding::ToZero: up = false; break;
      case MidpointRounding::ToNegativeInfinity: up = d.IsNegative(); break;
      case MidpointRounding::ToPositiveInfinity: up = !d.IsNegative(); break;
    }
    if (up) ++q;  // q <= (2^96 - 1) / 10, so q + 1 fits
  }
  return Make(q, decimals, d.IsNegative());
}

// --------------------------------------------------------------- conversions

namespace {

/// Shared tail of the double and float conversions: `mantissa` scaled by
/// 10^power (power may be negative), trailing zeros removed up to `maxStrip`.
Decimal FromRoundedMantissa(std::uint64_t mantissa, int power, int maxStrip, bool negative) {
  if (mantissa == 0) return Decimal::Zero;
  if (power < 0) {
    const u128 c = u128{mantissa} * kPow10[static_cast<std::size_t>(-power)];
    if (c > kMax96) throw OverflowException("Value was either too large or too small for a Decimal.");
    return Make(c, 0, negative);
  }
  int strip = std::min(power, maxStrip);
  while (strip > 0 && mantissa % 10 == 0) {
    mantissa /= 10;
    --power;
    --strip;
  }
  return Make(mantissa, power, negative);
}

/// Scales `magnitude` by a power of ten (in double arithmetic, as the runtime
/// does) so that it has `digits` integer digits, estimating the power from the
/// binary exponent `exp` (value < 2^exp); then rounds to an integer, half to even.
std::uint64_t ScaleToDigits(double magnitude, int exp, int digits, int& power) {
  const double upper = kDoublePow10[static_cast<std::size_t>(digits)];
  power = (digits - 1) - ((exp * 19728) >> 16);  // 19728 / 2^16 ≈ log10(2)
  if (power >= 0) {
    power = std::min(power, Decimal::kMaxScale);
    magnitude *= kDoublePow10[static_cast<std::size_t>(power)];
  } else if (power != -1 || magnitude >= upper) {
    magnitude /= kDoublePow10[static_cast<std::size_t>(-power)];
  } else {
    power = 0;
  }
  if (magnitude < upper / 10 && power < Decimal::kMaxScale) {
    magnitude *= 10;
    ++power;
  }
  return static_cast<std::uint64_t>(std::nearbyint(magnitude));
}

}  // namespace

Decimal::Decimal(double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int exp = static_cast<int>((bits >> 52) & 0x7FF) - 1022;
  if (exp < -94) return;  // below half of 10^-28 (and zero): plain zero
  if (exp > 96) throw OverflowException("Value was either too large or too small for a Decimal.");
  int power = 0;
  const std::uint64_t mantissa = ScaleToDigits(std::fabs(value), exp, 15, power);
  *this = FromRoundedMantissa(mantissa, power, 14, std::signbit(value));
}

Decimal::Decimal(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  const int exp = static_cast<int>((bits >> 23) & 0xFF) - 126;
  if (exp < -94) return;
  if (exp > 96) throw OverflowException("Value was either too large or too small for a Decimal.");
  int power = 0;
  const std::uint64_t mantissa = ScaleToDigits(std::fabs(static_cast<double>(value)), exp, 7, power);
  *this = FromRoundedMantissa(mantissa, power, 6, std::signbit(value));
}

namespace {
/// The integer part of d's magnitude.
u128 IntegerMagnitude(Decimal d) { return Coef(d) / kPow10[static_cast<std::size_t>(d.Scale())]; }
[[noreturn]] void ThrowIntegerOverflow(const char* type) {
  throw OverflowException(std::string("Value was either too large or too small for ") + type + ".");
}
}  // namespace

std::int32_t Decimal::ToInt32() const {
  const u128 m = IntegerMagnitude(*this);
  if (IsNegative() ? m > u128{1} << 31 : m > 0x7FFF'FFFFu) ThrowIntegerOverflow("an Int32");
  return IsNegative() ? static_cast<std::int32_t>(-static_cast<std::int64_t>(m)) : static_cast<std::int32_t>(m);
}

std::uint32_t Decimal::ToUInt32() const {
  const u128 m = IntegerMagnitude(*this);
  if (m > 0xFFFF'FFFFu || (IsNegative() && m != 0)) ThrowIntegerOverflow("a UInt32");
  return static_cast<std::uint32_t>(m);
}

std::int64_t Decimal::ToInt64() const {
  const u128 m = IntegerMagnitude(*this);
  if (IsNegative() ? m > u128{1} << 63 : m > 0x7FFF'FFFF'FFFF'FFFFull) ThrowIntegerOverflow("an Int64");
  return IsNegative() ? static_cast<std::int64_t>(std::uint64_t{0} - static_cast<std::uint64_t>(m))
                      : static_cast<std::int64_t>(m);
}

std::uint64_t Decimal::ToUInt64() const {
  const u128 m = IntegerMagnitude(*this);
  if (m >> 64 != 0 || (IsNegative() && m != 0)) ThrowIntegerOverflow("a UInt64");
  return static_cast<std::uint64_t>(m);
}

double Decimal::ToDouble() const noexcept {
  constexpr double kTwoTo64 = 18446744073709551616.0;
  const double magnitude = (static_cast<double>(lo64_) + static_cast<double>(hi_) * kTwoTo64) /
                           kDoublePow10[static_cast<std::size_t>(Scale())];
  return IsNegative() ? -magnitude : magnitude;
}

float Decimal::ToSingle() const noexcept { return static_cast<float>(ToDouble()); }

// ---------------------------------------------------------------------- text

std::string Decimal::CoefficientDigits() const {
  char buffer[40];
  char* const end = buffer + sizeof buffer;
  char* begin = WriteDigits(Coef(*this), end);
  return std::string(begin, end);
}

std::string Decimal::ToString() const {
  // Sign, "0.", up to 28 leading zeros and 29 digits fit in 64 characters;
  // the text is built right to left at the end of the buffer.
  char buffer[64];
  char* const end = buffer + sizeof buffer;
  char* first = WriteDigits(Coef(*this), end);
  const int scale = Scale();
  if (scale > 0) {
    const int count = static_cast<int>(end - first);
    for (int i = count; i <= scale; ++i) *--first = '0';  // at least one integer digit
    // Move the integer digits one place left to open the point's slot.
    char* const point = end - scale;
    for (char* c = first; c < point; ++c) c[-1] = c[0];
    --first;
    point[-1] = '.';
  }
  if (IsNegative() && !IsZero()) *--first = '-';
  return std::string(first, end);
}

Decimal Decimal::Parse(std::string_view text) { return plat::Parse<Decimal>(text); }

std::optional<Decimal> Decimal::TryParse(std::string_view text) { return plat::TryParse<Decimal>(text); }

}  // namespace plat
