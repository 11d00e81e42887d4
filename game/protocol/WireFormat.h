#pragma once
// WireReader and WireWriter: the MessagePack wire format read and written directly, for the
// record reader and writer (RecordMessagePack.cpp). The reader walks the bounded buffer
// once: every length and count is checked against the bytes that remain before anything is
// allocated, nesting of records and lists is limited by MessagePackBounds::maxDepth, and the
// whole input by maxBytes. A value of the wrong type or malformed input throws
// MessagePackDecodeException. Only implementation files include this header.

#include <cstddef>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/messagepack/MessagePackBounds.h"

namespace nerolu {

class WireReader {
 public:
  WireReader(std::span<const std::uint8_t> bytes, const kiv::MessagePackBounds& bounds);

  /// True, consuming it, when the next value is nil.
  [[nodiscard]] bool TryNil();
  /// The entry count of the map that starts here (the caller steps the depth).
  [[nodiscard]] std::uint32_t MapHeader();
  [[nodiscard]] std::uint32_t ArrayHeader();
  /// The raw bytes of a string key; false (with the key skipped) for a key of another type.
  [[nodiscard]] bool Key(std::string_view& key);
  /// True, consuming them, when the input continues with exactly these bytes (a key as
  /// encoded).
  [[nodiscard]] bool TryBytes(std::string_view encoded) noexcept {
    const std::size_t n = encoded.size();
    if (n == 0 || n > bytes_.size() - offset_) return false;
    const std::uint8_t* const at = bytes_.data() + offset_;
    // Keys are short: compared inline, in words that may overlap, rather than through memcmp.
    if (at[0] != static_cast<std::uint8_t>(encoded[0]) || !SameBytes(at, encoded.data(), n)) return false;
    offset_ += n;
    return true;
  }

  [[nodiscard]] bool Bool();
  [[nodiscard]] std::int32_t Int32();
  [[nodiscard]] std::uint64_t UInt64();
  /// A float, a double or any integer, as a 32-bit float.
  [[nodiscard]] float Float();
  /// A string's bytes (the caller checked for nil first).
  [[nodiscard]] std::string_view String();
  /// A string's bytes in `text`, or false (consuming it) for nil.
  [[nodiscard]] bool TextOrNil(std::string_view& text);
  /// The bytes of a bin value (the caller checked for nil first).
  [[nodiscard]] std::span<const std::uint8_t> Binary();

  /// Skips one value of any type, nested values included.
  void Skip();
  /// One more level of nesting; throws past the depth bound.
  void Enter() {
    if (++depth_ > maxDepth_) Fail("nesting deeper than the bound");
  }
  void Leave() noexcept { --depth_; }

  [[nodiscard]] std::size_t Offset() const noexcept { return offset_; }
  [[nodiscard]] std::span<const std::uint8_t> Bytes() const noexcept { return bytes_; }
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  [[nodiscard]] std::uint8_t Peek() const;
  [[nodiscard]] static bool SameBytes(const std::uint8_t* a, const char* b, std::size_t n) noexcept {
    const auto word8 = [](const void* p) {
      std::uint64_t w;
      std::memcpy(&w, p, sizeof w);
      return w;
    };
    const auto word4 = [](const void* p) {
      std::uint32_t w;
      std::memcpy(&w, p, sizeof w);
      return w;
    };
    if (n >= 8) {
      for (std::size_t i = 0; i + 8 < n; i += 8)
        if (word8(a + i) != word8(b + i)) return false;
      return word8(a + n - 8) == word8(b + n - 8);
    }
    if (n >= 4) return word4(a) == word4(b) && word4(a + n - 4) == word4(b + n - 4);
    for (std::size_t i = 0; i < n; ++i)
      if (a[i] != static_cast<std::uint8_t>(b[i])) return false;
    return true;
  }
  [[nodiscard]] std::uint64_t Be(std::size_t n);
  /// Steps over one value's format byte and payload; the number of values it contains.
  [[nodiscard]] std::uint64_t SkipHead();
  void Need(std::size_t n) const;
  [[nodiscard]] std::int64_t Integer(std::uint8_t format, bool& isUnsigned, std::uint64_t& unsignedValue);

