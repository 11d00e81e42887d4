/*
 * Wraps the platform's AES and Base64 routines around one process-wide key. The overloads without
 * a vector draw a random one and call those that take it; the Base64 forms convert around the byte
 * forms, so all encryption and decryption passes through two calls that read Key() afresh each
 * time.
 */
#include "framework/core/crypto/EncryptionUtil.h"

#include <stdexcept>
#include <utility>

#include "platform/crypto/Aes256Cbc.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/ByteText.h"
#include "platform/crypto/SecureRandom.h"

namespace kiv {

namespace {

// Built on first use, so it is ready even for a caller running during static initialisation.
std::string& Key() {
  static std::string key;
  return key;
}

}  // namespace

// Returns a reference to the live key, so a later SetEncryptKey shows through it.
const std::string& EncryptionUtil::EncryptKey() noexcept { return Key(); }

void EncryptionUtil::SetEncryptKey(std::string key) { Key() = std::move(key); }

EncryptionUtil::EncryptedBytes EncryptionUtil::EncryptAes(std::span<const std::uint8_t> src) {
  EncryptedBytes result;
  // The vector must be stored before the next call reads it, and the caller needs it again to
  // decrypt.
  result.iv = CreatePassword(EncryptPasswordCount);
  result.dst = EncryptAes(src, result.iv);
  return result;
}

std::vector<std::uint8_t> EncryptionUtil::EncryptAes(std::span<const std::uint8_t> array, std::string_view iv) {
  return plat::Aes256Cbc::Encrypt(plat::AsBytes(Key()), plat::AsBytes(iv), array);
}

EncryptionUtil::EncryptedText EncryptionUtil::EncryptAesBase64(std::string_view encString) {
  EncryptedText result;
  result.iv = CreatePassword(EncryptPasswordCount);
  result.base64 = EncryptAesBase64(encString, result.iv);
  return result;
}

std::string EncryptionUtil::EncryptAesBase64(std::string_view encString, std::string_view iv) {
  return plat::Base64Encode(EncryptAes(plat::AsBytes(encString), iv));
}

std::vector<std::uint8_t> EncryptionUtil::DecryptAes(std::span<const std::uint8_t> array, std::string_view iv) {
  return plat::Aes256Cbc::Decrypt(plat::AsBytes(Key()), plat::AsBytes(iv), array);
}

std::string EncryptionUtil::DecryptAesBase64(std::string_view base64, std::string_view iv) {
  const auto cipher = plat::Base64Decode(base64);
  std::string text = plat::ToText(DecryptAes(cipher, iv));
  const auto first = text.find_first_not_of('\0');
  // A text of nothing but NULs, or an empty one, ends here, before the length is computed from
  // `first`.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of('\0');
  // NULs inside the text stay: NUL, a, NUL, b, NUL becomes a, NUL, b.
  return text.substr(first, last - first + 1);
}

std::string EncryptionUtil::CreatePassword(int count) {
  // Checked before the cast, which would turn -1 into an enormous length.
  if (count < 0) throw std::invalid_argument("EncryptionUtil.CreatePassword: the count must not be negative");
  return plat::RandomText(static_cast<std::size_t>(count), PasswordChars);
}

std::string EncryptionUtil::CreateRandomPassword() { return CreatePassword(EncryptPasswordCount); }

}  // namespace kiv
