/*
 * Keeps integers as canonical decimal text and converts them to cpp_int when arithmetic is needed.
 * ToBig and FromBig are the bridge that hexadecimal conversion and ordering use, and FromBig
 * returns through Parse, which makes the text canonical. The scaling functions move between
 * decimal amounts and a token's smallest units, and the last three functions exchange integers
 * with big-endian bytes.
 */
#include "framework/chain/numeric/BigInteger.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "framework/chain/numeric/BigIntegerMath.h"
#include "platform/numeric/Exceptions.h"

namespace kiv {

namespace {
bool AllDigits(std::string_view text) {
  // all_of accepts an empty range, so emptiness is tested apart; otherwise "" and "-" would parse.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

BigInteger::BigInteger(std::int64_t value) : decimal_(std::to_string(value)) {}

BigInteger BigInteger::Parse(std::string_view decimal) {
  const bool negative = !decimal.empty() && decimal[0] == '-';
  std::string_view digits = negative ? decimal.substr(1) : decimal;
  if (!AllDigits(digits)) throw std::invalid_argument("not a decimal integer: \"" + std::string(decimal) + "\"");
  while (digits.size() > 1 && digits[0] == '0') digits.remove_prefix(1);
  BigInteger result;
  // Equality compares the texts, so each value needs a single spelling: "-007" is stored as "-7"
  // and "-0" as "0".
  result.decimal_ = (negative && digits != "0" ? "-" : "") + std::string(digits);
  return result;
}

BigInteger BigInteger::FromHex(std::string_view hex) {
  if (hex.size() >= 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex.remove_prefix(2);
  if (hex.empty()) throw std::invalid_argument("empty hexadecimal integer");
  chain::BigInt value = 0;
  for (char c : hex) {
    const int d = HexDigit(c);
    if (d < 0) throw std::invalid_argument("not a hexadecimal integer");
    // Each digit shifts the value by four bits: "1f" gives 1, then 16 + 15 = 31. Odd lengths and
    // leading zeros are fine here.
    value = (value << 4) | d;
  }
  return chain::FromBig(value);
}

std::string BigInteger::ToHex() const {
  if (IsNegative()) throw std::domain_error("a negative integer has no quantity form");
  const chain::BigInt value = chain::ToBig(*this);
  if (value == 0) return "0x0";
  std::string out;
  chain::BigInt rest = value;
  static constexpr char kDigits[] = "0123456789abcdef";
  while (rest > 0) {
    // Digits come out lowest first, 26 as 'a' then '1', and are reversed below. Zero would produce
    // none, hence its early return.
    out.push_back(kDigits[static_cast<int>(rest & 15)]);
    rest >>= 4;
  }
  std::reverse(out.begin(), out.end());
  return "0x" + out;
}

std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) noexcept {
  // Compared as numbers, because as text "10" would sort before "9".
  const int c = chain::ToBig(a).compare(chain::ToBig(b));
  return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

namespace chain {

BigInt ToBig(const BigInteger& value) { return BigInt(value.ToString()); }

BigInteger FromBig(const BigInt& value) { return BigInteger::Parse(value.str()); }

BigInt PowerOfTen(int exponent) {
  if (exponent < 0 || exponent > 255) throw std::out_of_range("decimals out of range: " + std::to_string(exponent));
  return boost::multiprecision::pow(BigInt(10), static_cast<unsigned>(exponent));
}

BigInt ScaleUp(const plat::Decimal& amount, int decimals) {
  // A zero that carries a negative sign is let through, since nothing negative would be sent.
  if (amount.IsNegative() && !amount.IsZero()) throw std::invalid_argument("a negative amount cannot be sent");
  const BigInt coefficient(amount.CoefficientDigits());
  const int scale = amount.Scale();
  // 1.5 has coefficient 15 and scale 1, so 6 decimals give 15 * 10^5 = 1500000.
  if (decimals >= scale) return coefficient * PowerOfTen(decimals - scale);
  (void)PowerOfTen(decimals);  // range check
  // 1.239 at 2 decimals gives 1239 / 10 = 123; the integer division drops the 9.
  return coefficient / PowerOfTen(scale - decimals);
}

BigInt ScaleUpExact(const plat::Decimal& amount, int decimals) {
  // Trailing zeros carry no value: 1.500000 has six places written but needs one.
  if (decimals >= 0 && decimals < amount.Scale() &&
      plat::Decimal::Round(amount, decimals, plat::MidpointRounding::ToZero) != amount) {
    // At 2 decimals 1.505 cuts to 1.50, which differs, and is refused; 1.500000 cuts to an equal
    // value and passes.
    throw std::invalid_argument("The amount " + amount.ToString() + " has more decimal places than the token's " +
                                std::to_string(decimals) + ".");
  }
  return ScaleUp(amount, decimals);
}

plat::Decimal ScaleDown(const BigInt& units, int decimals) {
  (void)PowerOfTen(decimals);
  const bool negative = units < 0;
  // The sign is set aside so that the padding below counts digits only.
  std::string digits = (negative ? BigInt(-units) : units).str();
  if (decimals > 0) {
    // Pads until one digit stands before the point: 5 units at 3 decimals become "0005", then
    // "0.005".
    if (digits.size() <= static_cast<std::size_t>(decimals))
      digits.insert(0, static_cast<std::size_t>(decimals) - digits.size() + 1, '0');
    digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    // Trailing zeros of the fraction carry no value; dropping them keeps more digits for
    // what does when the text is longer than the decimal holds.
    while (digits.back() == '0') digits.pop_back();
    // A whole amount has lost its entire fraction by now: "3.000000" is down to "3." and ends as
    // "3".
    if (digits.back() == '.') digits.pop_back();
  }
  const plat::Decimal value = plat::Decimal::Parse(digits);
  return negative ? -value : value;
}

plat::Decimal ParseAmountText(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) body.remove_prefix(1);
  const auto point = body.find('.');
  const std::string_view whole = body.substr(0, point);
  // npos is tested first because npos + 1 wraps to 0, which would take the whole body as its own
  // fraction.
  const std::string_view fraction = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // "5." and ".5" pass while "." and "" do not; a second point falls into the fraction and fails
  // the digit test.
  if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction))
    throw plat::FormatException("The amount \"" + std::string(text) + "\" is not a number.");
  // Digits beyond what the decimal holds are dropped before parsing: they are far below
  // any token's smallest unit.
  std::string normalized(text.substr(0, text.size()));
  // The fraction ends the text, so cutting from the end leaves sign, whole part and point intact:
  // 30 places lose their last 2 characters.
  if (fraction.size() > 28) normalized.resize(normalized.size() - (fraction.size() - 28));
  return plat::Decimal::Parse(normalized);
}

std::array<std::uint8_t, 32> ToWord(const BigInt& value) {
  // msb throws for zero, so zero is let past before it is called.
  if (value < 0 || (value != 0 && boost::multiprecision::msb(value) >= 256))
    throw std::out_of_range("value does not fit 256 bits");
  std::array<std::uint8_t, 32> word{};
  BigInt rest = value;
  for (int i = 31; i >= 0 && rest != 0; --i) {
    // Fills from the last byte: 258 puts 2 at index 31 and 1 at index 30, and the bytes before
    // them stay zero.
    word[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rest & 0xff);
    rest >>= 8;
  }
  return word;
}

BigInt FromBytes(std::span<const std::uint8_t> bytes) {
  BigInt value = 0;
  // The bytes 1, 2 give 1 * 256 + 2 = 258; an empty span gives zero.
  for (std::uint8_t b : bytes) value = (value << 8) | b;
  return value;
}

std::vector<std::uint8_t> ToMinimalBytes(const BigInt& value) {
  if (value < 0) throw std::out_of_range("negative value");
  std::vector<std::uint8_t> out;
  BigInt rest = value;
  while (rest != 0) {
    out.push_back(static_cast<std::uint8_t>(rest & 0xff));
    rest >>= 8;
  }
  std::reverse(out.begin(), out.end());
  return out;
}

}  // namespace chain
}  // namespace kiv
