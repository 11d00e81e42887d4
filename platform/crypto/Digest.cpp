#include "platform/crypto/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/OpenSslSupport.h"

namespace plat {

namespace {

const EVP_MD* Md(HashAlgorithm algorithm) noexcept {
  switch (algorithm) {
    case HashAlgorithm::Md5: return EVP_md5();
    case HashAlgorithm::Sha1: return EVP_sha1();
    case HashAlgorithm::Sha256: return EVP_sha256();
    case HashAlgorithm::Sha512: return EVP_sha512();
  }
  return nullptr;
}

const EVP_MD* CheckedMd(HashAlgorithm algorithm, const char* operation) {
  const EVP_MD* md = Md(algorithm);
  if (md == nullptr) throw CryptographicException(std::string(operation) + ": unknown hash algorithm");
  return md;
}

// OpenSSL reads a null pointer with a zero length as "no key" in places; hand it a
// real address for empty inputs.
const std::uint8_t* NonNull(std::span<const std::uint8_t> bytes) noexcept {
  static constexpr std::uint8_t kEmpty = 0;
  return bytes.empty() ? &kEmpty : bytes.data();
}

}  // namespace

std::size_t DigestSize(HashAlgorithm algorithm) noexcept {
  switch (algorithm) {
    case HashAlgorithm::Md5: return 16;
    case HashAlgorithm::Sha1: return 20;
    case HashAlgorithm::Sha256: return 32;
    case HashAlgorithm::Sha512: return 64;
  }
  return 0;
}

std::vector<std::uint8_t> ComputeHash(HashAlgorithm algorithm, std::span<const std::uint8_t> data) {
  constexpr const char* kOperation = "Digest";
  const EVP_MD* md = CheckedMd(algorithm, kOperation);
  std::vector<std::uint8_t> digest(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  if (EVP_Digest(NonNull(data), data.size(), digest.data(), &size, md, nullptr) != 1) {
    crypto_detail::ThrowOpenSslFailure(kOperation);
  }
  digest.resize(size);
  return digest;
}

std::vector<std::uint8_t> ComputeHmac(HashAlgorithm algorithm, std::span<const std::uint8_t> key,
                                      std::span<const std::uint8_t> data) {
  constexpr const char* kOperation = "HMAC";
  const EVP_MD* md = CheckedMd(algorithm, kOperation);
  const int keyLength = crypto_detail::CheckedIntLength(key.size(), kOperation);
  std::vector<std::uint8_t> mac(EVP_MAX_MD_SIZE);
  unsigned int size = 0;
  if (HMAC(md, NonNull(key), keyLength, NonNull(data), data.size(), mac.data(), &size) == nullptr) {
    crypto_detail::ThrowOpenSslFailure(kOperation);
  }
  mac.resize(size);
  return mac;
}

std::vector<std::uint8_t> Pbkdf2(HashAlgorithm algorithm, std::span<const std::uint8_t> password,
                                 std::span<const std::uint8_t> salt, std::uint32_t iterations, std::size_t length) {
  constexpr const char* kOperation = "PBKDF2";
  const EVP_MD* md = CheckedMd(algorithm, kOperation);
  if (iterations == 0) throw CryptographicException("PBKDF2: the iteration count must be at least 1");
  if (length == 0) throw CryptographicException("PBKDF2: the derived length must be at least 1 byte");
  const int passwordLength = crypto_detail::CheckedIntLength(password.size(), kOperation);
  const int saltLength = crypto_detail::CheckedIntLength(salt.size(), kOperation);
  const int iterationCount = crypto_detail::CheckedIntLength(iterations, kOperation);
  const int keyLength = crypto_detail::CheckedIntLength(length, kOperation);
  std::vector<std::uint8_t> key(length);
  if (PKCS5_PBKDF2_HMAC(reinterpret_cast<const char*>(NonNull(password)), passwordLength, NonNull(salt), saltLength,
                        iterationCount, md, keyLength, key.data()) != 1) {
    crypto_detail::ThrowOpenSslFailure(kOperation);
  }
  return key;
}

std::string ToHexLower(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    text.push_back(kDigits[b >> 4]);
    text.push_back(kDigits[b & 0x0F]);
  }
  return text;
}

std::string Md5HexLower(std::string_view text) { return ToHexLower(ComputeHash(HashAlgorithm::Md5, AsBytes(text))); }

}  // namespace plat
