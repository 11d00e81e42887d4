#pragma once
// Base32: RFC 4648 Base32 text (alphabet "A"-"Z", "2"-"7") to bytes and back.
//
// Decoding is lenient where authenticator secrets are typed or pasted: white space at
// both ends, "=" padding at the end and lower case are accepted; any other character
// throws plat::FormatException("Illegal character: `c`"). Bits left over at the end
// (fewer than eight) are dropped. Encoding fills the last group with zero bits and, with
// `padding`, appends "=" up to a multiple of eight characters.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class Base32 {
 public:
  static constexpr std::string_view Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
  static constexpr int Mask = 31;
  static constexpr int Shift = 5;
  /// Ranges of this many bytes or more are refused (the text would not fit an int).
  static constexpr std::int64_t MaxEncodedLength = std::int64_t{1} << 28;

  /// 0-25 for "A"-"Z", 26-31 for "2"-"7", -1 for anything else (lower case included).
  [[nodiscard]] static int CharToInt(char c) noexcept;

  /// The bytes of `encoded`; plat::FormatException for a character outside the alphabet.
  [[nodiscard]] static std::vector<std::uint8_t> FromBase32String(std::string_view encoded);
  /// The same for a C text; a null text throws plat::ArgumentException naming "encoded".
  [[nodiscard]] static std::vector<std::uint8_t> FromBase32String(const char* encoded);

  [[nodiscard]] static std::string ToBase32String(std::span<const std::uint8_t> data, bool padding);
  /// Encodes `length` bytes from `offset`. plat::ArgumentOutOfRangeException naming
  /// "offset" or "length" for a negative value or a range beyond the data, and naming
  /// "data" for a range of MaxEncodedLength bytes or more.
  [[nodiscard]] static std::string ToBase32String(std::span<const std::uint8_t> data, std::int64_t offset,
                                                  std::int64_t length, bool padding);
};

}  // namespace kiv
