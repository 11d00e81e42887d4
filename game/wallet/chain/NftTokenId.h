#pragma once
// NftTokenId: the wallet's NFT token ids are unsigned 32-bit numbers. An id reaches the
// wallet as decimal text (the game server's "nftTokenId", a metadata record) or as a
// uint256 from the chain; each entry reads it through here, so that an id above
// 4,294,967,295 is refused with an error naming it, never cut to another token's id.

#include <cstdint>
#include <string_view>

#include "framework/chain/numeric/BigInteger.h"

namespace nerolu {

class NftTokenId {
 public:
  /// The largest id the wallet holds.
  static constexpr std::uint32_t Max = 0xFFFFFFFFu;

  /// The id of a decimal text of digits only ("0" to "4294967295", leading zeros allowed).
  /// Throws std::out_of_range for a larger number and std::invalid_argument for a text
  /// that is no whole decimal number (empty, signed, blanks, other characters); both
  /// messages quote the text.
  [[nodiscard]] static std::uint32_t Parse(std::string_view text);
  /// The id of a chain value; std::out_of_range (naming the value) above Max or below 0.
  [[nodiscard]] static std::uint32_t FromChain(const kiv::BigInteger& value);
};

}  // namespace nerolu
