#include "framework/data/messagepack/MessagePackBounds.h"

#include <array>
#include <memory>
#include <sstream>
#include <vector>

namespace kiv {

namespace {

[[noreturn]] void Malformed(const char* what) { throw MessagePackDecodeException(std::string("MessagePack: ") + what); }

std::uint64_t ReadBigEndian(std::span<const std::uint8_t> bytes, std::size_t offset, std::size_t width) {
  if (offset > bytes.size() || bytes.size() - offset < width) Malformed("truncated input");
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[offset + i];
  return value;
}

}  // namespace

std::size_t MessagePackBounds::SkipValue(std::span<const std::uint8_t> bytes, std::size_t offset) const {
  return SkipValue(bytes, offset, 1);
}

namespace {

// How each format byte's value is laid out, for skipping, in one word: a length of
// `lengthBytes` big-endian bytes follows the format byte (none for the fixed formats), then
// `fixed` more bytes of payload (an ext's type byte, a number's bytes, a fixstr's text) and,
// for strings, binaries and exts, `length` bytes; an array has `fixed + length` elements, a
// map twice as many nested values.
enum Shape : std::uint16_t { kScalar = 0, kArray = 1, kMap = 2, kReserved = 3 };
constexpr std::uint16_t Layout(Shape shape, unsigned lengthBytes, unsigned fixed) {
  return static_cast<std::uint16_t>(shape | lengthBytes << 2 | fixed << 8);
}

constexpr std::array<std::uint16_t, 256> MakeLayouts() {
  std::array<std::uint16_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) t[b] = Layout(kScalar, 0, 0);  // fixints, nil, booleans
  for (unsigned b = 0x80; b <= 0x8f; ++b) t[b] = Layout(kMap, 0, b & 0x0f);
  for (unsigned b = 0x90; b <= 0x9f; ++b) t[b] = Layout(kArray, 0, b & 0x0f);
  for (unsigned b = 0xa0; b <= 0xbf; ++b) t[b] = Layout(kScalar, 0, b & 0x1f);
  t[0xc1] = Layout(kReserved, 0, 0);
  t[0xc4] = t[0xd9] = Layout(kScalar, 1, 0);  // bin8, str8
  t[0xc5] = t[0xda] = Layout(kScalar, 2, 0);  // bin16, str16
  t[0xc6] = t[0xdb] = Layout(kScalar, 4, 0);  // bin32, str32
  t[0xc7] = Layout(kScalar, 1, 1);            // ext8, ext16, ext32: the type byte
  t[0xc8] = Layout(kScalar, 2, 1);
  t[0xc9] = Layout(kScalar, 4, 1);
  t[0xca] = t[0xce] = t[0xd2] = Layout(kScalar, 0, 4);
  t[0xcb] = t[0xcf] = t[0xd3] = Layout(kScalar, 0, 8);
  t[0xcc] = t[0xd0] = Layout(kScalar, 0, 1);
  t[0xcd] = t[0xd1] = Layout(kScalar, 0, 2);
  t[0xd4] = Layout(kScalar, 0, 2);  // fixext 1, 2, 4, 8, 16 with their type byte
  t[0xd5] = Layout(kScalar, 0, 3);
  t[0xd6] = Layout(kScalar, 0, 5);
  t[0xd7] = Layout(kScalar, 0, 9);
  t[0xd8] = Layout(kScalar, 0, 17);
  t[0xdc] = Layout(kArray, 2, 0);
  t[0xdd] = Layout(kArray, 4, 0);
  t[0xde] = Layout(kMap, 2, 0);
  t[0xdf] = Layout(kMap, 4, 0);
  return t;
}
constexpr std::array<std::uint16_t, 256> kLayouts = MakeLayouts();

}  // namespace

std::size_t MessagePackBounds::SkipValue(std::span<const std::uint8_t> bytes, std::size_t offset,
                                         std::size_t depth) const {
  if (bytes.size() > maxBytes) Malformed("input larger than the limit");
  if (offset > bytes.size()) Malformed("truncated input");
  // One value, then the values still to read of each open container, one format byte at a
  // time through kLayouts. Deep input stays off the call stack.
  const std::uint8_t* const begin = bytes.data();
  const std::uint8_t* p = begin + offset;
  const std::uint8_t* const end = begin + bytes.size();
  std::uint64_t remaining = 1;       // values still to read at the innermost open level
  std::vector<std::uint64_t> outer;  // the same for each level around it
  for (;;) {
    if (remaining == 0) {
      if (outer.empty()) break;
      remaining = outer.back();
      outer.pop_back();
      --depth;
      continue;
    }
    --remaining;
    if (p == end) Malformed("truncated input");
    const std::uint8_t format = *p++;
    if (format >= 0xa0 && format <= 0xbf) {  // fixstr, the most common value: keys, short texts
      const std::size_t length = format & 0x1fu;
      if (length > static_cast<std::size_t>(end - p)) Malformed("truncated input");
      p += length;
      continue;
    }
    const unsigned layout = kLayouts[format];
    std::uint64_t length = layout >> 8;
    if (const unsigned lengthBytes = (layout >> 2) & 7u; lengthBytes != 0) {
      if (lengthBytes > static_cast<std::size_t>(end - p)) Malformed("truncated input");
      std::uint64_t read = 0;
      for (unsigned i = 0; i < lengthBytes; ++i) read = (read << 8) | p[i];
      p += lengthBytes;
      length += read;
    }
    const unsigned shape = layout & 3u;
    if (shape == kScalar) {
      if (length > static_cast<std::uint64_t>(end - p)) Malformed("truncated input");
      p += length;
      continue;
    }
    if (shape == kReserved) Malformed("reserved type byte 0xc1");
    const std::uint64_t children = shape == kMap ? length * 2 : length;
    if (children > 0) {
      // Every nested value takes at least one byte.
      if (children > static_cast<std::uint64_t>(end - p)) Malformed("element count larger than the input");
      if (depth >= maxDepth) Malformed("nesting deeper than the limit");
      outer.push_back(remaining);
      remaining = children;
      ++depth;
    }
  }
  return static_cast<std::size_t>(p - begin);
}

