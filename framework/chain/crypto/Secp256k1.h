#pragma once
// The secp256k1 operations of the chain client over libsecp256k1: key checks, public
// keys, private-key tweaks (BIP-32), recoverable signatures with RFC 6979 nonces (low S,
// as the library always makes them) and public-key recovery.

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "framework/chain/crypto/Keccak.h"

namespace kiv::chain {

/// A recoverable signature: r, s and the recovery id (0 or 1).
struct RecoverableSignature {
  std::array<std::uint8_t, 32> r{};
  std::array<std::uint8_t, 32> s{};
  int recoveryId = 0;
};

/// True when `key` is 32 bytes forming a valid private key (0 < key < n).
[[nodiscard]] bool IsValidPrivateKey(std::span<const std::uint8_t> key) noexcept;
/// The public key of a private key, 65 bytes uncompressed (0x04 || x || y) or 33
/// compressed. Throws std::invalid_argument for an invalid key.
[[nodiscard]] std::array<std::uint8_t, 65> PublicKeyUncompressed(std::span<const std::uint8_t> key);
[[nodiscard]] std::array<std::uint8_t, 33> PublicKeyCompressed(std::span<const std::uint8_t> key);
/// key + tweak mod n, in place; false when the tweak is out of range or the sum is zero.
[[nodiscard]] bool PrivateKeyTweakAdd(std::span<std::uint8_t, 32> key, std::span<const std::uint8_t, 32> tweak) noexcept;
/// Signs a 32-byte digest (RFC 6979). Throws std::invalid_argument for an invalid key.
[[nodiscard]] RecoverableSignature SignRecoverable(const Hash32& digest, std::span<const std::uint8_t> key);
/// The uncompressed public key that made the signature, or none.
[[nodiscard]] std::optional<std::array<std::uint8_t, 65>> RecoverPublicKey(const Hash32& digest,
                                                                           const RecoverableSignature& signature);

}  // namespace kiv::chain
