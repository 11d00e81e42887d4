#include "framework/chain/crypto/Address.h"

#include <algorithm>
#include <stdexcept>

#include "framework/chain/crypto/Hex.h"
#include "framework/chain/crypto/Keccak.h"

namespace kiv::chain {

AddressBytes ParseAddress(std::string_view text) {
  const bool prefixed = text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  if (!prefixed || text.size() != 42) throw std::invalid_argument("Invalid address: \"" + std::string(text) + "\"");
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ParseHexData(text);
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("Invalid address: \"" + std::string(text) + "\"");
  }
  AddressBytes out{};
  std::copy(bytes.begin(), bytes.end(), out.begin());
  return out;
}

std::string ToChecksumAddress(std::span<const std::uint8_t, 20> address) {
  std::string lower = ToHexData(address).substr(2);
  const Hash32 hash = Keccak256(lower);
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const int nibble = (i % 2 == 0) ? hash[i / 2] >> 4 : hash[i / 2] & 15;
    if (lower[i] >= 'a' && nibble >= 8) lower[i] = static_cast<char>(lower[i] - 'a' + 'A');
  }
  return "0x" + lower;
}

AddressBytes AddressOfPublicKey(std::span<const std::uint8_t, 65> publicKey) {
  const Hash32 hash = Keccak256(publicKey.subspan(1));
  AddressBytes out{};
  std::copy(hash.begin() + 12, hash.end(), out.begin());
  return out;
}

}  // namespace kiv::chain
