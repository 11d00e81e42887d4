#include "framework/core/util/Hash.h"

#include <bit>

namespace kiv {

std::int64_t Hash::GetFNV_1Hash(std::span<const std::uint8_t> bytes) noexcept {
  std::uint64_t h = FnvOffsetBasis64;
  for (std::uint8_t b : bytes) h = FeedByte(h, b);
  return static_cast<std::int64_t>(h);
}

std::uint32_t Hash::MurmurHash3_x86_32(std::span<const std::uint8_t> bytes, std::uint32_t seed) noexcept {
  constexpr std::uint32_t c1 = 0xcc9e2d51;
  constexpr std::uint32_t c2 = 0x1b873593;
  const std::size_t n = bytes.size();
  const std::size_t blocks = n / 4;
  std::uint32_t h = seed;
  for (std::size_t i = 0; i < blocks; ++i) {
    std::uint32_t k = static_cast<std::uint32_t>(bytes[i * 4]) | static_cast<std::uint32_t>(bytes[i * 4 + 1]) << 8 |
                      static_cast<std::uint32_t>(bytes[i * 4 + 2]) << 16 |
                      static_cast<std::uint32_t>(bytes[i * 4 + 3]) << 24;
    k *= c1;
    k = std::rotl(k, 15);
    k *= c2;
    h ^= k;
    h = std::rotl(h, 13);
    h = h * 5 + 0xe6546b64;
  }
  const std::size_t tail = blocks * 4;
  std::uint32_t k = 0;
  switch (n & 3) {
    case 3:
      k ^= static_cast<std::uint32_t>(bytes[tail + 2]) << 16;
      [[fallthrough]];
    case 2:
      k ^= static_cast<std::uint32_t>(bytes[tail + 1]) << 8;
      [[fallthrough]];
    case 1:
      k ^= bytes[tail];
      k *= c1;
      k = std::rotl(k, 15);
      k *= c2;
      h ^= k;
      break;
    default:
      break;
  }
  h ^= static_cast<std::uint32_t>(n);
  h ^= h >> 16;
  h *= 0x85ebca6b;
  h ^= h >> 13;
  h *= 0xc2b2ae35;
  h ^= h >> 16;
  return h;
}

std::int32_t Hash::CreateIntHash(std::string_view utf8, std::uint32_t seed) {
  if (utf8.empty()) return 0;
  const auto* data = reinterpret_cast<const std::uint8_t*>(utf8.data());
  return static_cast<std::int32_t>(MurmurHash3_x86_32({data, utf8.size()}, seed) & 0x7fffffffu);
}

}  // namespace kiv
