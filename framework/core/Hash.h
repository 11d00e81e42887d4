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
  /// Invalid UTF-8 bytes count as U+FFFD each, as a UTF-8 decoder replaces them.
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
  std::uint64_t h = FnvOffsetBasis64;
  const std::size_t n = s.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b0 = static_cast<std::uint8_t>(s[i]);
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    auto cont = [&](std::size_t k) { return i + k < n && (static_cast<std::uint8_t>(s[i + k]) & 0xC0) == 0x80; };
    auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<std::uint8_t>(s[i + k]) & 0x3F); };
    if (b0 < 0x80) {
      cp = b0;
    } else if ((b0 & 0xE0) == 0xC0 && b0 >= 0xC2 && cont(1)) {
      cp = (static_cast<char32_t>(b0 & 0x1F) << 6) | byte(1);
      len = 2;
    } else if ((b0 & 0xF0) == 0xE0 && cont(1) && cont(2)) {
      const char32_t c = (static_cast<char32_t>(b0 & 0x0F) << 12) | (byte(1) << 6) | byte(2);
      if (c >= 0x800 && (c < 0xD800 || c > 0xDFFF)) {
        cp = c;
        len = 3;
      }
    } else if ((b0 & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
      const char32_t c = (static_cast<char32_t>(b0 & 0x07) << 18) | (byte(1) << 12) | (byte(2) << 6) | byte(3);
      if (c >= 0x10000 && c <= 0x10FFFF) {
        cp = c;
        len = 4;
      }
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
