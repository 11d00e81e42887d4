/*
 * Writes bytes as hexadecimal text and reads such text back. Both readers share DropPrefix and
 * Digit and build each byte from two digits; they differ in how they treat an odd length and in
 * the exception they throw.
 */
#include "framework/chain/crypto/Hex.h"

#include <stdexcept>

#include "platform/numeric/Exceptions.h"

namespace kiv::chain {

namespace {
// Gives 0 to 15, or -1 for other characters, which the readers test before they combine two
// digits.
int Digit(char c) noexcept {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
std::string_view DropPrefix(std::string_view hex) noexcept {
  if (hex.size() >= 2 && hex[0] == '0' && (hex[1] == 'x' || hex[1] == 'X')) hex.remove_prefix(2);
  return hex;
}
}  // namespace

std::string ToHexData(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "0x";
  out.reserve(2 + bytes.size() * 2);
  for (std::uint8_t b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 15]);
  }
  return out;
}

std::vector<std::uint8_t> ParseHexData(std::string_view hex) {
  hex = DropPrefix(hex);
  if (hex.size() % 2 != 0) throw std::invalid_argument("hexadecimal data of odd length");
  std::vector<std::uint8_t> out(hex.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hi = Digit(hex[2 * i]);
    const int lo = Digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) throw std::invalid_argument("not hexadecimal data");
    // The first digit is the high half: "a7" gives 10 * 16 + 7 = 167.
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return out;
}

std::vector<std::uint8_t> HexPairsToBytes(std::string_view hex) {
  hex = DropPrefix(hex);
  // Halving rounds down, so an odd last character is neither read nor checked: "0x123" and "12g"
  // both give the single byte 0x12.
  std::vector<std::uint8_t> out(hex.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const int hi = Digit(hex[2 * i]);
    const int lo = Digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) throw plat::FormatException("The input is not a valid hexadecimal text.");
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return out;
}

}  // namespace kiv::chain
