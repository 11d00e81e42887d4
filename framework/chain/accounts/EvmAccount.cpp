/*
 * Turns a private key into an account by checking it, deriving the address from its public key and
 * storing the key in a SecretBytes behind a pointer. Text input is parsed first and then takes the
 * same path as raw bytes, so both get the same validation.
 */
#include "framework/chain/accounts/EvmAccount.h"

#include <stdexcept>

#include "framework/chain/crypto/Address.h"
#include "framework/chain/crypto/Hex.h"
#include "framework/chain/crypto/SecretBytes.h"
#include "framework/chain/crypto/Secp256k1.h"

namespace kiv {

struct EvmAccount::Key {
  chain::SecretBytes bytes;
};

EvmAccount::EvmAccount(std::unique_ptr<Key> key, std::string address, BigInteger chainId)
    : key_(std::move(key)), address_(std::move(address)), chainId_(std::move(chainId)) {}

// Defined here because the unique_ptr needs the complete Key to destroy it.
EvmAccount::~EvmAccount() = default;

EvmAccountPtr EvmAccount::FromPrivateKey(std::span<const std::uint8_t> key, BigInteger chainId) {
  if (!chain::IsValidPrivateKey(key)) throw std::invalid_argument("Invalid private key.");
  const auto publicKey = chain::PublicKeyUncompressed(key);
  const auto address = chain::AddressOfPublicKey(publicKey);
  auto held = std::make_unique<Key>();
  held->bytes = chain::SecretBytes(key);
  // make_shared cannot reach the private constructor, hence the plain new.
  return EvmAccountPtr(new EvmAccount(std::move(held), chain::ToChecksumAddress(address), std::move(chainId)));
}

EvmAccountPtr EvmAccount::FromPrivateKeyText(std::string_view privateKey, BigInteger chainId) {
  chain::SecretBytes key;
  try {
    std::vector<std::uint8_t> parsed = chain::ParseHexData(privateKey);
    key = chain::SecretBytes(parsed);
    chain::Wipe(std::span<std::uint8_t>(parsed));
  } catch (const std::invalid_argument&) {
    // Malformed hex reports the same text as an out-of-range key.
    throw std::invalid_argument("Invalid private key.");
  }
  return FromPrivateKey(key.span(), std::move(chainId));
}

std::string EvmAccount::PrivateKey() const { return chain::ToHexData(key_->bytes.span()); }

std::span<const std::uint8_t> EvmAccount::KeyBytes() const noexcept { return key_->bytes.span(); }

}  // namespace kiv
