#pragma once
// WireReader and WireWriter: the MessagePack wire format read and written directly, for the
// generated record formatters. The reader walks the bounded buffer once: every length and
// count is checked against the bytes that remain before anything is allocated, nesting of
// records and lists is limited by MessagePackBounds::maxDepth, and the whole input by
// maxBytes. A value of the wrong type or malformed input throws MessagePackDecodeException.
// Only the formatter implementation files include this header.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/data/MessagePackBounds.h"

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

  [[nodiscard]] bool Bool();
  [[nodiscard]] std::int32_t Int32();
  [[nodiscard]] std::uint64_t UInt64();
  /// A float, a double or any integer, as a 32-bit float.
  [[nodiscard]] float Float();
  /// A string's bytes (the caller checked for nil first).
  [[nodiscard]] std::string_view String();

  /// Skips one value of any type, nested values included.
  void Skip();
  /// One more level of nesting; throws past the depth bound.
  void Enter();
  void Leave() noexcept { --depth_; }

  [[nodiscard]] std::size_t Offset() const noexcept { return offset_; }
  [[nodiscard]] std::span<const std::uint8_t> Bytes() const noexcept { return bytes_; }
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  [[nodiscard]] std::uint8_t Peek() const;
  [[nodiscard]] std::uint64_t Be(std::size_t n);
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
  void MapHeader(std::uint32_t count);
  void ArrayHeader(std::uint32_t count);
  /// Bytes written as they stand (a pre-encoded key).
  void Raw(std::string_view bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

  [[nodiscard]] std::vector<std::uint8_t>& Bytes() noexcept { return out_; }

 private:
  void Be(std::uint64_t v, int n);
  std::vector<std::uint8_t> out_;
};

// --- scalar members --------------------------------------------------------------------------
void Read(WireReader& r, std::optional<std::string>& v);
void Read(WireReader& r, std::int32_t& v);
void Read(WireReader& r, std::optional<std::int32_t>& v);
void Read(WireReader& r, std::uint64_t& v);
void Read(WireReader& r, std::optional<std::uint64_t>& v);
void Read(WireReader& r, float& v);
void Read(WireReader& r, std::optional<float>& v);
void Read(WireReader& r, bool& v);
void Read(WireReader& r, std::optional<bool>& v);

/// A list: nil gives none, an array its elements in order.
template <class T>
void Read(WireReader& r, std::optional<std::vector<T>>& v) {
  if (r.TryNil()) {
    v.reset();
    return;
  }
  r.Enter();
  const std::uint32_t count = r.ArrayHeader();
  std::vector<T> items(count);
  for (T& item : items) Read(r, item);
  r.Leave();
  v = std::move(items);
}

void Write(WireWriter& w, const std::optional<std::string>& v);
inline void Write(WireWriter& w, std::int32_t v) { w.Int(v); }
inline void Write(WireWriter& w, std::uint64_t v) { w.UInt(v); }
inline void Write(WireWriter& w, float v) { w.Float(v); }
inline void Write(WireWriter& w, bool v) { w.Bool(v); }
template <class T>
  requires(std::is_arithmetic_v<T>)
void Write(WireWriter& w, const std::optional<T>& v) {
  if (v)
    Write(w, *v);
  else
    w.Nil();
}
template <class T>
void Write(WireWriter& w, const std::optional<std::vector<T>>& v) {
  if (!v) {
    w.Nil();
    return;
  }
  w.ArrayHeader(static_cast<std::uint32_t>(v->size()));
  for (const T& item : *v) Write(w, item);
}

}  // namespace nerolu
