#pragma once
// RLP, the Ethereum serialisation of transactions: byte strings and lists of items.

#include <cstdint>
#include <span>
#include <vector>

namespace kiv::chain::rlp {

/// The encoding of one byte string.
[[nodiscard]] std::vector<std::uint8_t> EncodeBytes(std::span<const std::uint8_t> bytes);
/// The encoding of a list whose items are already encoded (concatenated in order).
[[nodiscard]] std::vector<std::uint8_t> EncodeList(std::span<const std::vector<std::uint8_t>> encodedItems);

}  // namespace kiv::chain::rlp
