#include "platform/crypto/Aes256Cbc.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/OpenSslSupport.h"

namespace plat {

namespace {

// EVP_*Update takes an int length; large inputs go through in slices of this size.
constexpr std::size_t kSliceSize = std::size_t{1} << 20;

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

void CheckSizes(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, const char* operation) {
  if (key.size() != Aes256Cbc::KeySize) {
    throw CryptographicException(std::string(operation) + ": the key must be 32 bytes, not " +
                                 std::to_string(key.size()));
  }
  if (iv.size() != Aes256Cbc::IvSize) {
    throw CryptographicException(std::string(operation) +
                                 ": the initialisation vector must be 16 bytes, not " + std::to_string(iv.size()));
  }
}

CipherContext Begin(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv, bool encrypt,
                    const char* operation) {
  CipherContext context(EVP_CIPHER_CTX_new());
  if (!context) crypto_detail::ThrowOpenSslFailure(operation);
  if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1) {
    crypto_detail::ThrowOpenSslFailure(operation);
  }
  // PKCS#7 padding is OpenSSL's default; set it so the contract does not rest on that.
  EVP_CIPHER_CTX_set_padding(context.get(), 1);
  return context;
}

// Runs `input` through the context into `output` (sized for the whole result) and
// finishes; returns the bytes written, or -1 when the final block fails.
long long Run(EVP_CIPHER_CTX* context, std::span<const std::uint8_t> input, std::uint8_t* output,
              bool encrypt, const char* operation) {
  std::size_t written = 0;
  for (std::size_t offset = 0; offset < input.size(); offset += kSliceSize) {
    const std::size_t slice = std::min(kSliceSize, input.size() - offset);
    int produced = 0;
    const int ok = encrypt ? EVP_EncryptUpdate(context, output + written, &produced, input.data() + offset,
                                               static_cast<int>(slice))
                           : EVP_DecryptUpdate(context, output + written, &produced, input.data() + offset,
                                               static_cast<int>(slice));
    if (ok != 1) crypto_detail::ThrowOpenSslFailure(operation);
    written += static_cast<std::size_t>(produced);
  }
  int produced = 0;
  const int ok = encrypt ? EVP_EncryptFinal_ex(context, output + written, &produced)
                         : EVP_DecryptFinal_ex(context, output + written, &produced);
  if (ok != 1) return -1;
  return static_cast<long long>(written + static_cast<std::size_t>(produced));
}

}  // namespace

std::vector<std::uint8_t> Aes256Cbc::Encrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                             std::span<const std::uint8_t> plain) {
  constexpr const char* kOperation = "AES-256-CBC encryption";
  CheckSizes(key, iv, kOperation);
  CipherContext context = Begin(key, iv, true, kOperation);
  std::vector<std::uint8_t> cipher(CipherTextSize(plain.size()));
  const long long written = Run(context.get(), plain, cipher.data(), true, kOperation);
  if (written < 0) crypto_detail::ThrowOpenSslFailure(kOperation);
  cipher.resize(static_cast<std::size_t>(written));
  return cipher;
}

std::vector<std::uint8_t> Aes256Cbc::Decrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                                             std::span<const std::uint8_t> cipher) {
  constexpr const char* kOperation = "AES-256-CBC decryption";
  CheckSizes(key, iv, kOperation);
  if (cipher.empty() || cipher.size() % BlockSize != 0) {
    throw CryptographicException(std::string(kOperation) +
                                 ": the cipher text must be a positive multiple of 16 bytes, not " +
                                 std::to_string(cipher.size()));
  }
  CipherContext context = Begin(key, iv, false, kOperation);
  // The library wants room for one block more than each slice it is given.
  std::vector<std::uint8_t> plain(cipher.size() + BlockSize);
  long long written = -1;
  try {
    written = Run(context.get(), cipher, plain.data(), false, kOperation);
  } catch (...) {
    OPENSSL_cleanse(plain.data(), plain.size());
    throw;
  }
  if (written < 0) {
    // What was decrypted may be secret even when the padding is bad: wipe it.
    OPENSSL_cleanse(plain.data(), plain.size());
    crypto_detail::ClearOpenSslErrors();
    throw CryptographicException(std::string(kOperation) + ": the padding is invalid (wrong key, vector or data)");
  }
  // Wipe the slack beyond the result before giving the buffer away.
  OPENSSL_cleanse(plain.data() + written, plain.size() - static_cast<std::size_t>(written));
  plain.resize(static_cast<std::size_t>(written));
  return plain;
}

}  // namespace plat
