/*
 * Wraps libsecp256k1 so that callers handle plain byte arrays and never the library's own
 * structures. Every operation goes through the one shared Context(). Deriving a public key and
 * signing first pass the key through RequireKey, which throws, whereas tweaking and recovery
 * report failure in their return value. SignRecoverable and RecoverPublicKey are inverse in
 * layout: one splits the 64 compact bytes into r and s, the other joins them again.
 */
#include "framework/chain/crypto/Secp256k1.h"

#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <stdexcept>

#include "framework/chain/crypto/SecretBytes.h"
#include "platform/crypto/SecureRandom.h"

namespace kiv::chain {

namespace {

// One context for the process: created once, randomised against side channels, and
// only read afterwards (the library allows concurrent use of a const context).
const secp256k1_context* Context() {
  // Initialisation of a function-local static runs once even when threads race here, so the
  // randomising, which modifies the context, ends before another thread can see it. The context
  // lives until the process ends.
  static secp256k1_context* const context = [] {
    secp256k1_context* c = secp256k1_context_create(SECP256K1_CONTEXT_SIGN | SECP256K1_CONTEXT_VERIFY);
    std::array<std::uint8_t, 32> seed{};
    // Blinding against side channels; the key operations are correct without it.
    plat::FillRandomBytes(seed);
    if (secp256k1_context_randomize(c, seed.data()) != 1) {
      // Unblinded still signs correctly.
    }
    Wipe(seed);
    return c;
  }();
  return context;
}

void RequireKey(std::span<const std::uint8_t> key) {
  if (!IsValidPrivateKey(key)) throw std::invalid_argument("Invalid private key.");
}

}  // namespace

bool IsValidPrivateKey(std::span<const std::uint8_t> key) noexcept {
  // The size test must come first: the library takes a bare pointer and reads 32 bytes whatever
  // the span's length.
  return key.size() == 32 && secp256k1_ec_seckey_verify(Context(), key.data()) == 1;
}

std::array<std::uint8_t, 65> PublicKeyUncompressed(std::span<const std::uint8_t> key) {
  RequireKey(key);
  secp256k1_pubkey pub;
  if (secp256k1_ec_pubkey_create(Context(), &pub, key.data()) != 1) throw std::invalid_argument("Invalid private key.");
  std::array<std::uint8_t, 65> out{};
  // In and out parameter: the library reads the buffer's capacity from it and stores the number of
  // bytes written.
  std::size_t length = out.size();
  secp256k1_ec_pubkey_serialize(Context(), out.data(), &length, &pub, SECP256K1_EC_UNCOMPRESSED);
  return out;
}

std::array<std::uint8_t, 33> PublicKeyCompressed(std::span<const std::uint8_t> key) {
  RequireKey(key);
  secp256k1_pubkey pub;
  if (secp256k1_ec_pubkey_create(Context(), &pub, key.data()) != 1) throw std::invalid_argument("Invalid private key.");
  std::array<std::uint8_t, 33> out{};
  std::size_t length = out.size();
  secp256k1_ec_pubkey_serialize(Context(), out.data(), &length, &pub, SECP256K1_EC_COMPRESSED);
  return out;
}

// The fixed extents guarantee the 32 bytes that the library reads on both sides. After false the
// content of `key` must not be used as a key.
bool PrivateKeyTweakAdd(std::span<std::uint8_t, 32> key, std::span<const std::uint8_t, 32> tweak) noexcept {
  return secp256k1_ec_seckey_tweak_add(Context(), key.data(), tweak.data()) == 1;
}

RecoverableSignature SignRecoverable(const Hash32& digest, std::span<const std::uint8_t> key) {
  RequireKey(key);
  secp256k1_ecdsa_recoverable_signature signature;
  // The null nonce function selects the library's RFC 6979 default and the null data adds no extra
  // entropy, so the same digest and key give the same signature.
  if (secp256k1_ecdsa_sign_recoverable(Context(), &signature, digest.data(), key.data(), nullptr, nullptr) != 1)
    throw std::invalid_argument("The digest could not be signed.");
  std::array<std::uint8_t, 64> compact{};
  RecoverableSignature out;
  secp256k1_ecdsa_recoverable_signature_serialize_compact(Context(), compact.data(), &out.recoveryId, &signature);
  std::copy(compact.begin(), compact.begin() + 32, out.r.begin());
  std::copy(compact.begin() + 32, compact.end(), out.s.begin());
  return out;
}

std::optional<std::array<std::uint8_t, 65>> RecoverPublicKey(const Hash32& digest,
                                                             const RecoverableSignature& signature) {
  // An id outside 0..3 is an illegal argument to the parser, and the library's default handler for
  // those aborts the process; hence the test before the call.
  if (signature.recoveryId < 0 || signature.recoveryId > 3) return std::nullopt;
  std::array<std::uint8_t, 64> compact{};
  std::copy(signature.r.begin(), signature.r.end(), compact.begin());
  std::copy(signature.s.begin(), signature.s.end(), compact.begin() + 32);
  secp256k1_ecdsa_recoverable_signature parsed;
  if (secp256k1_ecdsa_recoverable_signature_parse_compact(Context(), &parsed, compact.data(), signature.recoveryId) != 1)
    return std::nullopt;
  secp256k1_pubkey pub;
  // Recovery yields some key for nearly any well-formed signature, so a result alone proves
  // nothing about the signer until it is compared with the expected key or address.
  if (secp256k1_ecdsa_recover(Context(), &pub, &parsed, digest.data()) != 1) return std::nullopt;
  std::array<std::uint8_t, 65> out{};
  std::size_t length = out.size();
  secp256k1_ec_pubkey_serialize(Context(), out.data(), &length, &pub, SECP256K1_EC_UNCOMPRESSED);
  return out;
}

}  // namespace kiv::chain
