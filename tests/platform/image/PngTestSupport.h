#pragma once
// Builds PNG files byte by byte, as the PNG standard lays them out, so that the
// decoder is tested on files no encoder of this code base wrote.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plat::test {

using Bytes = std::vector<std::uint8_t>;

/// CRC-32 of ISO 3309 / PNG (reflected polynomial 0xEDB88320), bit by bit.
inline std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
  crc = ~crc;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

/// Adler-32 of RFC 1950.
inline std::uint32_t Adler32(const Bytes& data) {
  std::uint32_t a = 1;
  std::uint32_t b = 0;
  for (const auto byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return b << 16 | a;
}

inline void PutBigEndian32(Bytes& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

/// A zlib stream of `raw` in stored (uncompressed) deflate blocks of at most
/// `blockSize` bytes, with its Adler-32.
inline Bytes ZlibStored(const Bytes& raw, std::size_t blockSize = 65535) {
  Bytes out = {0x78, 0x01};  // deflate, 32 KiB window, no dictionary; 0x7801 % 31 == 0
  std::size_t offset = 0;
  do {
    const std::size_t n = std::min(blockSize, raw.size() - offset);
    const bool last = offset + n == raw.size();
    out.push_back(last ? 0x01 : 0x00);  // BFINAL, BTYPE 00 (stored)
    out.push_back(static_cast<std::uint8_t>(n));
    out.push_back(static_cast<std::uint8_t>(n >> 8));
    out.push_back(static_cast<std::uint8_t>(~n));
    out.push_back(static_cast<std::uint8_t>(~n >> 8));
    out.insert(out.end(), raw.begin() + static_cast<long>(offset), raw.begin() + static_cast<long>(offset + n));
    offset += n;
  } while (offset < raw.size());
  PutBigEndian32(out, Adler32(raw));
  return out;
}

/// One chunk: length, type, data, CRC over type and data.
inline void PutChunk(Bytes& png, std::string_view type, const Bytes& data) {
  PutBigEndian32(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = png.size();
  png.insert(png.end(), type.begin(), type.end());
  png.insert(png.end(), data.begin(), data.end());
  PutBigEndian32(png, Crc32(png.data() + typeAt, png.size() - typeAt));
}

/// Recomputes the CRC of the chunk whose length field starts at `at` (after a test
/// changed its data on purpose).
inline void FixChunkCrc(Bytes& png, std::size_t at) {
  const std::uint32_t length = std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 |
                               std::uint32_t{png[at + 2]} << 8 | png[at + 3];
  const std::uint32_t crc = Crc32(png.data() + at + 4, 4 + length);
  for (int i = 0; i < 4; ++i) {
    png[at + 8 + length + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(crc >> (24 - 8 * i));
  }
}

struct PngParts {
  std::uint32_t width = 1;
  std::uint32_t height = 1;
  std::uint8_t bitDepth = 8;
  std::uint8_t colorType = 6;
  Bytes scanlines;               // every row: its filter byte, then its packed samples
  Bytes palette;                 // PLTE data, when not empty
  Bytes transparency;            // tRNS data, when not empty
  std::size_t idatSplit = 0;     // when not 0: the zlib stream in IDAT chunks of this size
  std::size_t storedBlock = 65535;
};

/// A complete PNG file of the parts.
inline Bytes BuildPng(const PngParts& parts) {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes ihdr;
  PutBigEndian32(ihdr, parts.width);
  PutBigEndian32(ihdr, parts.height);
  ihdr.insert(ihdr.end(), {parts.bitDepth, parts.colorType, 0, 0, 0});
  PutChunk(png, "IHDR", ihdr);
  if (!parts.palette.empty()) PutChunk(png, "PLTE", parts.palette);
  if (!parts.transparency.empty()) PutChunk(png, "tRNS", parts.transparency);
  const Bytes zlib = ZlibStored(parts.scanlines, parts.storedBlock);
  if (parts.idatSplit == 0) {
    PutChunk(png, "IDAT", zlib);
  } else {
    for (std::size_t at = 0; at < zlib.size(); at += parts.idatSplit) {
      const std::size_t n = std::min(parts.idatSplit, zlib.size() - at);
      PutChunk(png, "IDAT", Bytes(zlib.begin() + static_cast<long>(at), zlib.begin() + static_cast<long>(at + n)));
    }
  }
  PutChunk(png, "IEND", {});
  return png;
}

/// Offset of the length field of the first chunk of `type`; throws when absent.
inline std::size_t FindChunk(const Bytes& png, std::string_view type) {
  std::size_t at = 8;
  while (at + 8 <= png.size()) {
    const std::uint32_t length = std::uint32_t{png[at]} << 24 | std::uint32_t{png[at + 1]} << 16 |
                                 std::uint32_t{png[at + 2]} << 8 | png[at + 3];
    if (std::string_view(reinterpret_cast<const char*>(png.data() + at + 4), 4) == type) return at;
    at += 12 + length;
  }
  throw std::runtime_error("no chunk " + std::string(type));
}

}  // namespace plat::test
