#pragma once
// EvmAccount: what a private key and a chain id make: the EIP-55 address and the key that
// signs the account's transactions for that chain. The key lives in a wiped buffer and
// is given out as text only where an operation's result is the key itself.

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "framework/chain/numeric/BigInteger.h"

namespace kiv {

class EvmAccount {
 public:
  /// From a private key in hexadecimal text ("0x" optional); throws std::invalid_argument
  /// ("Invalid private key.") for anything that is not a valid secp256k1 key.
  [[nodiscard]] static std::shared_ptr<const EvmAccount> FromPrivateKeyText(std::string_view privateKey,
                                                                            BigInteger chainId);
  /// From the 32 key bytes.
  [[nodiscard]] static std::shared_ptr<const EvmAccount> FromPrivateKey(std::span<const std::uint8_t> key,
                                                                        BigInteger chainId);
  ~EvmAccount();
  EvmAccount(const EvmAccount&) = delete;
  EvmAccount& operator=(const EvmAccount&) = delete;

  /// "0x" and the EIP-55 checksum digits.
  [[nodiscard]] const std::string& Address() const noexcept { return address_; }
  /// "0x" and 64 lower-case digits. The caller owns the copy and should wipe it.
  [[nodiscard]] std::string PrivateKey() const;
  /// The chain id this account signs for.
  [[nodiscard]] const BigInteger& ChainId() const noexcept { return chainId_; }
  /// The 32 key bytes, for signing inside the chain client.
  [[nodiscard]] std::span<const std::uint8_t> KeyBytes() const noexcept;

 private:
  struct Key;
  EvmAccount(std::unique_ptr<Key> key, std::string address, BigInteger chainId);
  std::unique_ptr<Key> key_;
  std::string address_;
  BigInteger chainId_;
};

using EvmAccountPtr = std::shared_ptr<const EvmAccount>;

}  // namespace kiv
