#pragma once
// EncryptionUtil: the framework's one cipher, AES-256-CBC with PKCS#7 padding under the
// application-wide key, with initialisation vectors passed as 16-character texts whose
// UTF-8 bytes are the vector. Texts are enciphered as their UTF-8 bytes and handed around
// as Base64 (standard alphabet, "=" padding, no line breaks) where they must be text.
//
//   EncryptionUtil::SetEncryptKey(settings.aesKey);       // once, at start-up
//   const auto sealed = EncryptionUtil::EncryptAesBase64(json);   // fresh random vector
//   const auto back = EncryptionUtil::DecryptAesBase64(sealed.base64, sealed.iv);

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kiv {

class EncryptionUtil {
 public:
  /// The length of random initialisation vectors and of random passwords.
  static constexpr int EncryptPasswordCount = 16;
  /// The characters of random vectors and passwords: digits, lower-case, upper-case letters.
  static constexpr std::string_view PasswordChars =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  /// The count of PasswordChars.
  static constexpr int PasswordCharsLength = 62;

  /// Cipher bytes with the random vector they were made under.
  struct EncryptedBytes {
    std::string iv;
    std::vector<std::uint8_t> dst;
  };
  /// Base64 cipher text with the random vector it was made under.
  struct EncryptedText {
    std::string iv;
    std::string base64;
  };

  /// The AES key as text (32 ASCII letters and digits; its UTF-8 bytes are the 256-bit
  /// key), a setting of the build given at start-up; empty until then, and then every
  /// operation fails.
  [[nodiscard]] static const std::string& EncryptKey() noexcept;
  /// Sets the application-wide key. Call once before first use (not while other
  /// threads encrypt); a key that is not 32 bytes makes every later operation fail.
  static void SetEncryptKey(std::string key);

  /// Encrypts `src` under a new random vector (CreatePassword(16)) and returns both.
  [[nodiscard]] static EncryptedBytes EncryptAes(std::span<const std::uint8_t> src);
  /// Encrypts `array` under the vector `iv`. Any byte sequence, the empty one included,
  /// encrypts; the cipher text is the input rounded up to the next whole 16-byte block
  /// (a full block more when already whole). Throws plat::CryptographicException when
  /// `iv` is not 16 UTF-8 bytes or the key is not 32.
  [[nodiscard]] static std::vector<std::uint8_t> EncryptAes(std::span<const std::uint8_t> array,
                                                            std::string_view iv);
  /// Encrypts the UTF-8 bytes of `encString` under a new random vector; the Base64 text
  /// of the cipher bytes and the vector.
  [[nodiscard]] static EncryptedText EncryptAesBase64(std::string_view encString);
  /// Encrypts the UTF-8 bytes of `encString` under `iv`; the Base64 text of the cipher.
  [[nodiscard]] static std::string EncryptAesBase64(std::string_view encString, std::string_view iv);
  /// Decrypts `array` under `iv` and removes the padding: exactly the bytes that were
  /// encrypted. Throws plat::CryptographicException for a vector or key of the wrong
  /// size, a cipher text that is empty or not whole blocks, or padding that does not
  /// check out (a wrong key or vector).
  [[nodiscard]] static std::vector<std::uint8_t> DecryptAes(std::span<const std::uint8_t> array,
                                                            std::string_view iv);
  /// Decodes the Base64 text, decrypts it under `iv` and returns the plain text with NUL
  /// characters removed at both ends. Invalid Base64 throws plat::FormatException; cipher
  /// failures as DecryptAes.
  [[nodiscard]] static std::string DecryptAesBase64(std::string_view base64, std::string_view iv);

  /// A text of `count` characters drawn uniformly and independently from PasswordChars
  /// by the cryptographically secure random source; 0 gives the empty text. Throws
  /// std::invalid_argument for a negative count.
  [[nodiscard]] static std::string CreatePassword(int count);
  /// CreatePassword(EncryptPasswordCount).
  [[nodiscard]] static std::string CreateRandomPassword();
};

}  // namespace kiv
