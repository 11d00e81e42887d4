#pragma once
// Aes256Gcm: AES with a 256-bit key in Galois/Counter mode, authenticated encryption with
// associated data.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace plat {

/// AES-256-GCM with a 96-bit nonce and a 128-bit tag, as NIST SP 800-38D and every common
/// library (OpenSSL, Python's cryptography) define it: the sealed form is the cipher text
/// followed by the tag. Stateless; calls may run on any thread. A nonce must never be used
/// twice under one key. Failures throw CryptographicException.
class Aes256Gcm {
 public:
  static constexpr std::size_t KeySize = 32;
  static constexpr std::size_t NonceSize = 12;
  static constexpr std::size_t TagSize = 16;

  /// The cipher text of `plain` followed by the tag over it and `associatedData`. Throws
  /// when `key` is not KeySize bytes or `nonce` not NonceSize bytes.
  [[nodiscard]] static std::vector<std::uint8_t> Seal(std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> nonce,
                                                      std::span<const std::uint8_t> associatedData,
                                                      std::span<const std::uint8_t> plain);

  /// The plain text of a sealed text. Throws when the sizes are wrong, the text is shorter
  /// than a tag, or the tag does not check out (another key, nonce or associated data, or
  /// a changed byte); nothing of the plain text is given out then.
  [[nodiscard]] static std::vector<std::uint8_t> Open(std::span<const std::uint8_t> key,
                                                      std::span<const std::uint8_t> nonce,
                                                      std::span<const std::uint8_t> associatedData,
                                                      std::span<const std::uint8_t> sealed);
};

}  // namespace plat
