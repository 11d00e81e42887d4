/*
 * Turns decimal text into four 64-bit words, least significant first, and back again, with Boost's
 * fixed-width big integers doing the arithmetic in between.
 */
#include "platform/numeric/UInt256.h"

#include <boost/multiprecision/cpp_int.hpp>

namespace plat {
namespace {

using Wide = boost::multiprecision::uint256_t;

Wide ToWide(const std::array<std::uint64_t, 4>& words) {
  Wide value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 64) | Wide(words[static_cast<std::size_t>(i)]);
  return value;
}

}  // namespace

std::optional<UInt256> UInt256::TryParse(std::string_view decimal) {
  if (decimal.empty()) return std::nullopt;
  // Accumulate in a wider type, so that a value past the top is seen, not wrapped.
  using Wider = boost::multiprecision::checked_uint512_t;
  static const Wider kLimit = Wider(1) << 256;
  Wider value = 0;
  for (const char c : decimal) {
    if (c < '0' || c > '9') return std::nullopt;
    // The value is below 2^256 before each digit, so times ten plus nine stays far inside 512 bits
    // and the checked type has no overflow to report.
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value >= kLimit) return std::nullopt;
  }
  UInt256 result;
  for (std::size_t i = 0; i < 4; ++i) {
    result.words_[i] = static_cast<std::uint64_t>(value & Wider(~0ull));
    value >>= 64;
  }
  return result;
}

std::string UInt256::ToString() const { return ToWide(words_).str(); }

}  // namespace plat
