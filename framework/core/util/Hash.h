#pragma once
// The name hashes. Everything looked up by name is looked up by a 64-bit FNV-1 hash
// of the name's UTF-16LE code units (Kiv::H); the values are stored in files and
// compiled into the code, so they are fixed bit for bit. A 31-bit MurmurHash3 of the
// UTF-8 bytes serves where a non-negative 32-bit number is wanted (Kiv::IntH).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace kiv {

class Hash {
 public:
  static constexpr std::uint64_t FnvOffsetBasis64 = 0xcbf29ce484222325ull;
  static constexpr std::uint64_t FnvPrime64 = 0x100000001b3ull;

  /// FNV-1 64 over the UTF-16LE code units of a UTF-8 text (null counts as empty).
  /// Ill-formed UTF-8 counts as one U+FFFD per maximal subpart, as plat::Utf8ToUtf16
  /// decodes it, so a name hashes alike on either path.
  [[nodiscard]] static constexpr std::int64_t Create(std::string_view utf8) noexcept;
  [[nodiscard]] static constexpr std::int64_t Create(const char* utf8) noexcept {
    return utf8 ? Create(std::string_view(utf8)) : static_cast<std::int64_t>(FnvOffsetBasis64);
  }
  /// FNV-1 64 over UTF-16 code units, each fed low byte first.
  [[nodiscard]] static constexpr std::int64_t Create(std::u16string_view utf16) noexcept {
    std::uint64_t h = FnvOffsetBasis64;
    for (char16_t unit : utf16) h = FeedUnit(h, unit);
    return static_cast<std::int64_t>(h);
  }

  /// MurmurHash3 x86 32-bit over the UTF-8 bytes with the sign bit cleared; 0 for empty.
  [[nodiscard]] static std::int32_t CreateIntHash(std::string_view utf8, std::uint32_t seed);
  /// FNV-1 64 over raw bytes.
  [[nodiscard]] static std::int64_t GetFNV_1Hash(std::span<const std::uint8_t> bytes) noexcept;
  /// The plain MurmurHash3 x86 32-bit of the bytes.
  [[nodiscard]] static std::uint32_t MurmurHash3_x86_32(std::span<const std::uint8_t> bytes,
                                                        std::uint32_t seed) noexcept;

 private:
  static constexpr std::uint64_t FeedByte(std::uint64_t h, std::uint8_t b) noexcept {
    return (h * FnvPrime64) ^ b;  // FNV-1: multiply, then exclusive-or
  }
  static constexpr std::uint64_t FeedUnit(std::uint64_t h, char16_t unit) noexcept {
    h = FeedByte(h, static_cast<std::uint8_t>(unit & 0xff));
    return FeedByte(h, static_cast<std::uint8_t>(unit >> 8));
  }
};

constexpr std::int64_t Hash::Create(std::string_view s) noexcept {
  // Decoded as the UTF-16 converter decodes: a well-formed sequence gives its code
  // point; an ill-formed one gives one U+FFFD per maximal subpart (the longest start of
  // a well-formed sequence; a byte that cannot start one stands alone).
  std::uint64_t h = FnvOffsetBasis64;
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    std::size_t need = 0;  // continuation bytes of a well-formed sequence
    std::uint8_t lo = 0x80, hi = 0xBF;  // the range of the first continuation byte
    char32_t cp = 0;
    if (b0 < 0x80) {
      cp = b0;
    } else if (b0 >= 0xC2 && b0 <= 0xDF) {
      need = 1;
      cp = b0 & 0x1F;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
      need = 2;
      cp = b0 & 0x0F;
      if (b0 == 0xE0) lo = 0xA0;
      if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
      need = 3;
      cp = b0 & 0x07;
      if (b0 == 0xF0) lo = 0x90;
      if (b0 == 0xF4) hi = 0x8F;
    } else {
      cp = 0xFFFD;  // 80..C1, F5..FF never start a sequence
    }
    std::size_t len = 1;
    for (std::size_t k = 0; k < need; ++k) {
      const std::size_t at = i + 1 + k;
      const std::uint8_t b = at < n ? static_cast<std::uint8_t>(s[at]) : 0;
      if (at >= n || b < (k == 0 ? lo : 0x80) || b > (k == 0 ? hi : 0xBF)) {
        cp = 0xFFFD;  // the subpart so far is replaced; the byte that broke it is read next
        break;
      }
      cp = (cp << 6) | (b & 0x3F);
      ++len;
    }
    if (cp >= 0x10000) {
      const char32_t v = cp - 0x10000;
      h = FeedUnit(h, static_cast<char16_t>(0xD800 + (v >> 10)));
      h = FeedUnit(h, static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      h = FeedUnit(h, static_cast<char16_t>(cp));
    }
    i += len;
  }
  return static_cast<std::int64_t>(h);
}

}  // namespace kiv
