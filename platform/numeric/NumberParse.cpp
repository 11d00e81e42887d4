/*
 * Turns text into 32- and 64-bit integers, floating-point values and Decimal under a set of
 * NumberStyles flags. Parse and both TryParse forms go through the ParseAny overloads, which pick
 * ParseInteger, ParseFloating or ParseDecimal by the result type. Each of these checks the styles
 * first, lets Scan split the text into a NumberBuffer, then applies its own range and rounding
 * rules; hexadecimal integers take ScanHex instead. Outcomes travel back as a Status, which Parse
 * turns into exceptions and TryParse into an empty or false result. Invalid styles throw
 * ArgumentException from all of them.
 */
#include "platform/numeric/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

#include "platform/numeric/Exceptions.h"

namespace plat {

namespace {

// Wide enough to hold a 96-bit coefficient or a 20-digit integer with headroom, so range checks
// can run after the arithmetic.
__extension__ typedef unsigned __int128 u128;

constexpr u128 kNumberParseMax96 = (u128{1} << 96) - 1;
constexpr std::string_view kCurrencySymbol = "\xC2\xA4";  // U+00A4
constexpr std::uint32_t kKnownStyleBits = 0x03FF;

/// Digits kept for conversion; beyond this only "some non-zero digit" matters
/// (more than a double's 767 significant digits that can affect rounding).
constexpr std::size_t kMaxDigits = 800;

// ParseFloating returns only Ok or Format, because a magnitude too large for the type becomes an
// infinity.
enum class Status { Ok, Format, Overflow };

/// A scanned number: (-1)^negative × 0.digits × 10^scale.
struct NumberBuffer {
  // Empty when every digit read was zero; the converters test this before they look at the scale.
  std::string digits;        ///< significant digits: no leading zeros, trailing zeros kept
  // "12.5" gives digits "125" and scale 2, "0.05" gives "5" and -1, "1e3" gives "1" and 4.
  std::int64_t scale = 0;    ///< position of the decimal point relative to digits[0]
  bool negative = false;
  bool nonZeroTail = false;  ///< a non-zero digit was dropped beyond kMaxDigits
};

[[nodiscard]] constexpr bool IsWhite(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }
[[nodiscard]] constexpr bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }
[[nodiscard]] constexpr bool Has(NumberStyles styles, NumberStyles flag) noexcept { return HasFlag(styles, flag); }

/// Reads `text` as a number under `styles` (not hexadecimal), the runtime's way:
/// leading white space, sign, "(" and currency symbol in any order (no white
/// space after a sign), digits with "." and ",", exponent, then the trailing
/// counterparts; trailing NUL characters are ignored. False on a format error.
bool Scan(std::string_view text, NumberStyles styles, NumberBuffer& number) {
  const std::size_t n = text.size();
  std::size_t p = 0;
  bool sign = false;
  bool parens = false;
  // Starts out true when the style is off, so one flag covers both "not allowed" and "already
  // used"; a symbol in front therefore rules out another one behind.
  bool currency = !Has(styles, NumberStyles::AllowCurrencySymbol);  // true: no (further) symbol accepted
  bool currencySeen = false;
  auto atCurrency = [&](std::size_t i) { return !currency && text.substr(i).starts_with(kCurrencySymbol); };

  while (p < n) {
    const char ch = text[p];
    // White space after a sign is accepted only once a currency symbol has been seen.
    if (IsWhite(ch) && Has(styles, NumberStyles::AllowLeadingWhite) && (!sign || currencySeen)) {
      ++p;
    } else if (Has(styles, NumberStyles::AllowLeadingSign) && !sign && (ch == '+' || ch == '-')) {
      sign = true;
      number.negative = ch == '-';
      ++p;
    } else if (Has(styles, NumberStyles::AllowParentheses) && !sign && ch == '(') {
      // A parenthesis counts as the sign, so "(-5)" and "(5)-" are both format errors.
      sign = parens = true;
      number.negative = true;
      ++p;
    } else if (atCurrency(p)) {
      currency = currencySeen = true;
      p += kCurrencySymbol.size();
    } else {
      break;
    }
  }

  bool anyDigit = false;
  bool nonZero = false;
  bool point = false;
  while (p < n) {
    const char ch = text[p];
    if (IsDigit(ch)) {
      anyDigit = true;
      // Leading zeros are not stored, but zeros after the first non-zero digit are, since
      // ParseDecimal derives the result's scale from them.
      if (ch != '0' || nonZero) {
        nonZero = true;
        if (number.digits.size() < kMaxDigits) {
          number.digits.push_back(ch);
        } else if (ch != '0') {
          number.nonZeroTail = true;
        }
        // Integer digits are counted even when they are dropped beyond kMaxDigits, so the
        // magnitude stays right.
        if (!point) ++number.scale;
      } else if (point) {
        --number.scale;  // a leading zero after the point
      }
    } else if (Has(styles, NumberStyles::AllowDecimalPoint) && !point && ch == '.') {
      point = true;
    } else if (Has(styles, NumberStyles::AllowThousands) && anyDigit && !point && ch == ',') {
      // group separators may appear anywhere in the integer part
    } else {
      break;
    }
    ++p;
  }
  if (!anyDigit) return false;

  if (Has(styles, NumberStyles::AllowExponent) && p < n && (text[p] == 'e' || text[p] == 'E')) {
    // A separate index leaves p on the "e" until a digit follows. In "1e+" p never moves, and the
    // final end-of-text check rejects the leftover.
    std::size_t q = p + 1;
    bool negativeExponent = false;
    if (q < n && (text[q] == '+' || text[q] == '-')) negativeExponent = text[q++] == '-';
    if (q < n && IsDigit(text[q])) {
      std::int64_t exponent = 0;
      for (; q < n && IsDigit(text[q]); ++q) {
        // Beyond 1000 the value no longer matters: any such exponent over- or underflows.
        if (exponent <= 1000) exponent = exponent * 10 + (text[q] - '0');
        // Once pinned at 9999 the value fails the guard above, so further digits are consumed
        // without arithmetic and cannot overflow the integer.
        if (exponent > 1000) exponent = 9999;
      }
      // The exponent simply moves the point: "1.5e1" has digits "15" and scale 1 + 1 = 2, which is
      // 15.
      number.scale += negativeExponent ? -exponent : exponent;
      p = q;
    }  // otherwise the "e" is not part of the number
  }

  while (p < n) {
    const char ch = text[p];
    if (IsWhite(ch) && Has(styles, NumberStyles::AllowTrailingWhite)) {
      ++p;
    } else if (Has(styles, NumberStyles::AllowTrailingSign) && !sign && (ch == '+' || ch == '-')) {
      // Reached only if neither a leading sign nor "(" was taken, so a number has at most one
      // sign.
      sign = true;
      number.negative = ch == '-';
      ++p;
    } else if (ch == ')' && parens) {
      // Clearing the flag makes a second ")" an unexpected character, and a flag still set after
      // the loop means the parenthesis was never closed.
      parens = false;
      ++p;
    } else if (atCurrency(p)) {
      currency = true;
      p += kCurrencySymbol.size();
    } else {
      break;
    }
  }
  if (parens) return false;
  while (p < n && text[p] == '\0') ++p;
  return p == n;
}

// Throws rather than returning a Status, so a bad style combination escapes from TryParse as well.
// ParseDecimal also passes floatingPoint as true, which rules out hexadecimal for Decimal.
void ValidateStyles(NumberStyles styles, bool floatingPoint) {
  const auto bits = static_cast<std::uint32_t>(styles);
  if ((bits & ~kKnownStyleBits) != 0) throw ArgumentException("An undefined NumberStyles value is being used.");
  if (Has(styles, NumberStyles::AllowHexSpecifier)) {
    if (floatingPoint) throw ArgumentException("The number style AllowHexSpecifier is not supported on floating point data types.");
    if ((bits & ~static_cast<std::uint32_t>(NumberStyles::HexNumber)) != 0)
      throw ArgumentException("With the AllowHexSpecifier bit set in the enum bit field, the only other valid bits that can be combined into the enum value must be a subset of those in HexNumber.");
  }
}

/// Hexadecimal digits with optional surrounding white space, as the bit
/// pattern of a `bits`-wide integer.
Status ScanHex(std::string_view text, NumberStyles styles, int bits, std::uint64_t& value) {
  const std::size_t n = text.size();
  std::size_t p = 0;
  if (Has(styles, NumberStyles::AllowLeadingWhite))
    while (p < n && IsWhite(text[p])) ++p;
  const std::size_t start = p;
  int significant = 0;
  value = 0;
  bool overflow = false;
  for (; p < n; ++p) {
    const char ch = text[p];
    int digit;
    if (IsDigit(ch)) digit = ch - '0';
    else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
    else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
    else break;
    // Leading zeros do not use up the width: "00000000FF" is valid for a 32-bit type.
    if (significant == 0 && digit == 0) continue;
    // At most bits / 4 digits are shifted in, so no bit is lost from value. Scanning goes on after
    // an overflow because a bad character later in the text must still be reported as Format.
    if (++significant > bits / 4) overflow = true;
    else value = (value << 4) | static_cast<std::uint64_t>(digit);
  }
  // A lone zero moves p past start, so it counts as a digit although significant stays 0.
  if (p == start) return Status::Format;
  if (Has(styles, NumberStyles::AllowTrailingWhite))
    while (p < n && IsWhite(text[p])) ++p;
  while (p < n && text[p] == '\0') ++p;
  if (p != n) return Status::Format;
  return overflow ? Status::Overflow : Status::Ok;
}

template <typename T>
Status ParseInteger(std::string_view text, NumberStyles styles, T& result) {
  ValidateStyles(styles, false);
  result = 0;
  // digits leaves out the sign bit, so signed types add it back: 31 + 1 = 32 for int32_t.
  constexpr int kBits = std::numeric_limits<T>::digits + (std::is_signed_v<T> ? 1 : 0);
  if (Has(styles, NumberStyles::AllowHexSpecifier)) {
    std::uint64_t bits = 0;
    const Status status = ScanHex(text, styles, kBits, bits);
    // The digits are a bit pattern, not a magnitude: "FFFFFFFF" read as int32_t gives -1.
    if (status == Status::Ok) result = static_cast<T>(static_cast<std::make_unsigned_t<T>>(bits));
    return status;
  }
  NumberBuffer number;
  if (!Scan(text, styles, number)) return Status::Format;
  // All digits were zero, so the result is 0 whatever the sign, decimals or exponent; "-0" is thus
  // valid for unsigned types too.
  if (number.digits.empty()) return Status::Ok;
  // Non-zero digits after the point, or more integer digits than the type has, are overflow.
  constexpr std::int64_t kMaxIntegerDigits = std::numeric_limits<std::uint64_t>::digits10 + 1;
  // A scale of 0 or less here means a non-zero value below 1, such as "0.5". The upper bound of 20
  // digits also keeps the magnitude below well within 128 bits.
  if (number.scale <= 0 || number.scale > kMaxIntegerDigits || number.nonZeroTail) return Status::Overflow;
  const auto integerDigits = static_cast<std::size_t>(number.scale);
  // "12.00" passes and gives 12, while "12.5" is an overflow rather than a format error.
  for (std::size_t i = integerDigits; i < number.digits.size(); ++i)
    if (number.digits[i] != '0') return Status::Overflow;
  u128 magnitude = 0;
  // Positions past the stored digits count as zeros: "1e3" has one digit and scale 4, giving 1000.
  for (std::size_t i = 0; i < integerDigits; ++i)
    magnitude = magnitude * 10 + static_cast<unsigned>(i < number.digits.size() ? number.digits[i] - '0' : 0);
  // The negative limit is one larger for signed types (2147483648 for int32_t) and 0 for unsigned
  // ones, so "-1" overflows there. Negating in 128 bits avoids overflow on the minimum value.
  const u128 limit = number.negative ? static_cast<u128>(-static_cast<__int128>(std::numeric_limits<T>::min()))
                                     : static_cast<u128>(std::numeric_limits<T>::max());
  if (magnitude > limit) return Status::Overflow;
  result = number.negative ? static_cast<T>(-static_cast<__int128>(magnitude)) : static_cast<T>(magnitude);
  return Status::Ok;
}

/// Trims the characters that the runtime's String.Trim removes (Unicode white space).
std::string_view TrimUnicodeWhite(std::string_view s) {
  // Returns the byte length of the white space character that starts t, or 0 if there is none.
  auto leadingWhite = [](std::string_view t) -> std::size_t {
    if (t.empty()) return 0;
    const auto c0 = static_cast<unsigned char>(t[0]);
    if (IsWhite(t[0])) return 1;
    if (t.size() >= 2 && c0 == 0xC2 && (static_cast<unsigned char>(t[1]) == 0x85 || static_cast<unsigned char>(t[1]) == 0xA0)) return 2;
    if (t.size() >= 3) {
      const auto c1 = static_cast<unsigned char>(t[1]);
      const auto c2 = static_cast<unsigned char>(t[2]);
      if (c0 == 0xE1 && c1 == 0x9A && c2 == 0x80) return 3;                               // U+1680
      // The lower bound on c2 is needed because c2 <= 0x8A alone would also accept bytes below
      // 0x80, which do not continue a UTF-8 sequence.
      if (c0 == 0xE2 && c1 == 0x80 && (c2 <= 0x8A || c2 == 0xA8 || c2 == 0xA9 || c2 == 0xAF) && c2 >= 0x80) return 3;  // U+2000..200A, 2028, 2029, 202F
      if (c0 == 0xE2 && c1 == 0x81 && c2 == 0x9F) return 3;                               // U+205F
      if (c0 == 0xE3 && c1 == 0x80 && c2 == 0x80) return 3;                               // U+3000
    }
    return 0;
  };
  // Tries the last one to three bytes and demands that the white space fills the whole suffix, so
  // a space followed by a letter is not taken for trailing space.
  auto trailingWhite = [&](std::string_view t) -> std::size_t {
    for (std::size_t len = 1; len <= 3 && len <= t.size(); ++len)
      if (leadingWhite(t.substr(t.size() - len)) == len) return len;
    return 0;
  };
  for (std::size_t k; (k = leadingWhite(s)) != 0;) s.remove_prefix(k);
  for (std::size_t k; (k = trailingWhite(s)) != 0;) s.remove_suffix(k);
  return s;
}

// Folds ASCII letters only, independent of the locale.
[[nodiscard]] bool EqualsIgnoreCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

/// The invariant culture's symbols for infinities and NaN, letter case ignored.
template <typename T>
bool ParseSpecial(std::string_view text, T& result) {
  // No styles are consulted here, so surrounding white space is accepted around these words even
  // when the white space flags are off.
  std::string_view s = TrimUnicodeWhite(text);
  constexpr T inf = std::numeric_limits<T>::infinity();
  if (EqualsIgnoreCase(s, "Infinity")) return result = inf, true;
  if (EqualsIgnoreCase(s, "-Infinity")) return result = -inf, true;
  if (EqualsIgnoreCase(s, "NaN")) return result = std::numeric_limits<T>::quiet_NaN(), true;
  if (s.starts_with('+')) {
    s.remove_prefix(1);
    if (EqualsIgnoreCase(s, "Infinity")) return result = inf, true;
    if (EqualsIgnoreCase(s, "NaN")) return result = std::numeric_limits<T>::quiet_NaN(), true;
    return false;
  }
  // The sign of "-NaN" is accepted but not applied: the result is the same quiet NaN as for "NaN".
  if (s.starts_with('-') && EqualsIgnoreCase(s.substr(1), "NaN")) return result = std::numeric_limits<T>::quiet_NaN(), true;
  return false;
}

template <typename T>
Status ParseFloating(std::string_view text, NumberStyles styles, T& result) {
  ValidateStyles(styles, true);
  result = 0;
  NumberBuffer number;
  // The words are tried only after Scan has failed, and the partly filled buffer is then ignored.
  if (!Scan(text, styles, number)) return ParseSpecial(text, result) ? Status::Ok : Status::Format;
  T magnitude = 0;
  if (!number.digits.empty()) {
    // "0.<digits>[1]e<scale>": the dropped tail acts as a sticky digit, which
    // keeps the correctly rounded result of the full digit string.
    std::string buffer = "0.";
    buffer += number.digits;
    if (number.nonZeroTail) buffer.push_back('1');
    buffer.push_back('e');
    buffer += std::to_string(number.scale);
    const auto [ptr, ec] = std::from_chars(buffer.data(), buffer.data() + buffer.size(), magnitude);
    // from_chars leaves magnitude unchanged in this case, so the scale tells the direction:
    // "1e400" has scale 401 and gives infinity, "1e-400" has scale -399 and gives 0.
    if (ec == std::errc::result_out_of_range) {
      magnitude = number.scale > 0 ? std::numeric_limits<T>::infinity() : T{0};
    } else if (ec != std::errc{} || ptr != buffer.data() + buffer.size()) {
      return Status::Format;
    }
  }
  // Negating the magnitude instead of subtracting it from 0 keeps the sign of zero: "-0" gives
  // -0.0.
  result = number.negative ? -magnitude : magnitude;
  return Status::Ok;
}

Status ParseDecimal(std::string_view text, NumberStyles styles, Decimal& result) {
  ValidateStyles(styles, true);
  result = Decimal::Zero;
  NumberBuffer number;
  if (!Scan(text, styles, number)) return Status::Format;
  const std::int64_t e = number.scale;
  // Bits above the 96th would be cut off silently, and the constructor throws for a scale above
  // 28, so both must be in range before the call.
  auto make = [&](u128 coefficient, std::int64_t scale) {
    return Decimal(static_cast<std::int32_t>(static_cast<std::uint32_t>(coefficient)),
                   static_cast<std::int32_t>(static_cast<std::uint32_t>(coefficient >> 32)),
                   static_cast<std::int32_t>(static_cast<std::uint32_t>(coefficient >> 64)), number.negative,
                   static_cast<std::uint8_t>(scale));
  };
  if (number.digits.empty()) {
    // Zero keeps its decimals (and sign): "0.00" has scale 2, at most 28.
    result = make(0, std::clamp<std::int64_t>(-e, 0, Decimal::kMaxScale));
    return Status::Ok;
  }
  // With more than 29 integer digits the value is at least 10^29, beyond the 29-digit maximum of
  // 7.9 × 10^28.
  if (e > 29) return Status::Overflow;
  if (e < -Decimal::kMaxScale) {
    // The first digit lies beyond the 29th decimal: rounds to zero at scale 28.
    result = make(0, Decimal::kMaxScale);
    return Status::Ok;
  }
  // Take digits while the scale stays within 28, digits remain or the integer
  // part is incomplete, and the coefficient fits in 96 bits.
  const std::size_t count = number.digits.size();
  // Zeros beyond the stored digits fill up the integer part of inputs like "1e3" and mean "nothing
  // dropped" when rounding.
  auto digitAt = [&](std::size_t i) -> unsigned { return i < count ? static_cast<unsigned>(number.digits[i] - '0') : 0u; };
  u128 coefficient = 0;
  std::size_t taken = 0;
  while (true) {
    const std::int64_t scale = static_cast<std::int64_t>(taken) - e;  // scale once `taken` digits are in
    const bool integerIncomplete = scale < 0;
    const bool moreFraction = taken < count && scale < Decimal::kMaxScale;
    if (!integerIncomplete && !moreFraction) break;
    const unsigned d = digitAt(taken);
    // Tests the fit before multiplying. Stopping here inside the fraction only costs precision;
    // stopping inside the integer part leaves a negative scale, which is reported as overflow
    // below.
    if (coefficient > (kNumberParseMax96 - d) / 10) break;
    coefficient = coefficient * 10 + d;
    ++taken;
  }
  // "1.50" has e = 1 and three digits taken, so it becomes 150 with scale 2 and keeps its trailing
  // zero.
  std::int64_t scale = static_cast<std::int64_t>(taken) - e;
  // Round half to even on the first dropped digit and everything after it.
  const unsigned next = digitAt(taken);
  if (next >= 5) {
    // On a 5, an odd coefficient or any non-zero digit further on rounds up; an exact tie on an
    // even one stays. So "5e-29" gives 0 and "6e-29" gives 1 at scale 28.
    bool up = next > 5 || (coefficient & 1) != 0 || number.nonZeroTail;
    for (std::size_t i = taken + 1; !up && i < count; ++i) up = number.digits[i] != '0';
    if (up && ++coefficient > kNumberParseMax96) {
      // Rounding up from the maximum gives 2^96, which no longer fits, so one decimal is given up:
      // 7.92281625142643375935439503355 becomes 7.922816251426433759354395034. With no decimal
      // left the scale turns to -1 and the value overflows.
      coefficient = kNumberParseMax96 / 10 + 1;  // 2^96 / 10 rounded
      --scale;
    }
  }
  if (scale < 0) return Status::Overflow;
  result = make(coefficient, scale);
  return Status::Ok;
}

Status ParseAny(std::string_view text, NumberStyles styles, std::int32_t& r) { return ParseInteger(text, styles, r); }
Status ParseAny(std::string_view text, NumberStyles styles, std::int64_t& r) { return ParseInteger(text, styles, r); }
Status ParseAny(std::string_view text, NumberStyles styles, std::uint32_t& r) { return ParseInteger(text, styles, r); }
Status ParseAny(std::string_view text, NumberStyles styles, std::uint64_t& r) { return ParseInteger(text, styles, r); }
Status ParseAny(std::string_view text, NumberStyles styles, float& r) { return ParseFloating(text, styles, r); }
Status ParseAny(std::string_view text, NumberStyles styles, double& r) { return ParseFloating(text, styles, r); }
Status ParseAny(std::string_view text, NumberStyles styles, Decimal& r) { return ParseDecimal(text, styles, r); }

// Names the type in Parse's overflow message. float and double have no branch because their parser
// never returns Overflow.
template <typename T>
constexpr const char* TypeName() {
  if constexpr (std::same_as<T, std::int32_t>) return "an Int32";
  else if constexpr (std::same_as<T, std::int64_t>) return "an Int64";
  else if constexpr (std::same_as<T, std::uint32_t>) return "a UInt32";
  else if constexpr (std::same_as<T, std::uint64_t>) return "a UInt64";
  else return "a Decimal";
}

}  // namespace

