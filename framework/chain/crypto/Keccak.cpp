/*
 * Hashes bytes in one pass; the text overload hashes the characters themselves, so a hexadecimal
 * text and the bytes it spells give different digests.
 */
#include "framework/chain/crypto/Keccak.h"

#include <crypto++/keccak.h>

namespace kiv::chain {

Hash32 Keccak256(std::span<const std::uint8_t> data) {
  CryptoPP::Keccak_256 hash;
  hash.Update(data.data(), data.size());
  Hash32 out{};
  hash.Final(out.data());
  return out;
}

Hash32 Keccak256(std::string_view text) {
  return Keccak256(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace kiv::chain
