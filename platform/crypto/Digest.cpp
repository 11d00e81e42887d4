/*
 * Computes digests, HMACs and PBKDF2 keys with OpenSSL, and writes bytes as hexadecimal text. Each
 * hashing function first turns its HashAlgorithm into an OpenSSL digest through CheckedMd, so an
 * unknown value throws before any work is done. ComputeHash and ComputeHmac are single library
 * calls, while Pbkdf2 runs its own HMAC loop over saved hash states for speed. No state is kept
 * between calls.
 */
#include "platform/crypto/Digest.h"

#include <algorithm>
#include <memory>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/crypto/ByteText.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/OpenSslSupport.h"

namespace plat {

namespace {

// The switch has no default, so a value cast from outside the enum reaches the null at the end,
// which CheckedMd turns into an exception.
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
  // Static, so that the returned address stays valid after the function ends.
  static constexpr std::uint8_t kEmpty = 0;
  return bytes.empty() ? &kEmpty : bytes.data();
}

}  // namespace

// Gives 0 for an unknown algorithm, where the hashing functions throw. A new algorithm needs a
// case both here and in Md.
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
  // Sized for the largest digest OpenSSL supports, then cut to the size reported: a SHA-1 digest
  // ends up with 20 bytes.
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
  // HMAC takes the key length as an int but the data length as a size_t, so only the key needs
  // this conversion.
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
  (void)crypto_detail::CheckedIntLength(password.size(), kOperation);
  (void)crypto_detail::CheckedIntLength(salt.size(), kOperation);
  (void)crypto_detail::CheckedIntLength(iterations, kOperation);
  (void)crypto_detail::CheckedIntLength(length, kOperation);
  // RFC 8018 with HMAC (RFC 2104): the key's inner and outer pad blocks are hashed once,
  // and each of the 2 × iterations hashes starts from a copy of those states instead of
  // hashing the pads again.
  const auto blockSize = static_cast<std::size_t>(EVP_MD_get_block_size(md));
  const auto digestSize = static_cast<std::size_t>(EVP_MD_get_size(md));
  std::vector<std::uint8_t> pad(blockSize, 0);
  std::vector<std::uint8_t> u(digestSize);
  std::vector<std::uint8_t> t(digestSize);
  // Wipes the password-derived buffers on return and on a throw alike. It points at the vectors,
  // so it must be declared after them in order to be destroyed before them. The returned key is
  // not covered.
  struct Cleanse {
    std::vector<std::uint8_t>* bytes[3];
    ~Cleanse() {
      for (auto* b : bytes) OPENSSL_cleanse(b->data(), b->size());
    }
  } cleanse{{&pad, &u, &t}};
  // HMAC replaces a key longer than one block with its digest. With SHA-256, whose block is 64
  // bytes, a 100-byte password becomes 32 digest bytes followed by 32 zeros; a shorter password is
  // just padded with zeros.
  if (password.size() > blockSize) {
    unsigned int size = 0;
    if (EVP_Digest(NonNull(password), password.size(), pad.data(), &size, md, nullptr) != 1)
      crypto_detail::ThrowOpenSslFailure(kOperation);
  } else {
    std::copy(password.begin(), password.end(), pad.begin());
  }
  using Context = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;
  Context inner(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Context outer(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  Context work(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  if (!inner || !outer || !work) crypto_detail::ThrowOpenSslFailure(kOperation);
  for (auto& b : pad) b ^= 0x36;
  bool ok = EVP_DigestInit_ex(inner.get(), md, nullptr) == 1 && EVP_DigestUpdate(inner.get(), pad.data(), pad.size()) == 1;
  // Undoes the inner pad and applies the outer one in a single pass. A key byte 0x41 was 0x77
  // after the first loop and becomes 0x1d here, which is 0x41 ^ 0x5c.
  for (auto& b : pad) b ^= 0x36 ^ 0x5c;
  ok = ok && EVP_DigestInit_ex(outer.get(), md, nullptr) == 1 && EVP_DigestUpdate(outer.get(), pad.data(), pad.size()) == 1;
  if (!ok) crypto_detail::ThrowOpenSslFailure(kOperation);
  // One HMAC of `data` (and of `more`, when given) into u.
  const auto hmac = [&](std::span<const std::uint8_t> data, std::span<const std::uint8_t> more) {
    unsigned int size = 0;
    // Copying leaves inner untouched for the next round. The data may be u itself, which works
    // because u is fully read before the final call overwrites it.
    bool done = EVP_MD_CTX_copy_ex(work.get(), inner.get()) == 1 && EVP_DigestUpdate(work.get(), data.data(), data.size()) == 1 &&
                (more.empty() || EVP_DigestUpdate(work.get(), more.data(), more.size()) == 1) &&
                EVP_DigestFinal_ex(work.get(), u.data(), &size) == 1;
    done = done && EVP_MD_CTX_copy_ex(work.get(), outer.get()) == 1 && EVP_DigestUpdate(work.get(), u.data(), u.size()) == 1 &&
           EVP_DigestFinal_ex(work.get(), u.data(), &size) == 1;
    if (!done) crypto_detail::ThrowOpenSslFailure(kOperation);
  };
  std::vector<std::uint8_t> key;
  // With the full length reserved, the inserts below never reallocate, so no partial key is left
  // behind in freed memory.
  key.reserve(length);
  // Each pass yields one digest's worth of key, and blocks count from 1 as the standard requires.
  // A 40-byte key with SHA-256 takes two passes, giving 32 and then 8 bytes.
  for (std::uint32_t block = 1; key.size() < length; ++block) {
    // The block number follows the salt as four bytes, highest first: block 1 is 00 00 00 01.
    const std::uint8_t index[4] = {static_cast<std::uint8_t>(block >> 24), static_cast<std::uint8_t>(block >> 16),
                                   static_cast<std::uint8_t>(block >> 8), static_cast<std::uint8_t>(block)};
    hmac(std::span<const std::uint8_t>(NonNull(salt), salt.size()), index);
    t = u;
    // Starts at 1 because the HMAC over the salt was the first iteration; with iterations of 1, t
    // stays equal to that result.
    for (std::uint32_t n = 1; n < iterations; ++n) {
      hmac(u, {});
      for (std::size_t k = 0; k < digestSize; ++k) t[k] ^= u[k];
    }
    // The last block is cut to the bytes still missing.
    key.insert(key.end(), t.begin(), t.begin() + static_cast<std::ptrdiff_t>(std::min(digestSize, length - key.size())));
  }
  return key;
}

// Writes the high half of each byte first and keeps leading zeros, so 0x0A gives "0a" and the text
// is always twice as long as the input.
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

// Gives 32 characters for any text, the empty one included.
std::string Md5HexLower(std::string_view text) { return ToHexLower(ComputeHash(HashAlgorithm::Md5, AsBytes(text))); }

}  // namespace plat
