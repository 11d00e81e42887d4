#pragma once
// MessagePackBounds: checked reading of MessagePack bytes that come from the network.
// Every length must fit in the bytes that remain, the element counts of all arrays and
// maps together may not exceed the input's size (every value takes a byte at least),
// nesting may not exceed maxDepth, and the whole input may not exceed maxBytes; Unpack
// checks this as msgpack-cxx builds the objects, in the same pass, so a forged count in a
// few bytes cannot make it allocate gigabytes.
//
//   auto handle = MessagePackBounds{}.Unpack(bytes);     // throws MessagePackDecodeException
//   std::size_t end = MessagePackBounds{}.SkipValue(bytes, 0);

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <msgpack.hpp>

namespace kiv {

/// Malformed, truncated or oversized MessagePack input.
class MessagePackDecodeException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct MessagePackBounds {
  /// The largest input accepted, in bytes (32 MiB).
  std::size_t maxBytes = std::size_t{32} * 1024 * 1024;
  /// The deepest nesting of arrays and maps accepted (the root counts as depth 1).
  std::size_t maxDepth = 64;

  /// The offset just past the one value that starts at `offset`; throws
  /// MessagePackDecodeException when it is malformed, truncated or nested too deep.
  [[nodiscard]] std::size_t SkipValue(std::span<const std::uint8_t> bytes, std::size_t offset) const;
  /// The same for a value nested `depth` levels deep (the root is 1, a member of the root map
  /// 2), so that its own nesting counts against maxDepth from there.
  [[nodiscard]] std::size_t SkipValue(std::span<const std::uint8_t> bytes, std::size_t offset,
                                      std::size_t depth) const;

  /// Decodes `bytes` as exactly one value (trailing bytes are malformed input); strings and
  /// binaries are copied into the handle's own zone. Throws MessagePackDecodeException.
  [[nodiscard]] msgpack::object_handle Unpack(std::span<const std::uint8_t> bytes) const;
  /// The same for bytes that the handle takes over: its strings and binaries point into
  /// them instead of being copied.
  [[nodiscard]] msgpack::object_handle Unpack(std::vector<std::uint8_t>&& bytes) const;

  /// The header of the map at `offset`: its entry count, and in `offset` the position of
  /// its first key. Throws MessagePackDecodeException when no map starts there.
  [[nodiscard]] static std::uint32_t ReadMapHeader(std::span<const std::uint8_t> bytes, std::size_t& offset);
  /// Reads the string at `offset` (moving `offset` past it); false, with `offset`
  /// unchanged, when the value there is not a string. Throws on truncated input.
  [[nodiscard]] static bool TryReadString(std::span<const std::uint8_t> bytes, std::size_t& offset, std::string& out);
};

/// The text form of a decoded value: a string as it stands, nil as empty text, anything
/// else in msgpack-cxx's JSON-like form.
[[nodiscard]] std::string MessagePackValueText(const msgpack::object& value);

/// The value stored under `key` in `map` (a map object), or null when `map` is not a map
/// or has no string key equal to `key`.
[[nodiscard]] const msgpack::object* FindMessagePackKey(const msgpack::object& map, std::string_view key);

}  // namespace kiv
