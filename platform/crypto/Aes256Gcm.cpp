/*
 * Seals and opens byte strings with AES-256-GCM through OpenSSL's EVP interface. Both directions
 * check the sizes, let BeginGcm set up a context that has already taken in the associated data,
 * run the text through it and then deal with the tag. Seal reads the tag out after the final step,
 * while Open has to supply it before that step, which does the comparison. No state outlives a
 * call.
 */
#include "platform/crypto/Aes256Gcm.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>
#include <memory>
#include <string>

#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/OpenSslSupport.h"

namespace plat {

namespace {

// Frees the context on every way out, exceptions included.
struct GcmContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const noexcept { EVP_CIPHER_CTX_free(context); }
};
using GcmContext = std::unique_ptr<EVP_CIPHER_CTX, GcmContextDeleter>;

// Runs before any OpenSSL call, because EVP_CipherInit_ex takes bare pointers and would read past
// the end of a short key or nonce.
void CheckGcmSizes(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce, const char* operation) {
  if (key.size() != Aes256Gcm::KeySize)
    throw CryptographicException(std::string(operation) + ": the key must be 32 bytes, not " + std::to_string(key.size()));
  if (nonce.size() != Aes256Gcm::NonceSize)
    throw CryptographicException(std::string(operation) + ": the nonce must be 12 bytes, not " +
                                 std::to_string(nonce.size()));
}

GcmContext BeginGcm(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                    std::span<const std::uint8_t> associatedData, bool encrypt, const char* operation) {
  GcmContext context(EVP_CIPHER_CTX_new());
  // Initialises in two steps: the cipher is chosen first without key or nonce, since the nonce
  // length can be set only once the cipher is known and must be set before the nonce is read.
  if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(Aes256Gcm::NonceSize), nullptr) != 1 ||
      EVP_CipherInit_ex(context.get(), nullptr, nullptr, key.data(), nonce.data(), encrypt ? 1 : 0) != 1)
    crypto_detail::ThrowOpenSslFailure(operation);
  if (!associatedData.empty()) {
    int ignored = 0;
    // A null output pointer tells OpenSSL that these bytes are associated data: they count towards
    // the tag but produce no output. They must go in before any of the text.
    if (EVP_CipherUpdate(context.get(), nullptr, &ignored, associatedData.data(),
                         crypto_detail::CheckedIntLength(associatedData.size(), operation)) != 1)
      crypto_detail::ThrowOpenSslFailure(operation);
  }
  return context;
}

}  // namespace

std::vector<std::uint8_t> Aes256Gcm::Seal(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                                          std::span<const std::uint8_t> associatedData,
                                          std::span<const std::uint8_t> plain) {
  constexpr const char* kOperation = "AES-256-GCM encryption";
  CheckGcmSizes(key, nonce, kOperation);
  GcmContext context = BeginGcm(key, nonce, associatedData, true, kOperation);
  // GCM cipher text is as long as its plain text, so 20 plain bytes give 36 sealed bytes with the
  // tag starting at offset 20.
  std::vector<std::uint8_t> sealed(plain.size() + TagSize);
  int written = 0;
  if (!plain.empty() && EVP_EncryptUpdate(context.get(), sealed.data(), &written, plain.data(),
                                          crypto_detail::CheckedIntLength(plain.size(), kOperation)) != 1)
    crypto_detail::ThrowOpenSslFailure(kOperation);
  int final = 0;
  // The tag exists only after the final step, so the order of these two calls matters. In GCM the
  // final step itself writes no bytes.
  if (EVP_EncryptFinal_ex(context.get(), sealed.data() + written, &final) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(TagSize), sealed.data() + plain.size()) != 1)
    crypto_detail::ThrowOpenSslFailure(kOperation);
  return sealed;
}

std::vector<std::uint8_t> Aes256Gcm::Open(std::span<const std::uint8_t> key, std::span<const std::uint8_t> nonce,
                                          std::span<const std::uint8_t> associatedData,
                                          std::span<const std::uint8_t> sealed) {
  constexpr const char* kOperation = "AES-256-GCM decryption";
  CheckGcmSizes(key, nonce, kOperation);
  if (sealed.size() < TagSize)
    throw CryptographicException(std::string(kOperation) + ": the sealed text is shorter than its tag");
  // A sealed text of exactly 16 bytes is a tag alone: size is 0, the update is skipped and the tag
  // is still checked.
  const std::size_t size = sealed.size() - TagSize;
  GcmContext context = BeginGcm(key, nonce, associatedData, false, kOperation);
  std::vector<std::uint8_t> plain(size + 1);  // never empty, so data() is a valid pointer
  int written = 0;
  bool ok = size == 0 || EVP_DecryptUpdate(context.get(), plain.data(), &written, sealed.data(),
                                           crypto_detail::CheckedIntLength(size, kOperation)) == 1;
  std::uint8_t tag[TagSize];
  // Copied out because the control call takes a non-const pointer, while sealed is read-only.
  std::copy(sealed.begin() + static_cast<std::ptrdiff_t>(size), sealed.end(), tag);
  int final = 0;
  // The expected tag must be set before the final step, which fails when it differs from the
  // computed one. After a failed update, neither call runs.
  ok = ok && EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(TagSize), tag) == 1 &&
       EVP_DecryptFinal_ex(context.get(), plain.data() + written, &final) == 1;
  if (!ok) {
    // The update has already written decrypted bytes that the tag did not confirm, so they are
    // wiped before the buffer is freed.
    OPENSSL_cleanse(plain.data(), plain.size());
    crypto_detail::ClearOpenSslErrors();
    throw CryptographicException(std::string(kOperation) +
                                 ": the tag does not check out (wrong key, nonce or associated data, or damaged data)");
  }
  // Drops the spare byte added when the buffer was made.
  plain.resize(size);
  return plain;
}

}  // namespace plat
