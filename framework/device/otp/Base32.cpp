/*
 * Converts between bytes and Base32 text by streaming bits through a small integer buffer.
 * Decoding adds five bits per character and takes out eight at a time; encoding adds eight per
 * byte and takes out five.
 */
#include "framework/device/otp/Base32.h"

#include <cctype>

#include "platform/numeric/Exceptions.h"

namespace kiv {

int Base32::CharToInt(char c) noexcept {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= '2' && c <= '7') return c - '2' + 26;
  return -1;
}

std::vector<std::uint8_t> Base32::FromBase32String(const char* encoded) {
  if (encoded == nullptr) throw plat::ArgumentException("encoded");
  return FromBase32String(std::string_view(encoded));
}

// The trimming order matters: blanks go first so that padding followed by a newline is still
// found. A blank inside the text or before the padding is not removed and throws.
std::vector<std::uint8_t> Base32::FromBase32String(std::string_view encoded) {
  const auto isBlank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!encoded.empty() && isBlank(encoded.front())) encoded.remove_prefix(1);
  while (!encoded.empty() && isBlank(encoded.back())) encoded.remove_suffix(1);
  while (!encoded.empty() && encoded.back() == '=') encoded.remove_suffix(1);

  std::vector<std::uint8_t> out;
  out.reserve(encoded.size() * Shift / 8);
  std::uint32_t buffer = 0;
  int bitsLeft = 0;
  for (const char raw : encoded) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    const int value = CharToInt(c);
    if (value < 0) throw plat::FormatException(std::string("Illegal character: `") + raw + "`");
    // For "MY", M is 12 and Y is 24: the buffer becomes 12 * 32 + 24 = 408 with 10 bits, 408 >> 2
    // writes 102 ("f"), and two bits stay behind.
    buffer = (buffer << Shift) | static_cast<std::uint32_t>(value);
    bitsLeft += Shift;
    if (bitsLeft >= 8) {
      out.push_back(static_cast<std::uint8_t>(buffer >> (bitsLeft - 8)));
      bitsLeft -= 8;
    }
    buffer &= (1u << bitsLeft) - 1u;  // only the bits not yet written matter
  }
  return out;
}

std::string Base32::ToBase32String(std::span<const std::uint8_t> data, bool padding) {
  return ToBase32String(data, 0, static_cast<std::int64_t>(data.size()), padding);
}

std::string Base32::ToBase32String(std::span<const std::uint8_t> data, std::int64_t offset, std::int64_t length,
                                   bool padding) {
  if (offset < 0 || length < 0) throw plat::ArgumentOutOfRangeException(offset < 0 ? "offset" : "length");
  if (offset + length > static_cast<std::int64_t>(data.size())) throw plat::ArgumentOutOfRangeException("length");
  if (length == 0) return {};
  if (length >= MaxEncodedLength) throw plat::ArgumentOutOfRangeException("data");

  std::string out;
  // Rounds up to whole groups of eight characters per five bytes: 1 or 5 bytes reserve 8, 6 bytes
  // reserve 16.
  out.reserve(static_cast<std::size_t>((length * 8 + 39) / 40 * 8));
  std::uint32_t buffer = 0;
  int bits = 0;
  for (std::int64_t i = offset; i < offset + length; ++i) {
    buffer = (buffer << 8) | data[static_cast<std::size_t>(i)];
    bits += 8;
    while (bits >= Shift) {
      out.push_back(Digits[(buffer >> (bits - Shift)) & Mask]);
      bits -= Shift;
    }
    // At most four bits remain here, so the buffer never needs more than twelve.
    buffer &= (1u << bits) - 1u;
  }
  // The byte 102 leaves the bits 110 after "M"; shifted left by two they make 24, "Y". Padding
  // then adds six "=".
  if (bits > 0) out.push_back(Digits[(buffer << (Shift - bits)) & Mask]);
  if (padding) {
    while (out.size() % 8 != 0) out.push_back('=');
  }
  return out;
}

}  // namespace kiv
