#include "framework/data/messagepack/MessagePackBounds.h"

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
  if (b <= 0x7f || b >= 0xe0) return head;                           // fixint
  if (b <= 0x8f) return Head{0, 0, std::uint64_t{b & 0x0fu} * 2};      // fixmap
  if (b <= 0x9f) return Head{0, 0, std::uint64_t{b & 0x0fu}};          // fixarray
  if (b <= 0xbf) return Head{0, std::uint64_t{b & 0x1fu}, 0};          // fixstr
  switch (b) {
    case 0xc0: case 0xc2: case 0xc3: return head;                                   // nil, bools
    case 0xc4: case 0xd9: return Head{1, ReadBigEndian(bytes, next, 1), 0};         // bin8, str8
    case 0xc5: case 0xda: return Head{2, ReadBigEndian(bytes, next, 2), 0};         // bin16, str16
    case 0xc6: case 0xdb: return Head{4, ReadBigEndian(bytes, next, 4), 0};         // bin32, str32
    case 0xc7: return Head{2, ReadBigEndian(bytes, next, 1), 0};                     // ext8 (+type)
    case 0xc8: return Head{3, ReadBigEndian(bytes, next, 2), 0};                     // ext16
    case 0xc9: return Head{5, ReadBigEndian(bytes, next, 4), 0};                     // ext32
    case 0xca: case 0xce: case 0xd2: return Head{0, 4, 0};
    case 0xcb: case 0xcf: case 0xd3: return Head{0, 8, 0};
    case 0xcc: case 0xd0: return Head{0, 1, 0};
    case 0xcd: case 0xd1: return Head{0, 2, 0};
    case 0xd4: return Head{0, 2, 0};                                                 // fixext1
    case 0xd5: return Head{0, 3, 0};
    case 0xd6: return Head{0, 5, 0};
    case 0xd7: return Head{0, 9, 0};
    case 0xd8: return Head{0, 17, 0};
    case 0xdc: return Head{2, 0, ReadBigEndian(bytes, next, 2)};                     // array16
    case 0xdd: return Head{4, 0, ReadBigEndian(bytes, next, 4)};                     // array32
    case 0xde: return Head{2, 0, ReadBigEndian(bytes, next, 2) * 2};                 // map16
    case 0xdf: return Head{4, 0, ReadBigEndian(bytes, next, 4) * 2};                 // map32
    default: Malformed("reserved type byte 0xc1");
  }
}

}  // namespace

std::size_t MessagePackBounds::SkipValue(std::span<const std::uint8_t> bytes, std::size_t offset) const {
  if (bytes.size() > maxBytes) Malformed("input larger than the limit");
  // Values still to read at each open nesting level; the root is one value at depth 0.
  std::vector<std::uint64_t> pending{1};
  while (!pending.empty()) {
    if (pending.back() == 0) {
      pending.pop_back();
      continue;
    }
    --pending.back();
    const Head head = ReadHead(bytes, offset);
    offset += 1 + head.headerBytes;
    if (offset > bytes.size() || head.payload > bytes.size() - offset) Malformed("truncated input");
    offset += static_cast<std::size_t>(head.payload);
    if (head.children > 0) {
      // Every nested value takes at least one byte.
      if (head.children > bytes.size() - offset) Malformed("element count larger than the input");
      if (pending.size() >= maxDepth) Malformed("nesting deeper than the limit");
      pending.push_back(head.children);
    }
  }
  return offset;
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
