/*
 * Turns decimal text or a chain integer into a 32-bit token id, checking the range before
 * narrowing so that a large id throws instead of wrapping to another token's.
 */
#include "game/wallet/chain/NftTokenId.h"

#include <stdexcept>
#include <string>

#include "framework/chain/numeric/BigIntegerMath.h"

namespace nerolu {

namespace {
[[noreturn]] void TooLarge(std::string_view id) {
  throw std::out_of_range("The NFT token id " + std::string(id) +
                          " is outside 0 to 4294967295, the ids the wallet holds; it is refused.");
}
}  // namespace

std::uint32_t NftTokenId::Parse(std::string_view text) {
  if (text.empty()) throw std::invalid_argument("An NFT token id is empty.");
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      throw std::invalid_argument("The NFT token id \"" + std::string(text.substr(0, 80)) +
                                  "\" is not a whole decimal number.");
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    // Tested after each digit, so value is at most 4294967295 before the next multiplication and
    // cannot overflow 64 bits however long the text is. For "4294967296" the last digit gives
    // 4294967296, one above Max, and throws.
    if (value > Max) TooLarge(text.substr(0, 80));
  }
  return static_cast<std::uint32_t>(value);
}

std::uint32_t NftTokenId::FromChain(const kiv::BigInteger& value) {
  // Compared in the wide type, because a cast first would turn 4294967296 into 0.
  const auto big = kiv::chain::ToBig(value);
  if (big < 0 || big > Max) TooLarge(value.ToString());
  return static_cast<std::uint32_t>(big);
}

}  // namespace nerolu
