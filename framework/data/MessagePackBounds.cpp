/*
 * Checks the structure of MessagePack input by walking its type bytes before the msgpack library
 * builds objects from it. Unpack first runs SkipValue over the whole buffer, so truncation,
 * inflated counts and deep nesting end as MessagePackDecodeException before unpacking starts.
 * SkipValue learns the size of each step from ReadHead, which reads lengths through ReadBigEndian.
 * ReadMapHeader and TryReadString read at the caller's offset and advance it only on success. The
 * free functions at the end work on objects that are already unpacked.
 */
#include "framework/data/MessagePackBounds.h"

#include <sstream>
#include <vector>

namespace kiv {

namespace {

[[noreturn]] void Malformed(const char* what) { throw MessagePackDecodeException(std::string("MessagePack: ") + what); }

std::uint64_t ReadBigEndian(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
  // Comparing by subtraction avoids an overflow of offset + width; the first test keeps the
  // subtraction from wrapping below zero.
  if (offset > bytes.size() || bytes.size() - offset < width) Malformed("truncated input");
  std::uint64_t value = 0;
  // The most significant byte comes first: 01 02 with width 2 gives (1 << 8) | 2 = 258.
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[offset + i];
  return value;
}

// What follows a type byte: header bytes to read a length from, the payload length
// (fixed, or read), and how many nested values follow.
struct Head {
  std::size_t headerBytes = 0;  // bytes after the type byte before the payload
  std::uint64_t payload = 0;    // payload bytes after the header
  std::uint64_t children = 0;   // nested values (map entries count twice)
};

Head ReadHead(std::span<const std::uint8_t> bytes, std::size_t offset) {
  if (offset >= bytes.size()) Malformed("truncated input");
  const std::uint8_t b = bytes[offset];
  const std::size_t next = offset + 1;
  Head head;
  // The value sits in the type byte itself, so the zeroed head makes the caller advance by just
  // one byte.
  if (b <= 0x7f || b >= 0xe0) return head;                           // fixint
  // Keys and values are separate nested values: 0x82 holds two entries and yields four children.
  if (b <= 0x8f) return Head{0, 0, std::uint64_t{b & 0x0fu} * 2};      // fixmap
  if (b <= 0x9f) return Head{0, 0, std::uint64_t{b & 0x0fu}};          // fixarray
  if (b <= 0xbf) return Head{0, std::uint64_t{b & 0x1fu}, 0};          // fixstr
  switch (b) {
    case 0xc0: case 0xc2: case 0xc3: return head;                                   // nil, bools
    case 0xc4: case 0xd9: return Head{1, ReadBigEndian(bytes, next, 1), 0};         // bin8, str8
    case 0xc5: case 0xda: return Head{2, ReadBigEndian(bytes, next, 2), 0};         // bin16, str16
    case 0xc6: case 0xdb: return Head{4, ReadBigEndian(bytes, next, 4), 0};         // bin32, str32
    // The header covers the length field plus the extension type byte, but only the length is
    // read: c7 05 gives headerBytes 2 and payload 5.
    case 0xc7: return Head{2, ReadBigEndian(bytes, next, 1), 0};                     // ext8 (+type)
    case 0xc8: return Head{3, ReadBigEndian(bytes, next, 2), 0};                     // ext16
    case 0xc9: return Head{5, ReadBigEndian(bytes, next, 4), 0};                     // ext32
    // Fixed-width numbers have no length field; this and the next three cases give their 4, 8, 1
    // or 2 bytes directly as payload.
    case 0xca: case 0xce: case 0xd2: return Head{0, 4, 0};
    case 0xcb: case 0xcf: case 0xd3: return Head{0, 8, 0};
    case 0xcc: case 0xd0: return Head{0, 1, 0};
    case 0xcd: case 0xd1: return Head{0, 2, 0};
    // The fixext payloads include the extension type byte, so one data byte counts as 2 and
    // sixteen count as 17.
    case 0xd4: return Head{0, 2, 0};                                                 // fixext1
    case 0xd5: return Head{0, 3, 0};
    case 0xd6: return Head{0, 5, 0};
    case 0xd7: return Head{0, 9, 0};
    case 0xd8: return Head{0, 17, 0};
    case 0xdc: return Head{2, 0, ReadBigEndian(bytes, next, 2)};                     // array16
    case 0xdd: return Head{4, 0, ReadBigEndian(bytes, next, 4)};                     // array32
    case 0xde: return Head{2, 0, ReadBigEndian(bytes, next, 2) * 2};                 // map16
    // The doubling is done in 64 bits, so a count of 0xffffffff does not wrap and still fails the
    // caller's size check.
    case 0xdf: return Head{4, 0, ReadBigEndian(bytes, next, 4) * 2};                 // map32
    default: Malformed("reserved type byte 0xc1");
  }
}

}  // namespace

// Returns the offset just past one complete value. An explicit stack replaces recursion, so
// nesting does not consume the call stack. For 92 01 a1 61 the array pushes 2, the integer moves
// the offset to 2, the string takes its header and one payload byte, and the result is 4.
std::size_t MessagePackBounds::SkipValue(std::span<const std::uint8_t> bytes, std::size_t offset) const {
  if (bytes.size() > maxBytes) Malformed("input larger than the limit");
  // Values still to read at each open nesting level; the root is one value at depth 0.
  std::vector<std::uint64_t> pending{1};
  while (!pending.empty()) {
    if (pending.back() == 0) {
      pending.pop_back();
      continue;
    }
    // The value is counted off its own level before its children are pushed, because afterwards
    // back() refers to the new level.
    --pending.back();
    const Head head = ReadHead(bytes, offset);
    offset += 1 + head.headerBytes;
    // The payload is compared as a 64-bit number before the cast below narrows it; the first test
    // keeps the subtraction valid.
    if (offset > bytes.size() || head.payload > bytes.size() - offset) Malformed("truncated input");
    offset += static_cast<std::size_t>(head.payload);
    if (head.children > 0) {
      // Every nested value takes at least one byte.
      if (head.children > bytes.size() - offset) Malformed("element count larger than the input");
      // The stack size includes the root level, so a maxDepth of 1 admits no container with
      // elements. Empty containers push nothing and are not limited here.
      if (pending.size() >= maxDepth) Malformed("nesting deeper than the limit");
      pending.push_back(head.children);
    }
  }
  return offset;
}

msgpack::object_handle MessagePackBounds::Unpack(std::span<const std::uint8_t> bytes) const {
  if (bytes.empty()) Malformed("empty input");
  const std::size_t end = SkipValue(bytes, 0);
  // The buffer must hold exactly one value; a second value after it is rejected rather than
  // ignored.
  if (end != bytes.size()) Malformed("bytes after the value");
  // Each element and each content byte takes at least one input byte, so the buffer size is an
  // upper bound for every length the library may meet.
  const auto limit = static_cast<std::size_t>(bytes.size());
  try {
    std::size_t offset = 0;
    return msgpack::unpack(reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset, nullptr, nullptr,
                           msgpack::unpack_limit(limit, limit, limit, limit, limit, maxDepth));
  } catch (const msgpack::unpack_error& e) {
    // Library errors are rethrown as the same exception type that the structure check uses, so
    // callers handle one kind of failure.
    Malformed(e.what());
  }
}

// Returns the number of entries, not doubled as in ReadHead, and leaves the offset at the first
// key. For de 00 10 it returns 16 and advances by 3.
std::uint32_t MessagePackBounds::ReadMapHeader(std::span<const std::uint8_t> bytes, std::size_t& offset) {
  if (offset >= bytes.size()) Malformed("truncated input");
  const std::uint8_t b = bytes[offset];
  if (b >= 0x80 && b <= 0x8f) {
    offset += 1;
    return b & 0x0fu;
  }
  if (b == 0xde) {
    const auto count = static_cast<std::uint32_t>(ReadBigEndian(bytes, offset + 1, 2));
    offset += 3;
    return count;
  }
  if (b == 0xdf) {
    const auto count = static_cast<std::uint32_t>(ReadBigEndian(bytes, offset + 1, 4));
    offset += 5;
    return count;
  }
  Malformed("the value is not a map");
}

// Returns false for a value that is not a string, leaving offset and out unchanged so the caller
// can treat it otherwise. Truncated input throws instead.
bool MessagePackBounds::TryReadString(std::span<const std::uint8_t> bytes, std::size_t& offset, std::string& out) {
  if (offset >= bytes.size()) Malformed("truncated input");
  const std::uint8_t b = bytes[offset];
  std::size_t header = 0;
  std::uint64_t length = 0;
  if (b >= 0xa0 && b <= 0xbf) {
    length = b & 0x1fu;
  } else if (b >= 0xd9 && b <= 0xdb) {
    // The type bytes d9, da and db give length fields of 1, 2 and 4 bytes.
    header = std::size_t{1} << (b - 0xd9);
    length = ReadBigEndian(bytes, offset + 1, header);
  } else {
    return false;
  }
  const std::size_t start = offset + 1 + header;
  if (start > bytes.size() || length > bytes.size() - start) Malformed("truncated input");
  out.assign(reinterpret_cast<const char*>(bytes.data() + start), static_cast<std::size_t>(length));
  offset = start + static_cast<std::size_t>(length);
  return true;
}

std::string MessagePackValueText(const msgpack::object& value) {
  // Strings are copied directly because the stream operator below would put them in quotes.
  if (value.type == msgpack::type::STR) return std::string(value.via.str.ptr, value.via.str.size);
  if (value.type == msgpack::type::NIL) return {};
  std::ostringstream out;
  out << value;
  return out.str();
}

// Scans linearly and returns the first match, passing over keys that are not strings. The pointer
// refers into the map's own storage, so it must not outlive the unpacked object. Null means either
// no such key or not a map.
const msgpack::object* FindMessagePackKey(const msgpack::object& map, std::string_view key) {
  if (map.type != msgpack::type::MAP) return nullptr;
  for (std::uint32_t i = 0; i < map.via.map.size; ++i) {
    const msgpack::object_kv& kv = map.via.map.ptr[i];
    if (kv.key.type == msgpack::type::STR && std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == key)
      return &kv.val;
  }
  return nullptr;
}

}  // namespace kiv
