#pragma once
// Signing of the chain client's transactions: EIP-1559 (type 2) for every send, and
// EIP-155 legacy transactions with a plain gas price (the backlog's replacements).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/chain/crypto/Keccak.h"
#include "framework/chain/numeric/BigIntegerMath.h"

namespace kiv::chain {

/// The fields a transaction is signed over. `to` is 20 bytes, or empty for a contract
/// creation. Legacy transactions read `gasPrice`; type 2 reads the two fee caps.
struct UnsignedTransaction {
  BigInt chainId = 1;
  BigInt nonce = 0;
  BigInt gasPrice = 0;
  BigInt maxPriorityFeePerGas = 0;
  BigInt maxFeePerGas = 0;
  BigInt gasLimit = 0;
  std::vector<std::uint8_t> to;
  BigInt value = 0;
  std::vector<std::uint8_t> data;
};

/// A signed transaction: the raw bytes for eth_sendRawTransaction and its hash.
struct SignedTransaction {
  std::vector<std::uint8_t> raw;
  Hash32 hash{};
};

/// The digest a type-2 transaction is signed over.
[[nodiscard]] Hash32 Eip1559SigningHash(const UnsignedTransaction& tx);
/// Signs as type 2 (empty access list).
[[nodiscard]] SignedTransaction SignEip1559(const UnsignedTransaction& tx, std::span<const std::uint8_t> privateKey);
/// The digest an EIP-155 legacy transaction is signed over.
[[nodiscard]] Hash32 LegacySigningHash(const UnsignedTransaction& tx);
/// Signs as an EIP-155 legacy transaction (v = recovery id + chain id × 2 + 35).
[[nodiscard]] SignedTransaction SignLegacy(const UnsignedTransaction& tx, std::span<const std::uint8_t> privateKey);

}  // namespace kiv::chain