namespace {

// msgpack-cxx's object builder, held to the bounds while it parses (one pass over the
// bytes). msgpack-cxx reads a string only once all of it is in the input, but it
// allocates the elements of an array or a map as soon as it reads the count: every nested
// value takes at least one byte, so the counts of all containers together may not exceed
// the input's size, which keeps what a forged count makes it allocate in proportion to
// the bytes actually given.
class BoundedObjectVisitor : public msgpack::v2::detail::create_object_visitor {
  using Base = msgpack::v2::detail::create_object_visitor;

 public:
  BoundedObjectVisitor(const MessagePackBounds& bounds, std::size_t size, bool reference)
      : Base(reference ? &ReferenceAll : nullptr, nullptr, Limit(bounds, size)),
        elementBudget_(size),
        maxDepth_(bounds.maxDepth) {}

  bool start_array(std::uint32_t count) {
    Open(count);
    return Base::start_array(count);
  }
  bool end_array() {
    --depth_;
    return Base::end_array();
  }
  bool start_map(std::uint32_t count) {
    Open(std::uint64_t{count} * 2);
    return Base::start_map(count);
  }
  bool end_map() {
    --depth_;
    return Base::end_map();
  }

 private:
  static bool ReferenceAll(msgpack::type::object_type, std::size_t, void*) { return true; }
  static msgpack::unpack_limit Limit(const MessagePackBounds& bounds, std::size_t size) {
    return msgpack::unpack_limit(size, size, size, size, size, bounds.maxDepth);
  }
  void Open(std::uint64_t children) {
    ++depth_;
    if (children == 0) return;
    if (children > elementBudget_) Malformed("element count larger than the input");
    elementBudget_ -= static_cast<std::size_t>(children);
    if (depth_ >= maxDepth_) Malformed("nesting deeper than the limit");
  }

  std::size_t elementBudget_;
  std::size_t maxDepth_;
  std::size_t depth_ = 0;  // open arrays and maps, the one being opened included
};

msgpack::object_handle BoundedUnpack(const MessagePackBounds& bounds, std::span<const std::uint8_t> bytes,
                                     std::unique_ptr<msgpack::zone> zone, bool reference) {
  if (bytes.empty()) Malformed("empty input");
  if (bytes.size() > bounds.maxBytes) Malformed("input larger than the limit");
  BoundedObjectVisitor visitor(bounds, bytes.size(), reference);
  visitor.set_zone(*zone);
  try {
    std::size_t offset = 0;
    if (!msgpack::v2::parse(reinterpret_cast<const char*>(bytes.data()), bytes.size(), offset, visitor))
      Malformed("truncated input");
    if (offset != bytes.size()) Malformed("bytes after the value");
  } catch (const msgpack::unpack_error& e) {
    Malformed(e.what());
  }
  return msgpack::object_handle(visitor.data(), std::move(zone));
}

}  // namespace

msgpack::object_handle MessagePackBounds::Unpack(std::span<const std::uint8_t> bytes) const {
  return BoundedUnpack(*this, bytes, std::make_unique<msgpack::zone>(), false);
}

msgpack::object_handle MessagePackBounds::Unpack(std::vector<std::uint8_t>&& bytes) const {
  // The zone keeps the bytes, so strings and binaries can point into them uncopied.
  auto owned = std::make_unique<std::vector<std::uint8_t>>(std::move(bytes));
  const std::span<const std::uint8_t> view(*owned);
  auto zone = std::make_unique<msgpack::zone>();
  zone->push_finalizer(std::move(owned));
  return BoundedUnpack(*this, view, std::move(zone), true);
}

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

bool MessagePackBounds::TryReadString(std::span<const std::uint8_t> bytes, std::size_t& offset, std::string& out) {
  if (offset >= bytes.size()) Malformed("truncated input");
  const std::uint8_t b = bytes[offset];
  std::size_t header = 0;
  std::uint64_t length = 0;
  if (b >= 0xa0 && b <= 0xbf) {
    length = b & 0x1fu;
  } else if (b >= 0xd9 && b <= 0xdb) {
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
  if (value.type == msgpack::type::STR) return std::string(value.via.str.ptr, value.via.str.size);
  if (value.type == msgpack::type::NIL) return {};
  std::ostringstream out;
  out << value;
  return out.str();
}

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
