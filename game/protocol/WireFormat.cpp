#include "game/protocol/WireFormat.h"

#include <bit>
#include <cstring>
#include <limits>
#include <vector>

namespace nerolu {

WireReader::WireReader(std::span<const std::uint8_t> bytes, const kiv::MessagePackBounds& bounds)
    : bytes_(bytes), maxDepth_(bounds.maxDepth) {
  if (bytes.size() > bounds.maxBytes) Fail("the input is larger than the bound");
}

void WireReader::Fail(std::string_view what) const {
  throw kiv::MessagePackDecodeException("MessagePack: " + std::string(what) + " at offset " + std::to_string(offset_));
}

std::uint64_t WireReader::SkipHead() {
  const std::uint8_t f = Peek();
  ++offset_;
  std::uint64_t children = 0;
  std::size_t payload = 0;
  if (f <= 0x7f || f >= 0xe0 || f == 0xc0 || f == 0xc2 || f == 0xc3) {
  } else if ((f & 0xf0) == 0x80) {
    children = 2u * (f & 0x0f);
  } else if ((f & 0xf0) == 0x90) {
    children = f & 0x0f;
  } else if ((f & 0xe0) == 0xa0) {
    payload = f & 0x1f;
  } else {
    switch (f) {
      case 0xc4: case 0xd9: payload = Be(1); break;
      case 0xc5: case 0xda: payload = Be(2); break;
      case 0xc6: case 0xdb: payload = Be(4); break;
      case 0xc7: payload = Be(1) + 1; break;
      case 0xc8: payload = Be(2) + 1; break;
      case 0xc9: payload = Be(4) + 1; break;
      case 0xca: payload = 4; break;
      case 0xcb: payload = 8; break;
      case 0xcc: case 0xd0: payload = 1; break;
      case 0xcd: case 0xd1: payload = 2; break;
      case 0xce: case 0xd2: payload = 4; break;
      case 0xcf: case 0xd3: payload = 8; break;
      case 0xd4: payload = 2; break;
      case 0xd5: payload = 3; break;
      case 0xd6: payload = 5; break;
      case 0xd7: payload = 9; break;
      case 0xd8: payload = 17; break;
      case 0xdc: children = Be(2); break;
      case 0xdd: children = Be(4); break;
      case 0xde: children = 2 * Be(2); break;
      case 0xdf: children = 2 * Be(4); break;
      default: Fail("an unknown format byte");
    }
  }
  Need(payload);
  offset_ += payload;
  if (children > bytes_.size() - offset_) Fail("a count beyond the input");
  return children;
}

void WireReader::Skip() {
  const std::uint64_t first = SkipHead();
  if (first == 0) return;  // a scalar, a string, an empty container: no stack
  // The values still to skip of each open container: deep input stays off the call stack.
  if (depth_ + 1 > maxDepth_) Fail("nesting deeper than the bound");
  std::vector<std::uint64_t> remaining{0, first};
  while (remaining.size() > 1) {
    if (remaining.back() == 0) {
      remaining.pop_back();
      continue;
    }
    --remaining.back();
    const std::uint64_t children = SkipHead();
    if (children > 0) {
      if (depth_ + remaining.size() > maxDepth_) Fail("nesting deeper than the bound");
      remaining.push_back(children);
    }
  }
}

void WireWriter::Be(std::uint64_t v, int n) {
  for (int i = n - 1; i >= 0; --i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void WireWriter::UInt(std::uint64_t v) {
  if (v <= 0x7f) {
    out_.push_back(static_cast<std::uint8_t>(v));
  } else if (v <= 0xff) {
    out_.push_back(0xcc);
    Be(v, 1);
  } else if (v <= 0xffff) {
    out_.push_back(0xcd);
    Be(v, 2);
  } else if (v <= 0xffffffffu) {
    out_.push_back(0xce);
    Be(v, 4);
  } else {
    out_.push_back(0xcf);
    Be(v, 8);
  }
}

void WireWriter::Int(std::int64_t v) {
  if (v >= 0) {
    UInt(static_cast<std::uint64_t>(v));
  } else if (v >= -32) {
    out_.push_back(static_cast<std::uint8_t>(v));
  } else if (v >= -128) {
    out_.push_back(0xd0);
    Be(static_cast<std::uint64_t>(v), 1);
  } else if (v >= -32768) {
    out_.push_back(0xd1);
    Be(static_cast<std::uint64_t>(v), 2);
  } else if (v >= std::numeric_limits<std::int32_t>::min()) {
    out_.push_back(0xd2);
    Be(static_cast<std::uint64_t>(v), 4);
  } else {
    out_.push_back(0xd3);
    Be(static_cast<std::uint64_t>(v), 8);
  }
}

void WireWriter::Float(float v) {
  out_.push_back(0xca);
  Be(std::bit_cast<std::uint32_t>(v), 4);
}

void WireWriter::String(std::string_view v) {
  const std::size_t n = v.size();
  if (n <= 31) {
    out_.push_back(static_cast<std::uint8_t>(0xa0 | n));
  } else if (n <= 0xff) {
    out_.push_back(0xd9);
    Be(n, 1);
  } else if (n <= 0xffff) {
    out_.push_back(0xda);
    Be(n, 2);
  } else {
    out_.push_back(0xdb);
    Be(n, 4);
  }
  Raw(v);
}

void WireWriter::Binary(std::span<const std::uint8_t> v) {
  const std::size_t n = v.size();
  if (n <= 0xff) {
    out_.push_back(0xc4);
    Be(n, 1);
  } else if (n <= 0xffff) {
    out_.push_back(0xc5);
    Be(n, 2);
  } else {
    out_.push_back(0xc6);
    Be(n, 4);
  }
  out_.insert(out_.end(), v.begin(), v.end());
}

std::span<const std::uint8_t> WireReader::Binary() {
  const std::uint8_t f = Peek();
  std::size_t length;
  if (f == 0xc4) {
    ++offset_;
    length = Be(1);
  } else if (f == 0xc5) {
    ++offset_;
    length = Be(2);
  } else if (f == 0xc6) {
    ++offset_;
    length = Be(4);
  } else {
    Fail("a binary value was expected");
  }
  Need(length);
  const auto bytes = bytes_.subspan(offset_, length);
  offset_ += length;
  return bytes;
}

void WireWriter::MapHeader(std::uint32_t n) {
  if (n <= 15) {
    out_.push_back(static_cast<std::uint8_t>(0x80 | n));
  } else if (n <= 0xffff) {
    out_.push_back(0xde);
    Be(n, 2);
  } else {
    out_.push_back(0xdf);
    Be(n, 4);
  }
}

void WireWriter::ArrayHeader(std::uint32_t n) {
  if (n <= 15) {
    out_.push_back(static_cast<std::uint8_t>(0x90 | n));
  } else if (n <= 0xffff) {
    out_.push_back(0xdc);
    Be(n, 2);
  } else {
    out_.push_back(0xdd);
    Be(n, 4);
  }
}

}  // namespace nerolu