template <ParsableNumber T>
T Parse(std::string_view text, NumberStyles styles) {
  T result{};
  switch (ParseAny(text, styles, result)) {
    case Status::Ok: return result;
    case Status::Overflow:
      throw OverflowException(std::string("Value was either too large or too small for ") + TypeName<T>() + ".");
    case Status::Format: break;
  }
  throw FormatException("The input string '" + std::string(text) + "' was not in a correct format.");
}

// Overflow and format errors both become nullopt, so a caller that must tell them apart needs
// Parse.
template <ParsableNumber T>
std::optional<T> TryParse(std::string_view text, NumberStyles styles) {
  T result{};
  if (ParseAny(text, styles, result) != Status::Ok) return std::nullopt;
  return result;
}

// On failure result is set to zero and its former value is lost; if the styles are invalid, the
// exception leaves it untouched.
template <ParsableNumber T>
bool TryParse(std::string_view text, NumberStyles styles, T& result) {
  if (ParseAny(text, styles, result) == Status::Ok) return true;
  result = T{};
  return false;
}

// The parsers exist for exactly the ParsableNumber types.
template std::int32_t Parse<std::int32_t>(std::string_view, NumberStyles);
// The template bodies live in this source file, so other translation units link against these
// instantiations. A further type needs a ParseAny overload and all three forms here.
template std::optional<std::int32_t> TryParse<std::int32_t>(std::string_view, NumberStyles);
template bool TryParse<std::int32_t>(std::string_view, NumberStyles, std::int32_t&);
template std::int64_t Parse<std::int64_t>(std::string_view, NumberStyles);
template std::optional<std::int64_t> TryParse<std::int64_t>(std::string_view, NumberStyles);
template bool TryParse<std::int64_t>(std::string_view, NumberStyles, std::int64_t&);
template std::uint32_t Parse<std::uint32_t>(std::string_view, NumberStyles);
template std::optional<std::uint32_t> TryParse<std::uint32_t>(std::string_view, NumberStyles);
template bool TryParse<std::uint32_t>(std::string_view, NumberStyles, std::uint32_t&);
template std::uint64_t Parse<std::uint64_t>(std::string_view, NumberStyles);
template std::optional<std::uint64_t> TryParse<std::uint64_t>(std::string_view, NumberStyles);
template bool TryParse<std::uint64_t>(std::string_view, NumberStyles, std::uint64_t&);
template float Parse<float>(std::string_view, NumberStyles);
template std::optional<float> TryParse<float>(std::string_view, NumberStyles);
template bool TryParse<float>(std::string_view, NumberStyles, float&);
template double Parse<double>(std::string_view, NumberStyles);
template std::optional<double> TryParse<double>(std::string_view, NumberStyles);
template bool TryParse<double>(std::string_view, NumberStyles, double&);
template Decimal Parse<Decimal>(std::string_view, NumberStyles);
template std::optional<Decimal> TryParse<Decimal>(std::string_view, NumberStyles);
template bool TryParse<Decimal>(std::string_view, NumberStyles, Decimal&);

}  // namespace plat