  std::span<const std::uint8_t> bytes_;
  std::size_t offset_ = 0;
  std::size_t depth_ = 0;
  std::size_t maxDepth_;
};

class WireWriter {
 public:
  void Nil() { out_.push_back(0xc0); }
  void Bool(bool v) { out_.push_back(v ? 0xc3 : 0xc2); }
  void Int(std::int64_t v);
  void UInt(std::uint64_t v);
  void Float(float v);
  void String(std::string_view v);
  void Binary(std::span<const std::uint8_t> v);
  void MapHeader(std::uint32_t count);
  void ArrayHeader(std::uint32_t count);
  /// Bytes written as they stand (a pre-encoded key).
  void Raw(std::string_view bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

  [[nodiscard]] std::vector<std::uint8_t>& Bytes() noexcept { return out_; }

 private:
  void Be(std::uint64_t v, int n);
  std::vector<std::uint8_t> out_;
};

// --- the hot readers, inline in the generated formatters ------------------------------------

inline void WireReader::Need(std::size_t n) const {
  if (n > bytes_.size() - offset_) Fail("truncated input");
}

inline std::uint8_t WireReader::Peek() const {
  Need(1);
  return bytes_[offset_];
}

inline bool WireReader::TryNil() {
  if (Peek() != 0xc0) return false;
  ++offset_;
  return true;
}

inline std::string_view WireReader::String() {
  const std::uint8_t f = Peek();
  std::size_t length;
  if ((f & 0xe0) == 0xa0) {
    ++offset_;
    length = f & 0x1f;
  } else if (f == 0xd9) {
    ++offset_;
    length = Be(1);
  } else if (f == 0xda) {
    ++offset_;
    length = Be(2);
  } else if (f == 0xdb) {
    ++offset_;
    length = Be(4);
  } else {
    Fail("a string was expected");
  }
  Need(length);
  const std::string_view text(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
  offset_ += length;
  return text;
}

inline bool WireReader::TextOrNil(std::string_view& text) {
  const std::uint8_t f = Peek();
  if ((f & 0xe0) == 0xa0) {  // fixstr, the most common text
    const std::size_t length = f & 0x1f;
    ++offset_;
    Need(length);
    text = std::string_view(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
    offset_ += length;
    return true;
  }
  if (f == 0xc0) {
    ++offset_;
    return false;
  }
  text = String();
  return true;
}

inline bool WireReader::Key(std::string_view& key) {
  const std::uint8_t f = Peek();
  if ((f & 0xe0) == 0xa0 || (f >= 0xd9 && f <= 0xdb)) {
    key = String();
    return true;
  }
  Skip();
  return false;
}

inline bool WireReader::Bool() {
  const std::uint8_t f = Peek();
  if (f != 0xc2 && f != 0xc3) Fail("a boolean was expected");
  ++offset_;
  return f == 0xc3;
}

inline std::uint64_t WireReader::Be(std::size_t n) {
  Need(n);
  std::uint64_t v = 0;
  for (std::size_t i = 0; i < n; ++i) v = (v << 8) | bytes_[offset_ + i];
  offset_ += n;
  return v;
}

inline std::uint32_t WireReader::MapHeader() {
  const std::uint8_t f = Peek();
  std::uint64_t count;
  if ((f & 0xf0) == 0x80) {
    ++offset_;
    count = f & 0x0f;
  } else if (f == 0xde) {
    ++offset_;
    count = Be(2);
  } else if (f == 0xdf) {
    ++offset_;
    count = Be(4);
  } else {
    Fail("a map was expected");
  }
  // Each entry takes at least two bytes.
  if (count > (bytes_.size() - offset_) / 2) Fail("a map count beyond the input");
  return static_cast<std::uint32_t>(count);
}

inline std::uint32_t WireReader::ArrayHeader() {
  const std::uint8_t f = Peek();
  std::uint64_t count;
  if ((f & 0xf0) == 0x90) {
    ++offset_;
    count = f & 0x0f;
  } else if (f == 0xdc) {
    ++offset_;
    count = Be(2);
  } else if (f == 0xdd) {
    ++offset_;
    count = Be(4);
  } else {
    Fail("an array was expected");
  }
  if (count > bytes_.size() - offset_) Fail("an array count beyond the input");
  return static_cast<std::uint32_t>(count);
}

inline std::int64_t WireReader::Integer(std::uint8_t f, bool& isUnsigned, std::uint64_t& unsignedValue) {
  isUnsigned = false;
  if (f <= 0x7f) {
    ++offset_;
    return f;
  }
  if (f >= 0xe0) {
    ++offset_;
    return static_cast<std::int8_t>(f);
  }
  switch (f) {
    case 0xcc:
    case 0xcd:
    case 0xce:
    case 0xcf: {
      ++offset_;
      unsignedValue = Be(std::size_t{1} << (f - 0xcc));
      isUnsigned = true;
      return 0;
    }
    case 0xd0:
      ++offset_;
      return static_cast<std::int8_t>(Be(1));
    case 0xd1:
      ++offset_;
      return static_cast<std::int16_t>(Be(2));
    case 0xd2:
      ++offset_;
      return static_cast<std::int32_t>(Be(4));
    case 0xd3:
      ++offset_;
      return static_cast<std::int64_t>(Be(8));
    default:
      Fail("an integer was expected");
  }
}

inline std::int32_t WireReader::Int32() {
  bool isUnsigned = false;
  std::uint64_t u = 0;
  const std::int64_t s = Integer(Peek(), isUnsigned, u);
  if (isUnsigned) {
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) Fail("an integer beyond 32 bits");
    return static_cast<std::int32_t>(u);
  }
  if (s < std::numeric_limits<std::int32_t>::min() || s > std::numeric_limits<std::int32_t>::max())
    Fail("an integer beyond 32 bits");
  return static_cast<std::int32_t>(s);
}

inline std::uint64_t WireReader::UInt64() {
  bool isUnsigned = false;
  std::uint64_t u = 0;
  const std::int64_t s = Integer(Peek(), isUnsigned, u);
  if (isUnsigned) return u;
  if (s < 0) Fail("a negative value for an unsigned integer");
  return static_cast<std::uint64_t>(s);
}

inline float WireReader::Float() {
  const std::uint8_t f = Peek();
  if (f == 0xca) {
    ++offset_;
    return std::bit_cast<float>(static_cast<std::uint32_t>(Be(4)));
  }
  if (f == 0xcb) {
    ++offset_;
    return static_cast<float>(std::bit_cast<double>(Be(8)));
  }
  bool isUnsigned = false;
  std::uint64_t u = 0;
  const std::int64_t s = Integer(f, isUnsigned, u);
  return isUnsigned ? static_cast<float>(u) : static_cast<float>(s);
}

}  // namespace nerolu
