#pragma once
// Aes256Cbc: AES with a 256-bit key in CBC mode with PKCS#7 padding.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace plat {

/// AES-256-CBC with PKCS#7 padding, byte-compatible with `openssl enc -aes-256-cbc -K
/// <key> -iv <iv>`. Stateless; every call builds its own cipher context, so calls may
/// run on any thread. Failures throw CryptographicException.
class Aes256Cbc {
 public:
  /// Bytes of a key.
  static constexpr std::size_t KeySize = 32;
  /// Bytes of an initialisation vector, and of a cipher block.
  static constexpr std::size_t IvSize = 16;
  static constexpr std::size_t BlockSize = 16;

  /// Cipher text bytes for `plainSize` plain bytes: rounded up to the next whole block,
  /// a full block more when already whole (PKCS#7 always pads; 0 bytes give 16).
  [[nodiscard]] static constexpr std::size_t CipherTextSize(std::size_t plainSize) noexcept {
    return (plainSize / BlockSize + 1) * BlockSize;
  }

  /// Encrypts `plain` (any length, empty included). Throws CryptographicException when
  /// `key` is not KeySize bytes or `iv` is not IvSize bytes.
  [[nodiscard]] static std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> key,
                                                         std::span<const std::uint8_t> iv,
                                                         std::span<const std::uint8_t> plain);

  /// Decrypts `cipher` and removes its padding. Throws CryptographicException when the
  /// key or vector has the wrong size, when `cipher` is empty or not whole blocks, and
  /// when the padding does not check out (which a wrong key or vector usually causes).
  [[nodiscard]] static std::vector<std::uint8_t> Decrypt(std::span<const std::uint8_t> key,
                                                         std::span<const std::uint8_t> iv,
                                                         std::span<const std::uint8_t> cipher);
};

}  // namespace plat
