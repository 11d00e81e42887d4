/*
 * Turns a recovery phrase into encrypted backup text, opens such text again, and stores it in or
 * reads it from a file. GetEncryptionKey makes the password in two forms: the bytes go to Encrypt,
 * the text goes to Decrypt, which converts it back to bytes first. Opening splits on the text's
 * prefix: with it, a key is derived from the password and the tag decides; without it, the older
 * cipher runs and the phrase's checksum decides. The methods share no state of their own, so
 * everything they need comes in as arguments.
 */
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"

#include <openssl/evp.h>
#include <openssl/kdf.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

#include "framework/chain/accounts/Mnemonic.h"
#include "framework/chain/crypto/Secp256k1.h"
#include "framework/core/crypto/EncryptionUtil.h"
#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptographicException.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/SecureRandom.h"

namespace nerolu {

namespace {

// Both sizes are part of the stored layout, so changing either one makes existing "v2." texts
// unreadable.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;
// Goes into the key derivation, so any change to this text gives other keys and existing backups
// no longer open.
constexpr std::string_view kKeyInfo = "nerolu wallet recovery phrase backup v2";

// Lets the unique_ptr free the context on each way out, including when Fail throws.
struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* c) const noexcept { EVP_CIPHER_CTX_free(c); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// Shared by both formats, so a caller gets the same message whichever one the text was in.
constexpr const char* kWrongPassword = "the backup does not open with this password";

[[noreturn]] void Fail(const char* what) { throw plat::CryptographicException(what); }

// True when `text` is a recovery phrase of the word list whose checksum matches. The first
// format has no tag: under a wrong password its padding still checks out and only the
// first block comes out garbled, so the phrase itself is the only proof of the password.
bool IsValidPhrase(const std::string& text) {
  // A text that the phrase check refuses with invalid_argument counts as not valid; other
  // exceptions pass through to the caller.
  try {
    return kiv::chain::PhraseChecksumMatches(text);
  } catch (const std::invalid_argument&) {
    return false;
  }
}

// Draws 32 random bytes until they form a valid secp256k1 key, that is, a number from 1 to the
// curve order minus 1. Almost every draw qualifies, so the loop nearly always ends on its first
// pass.
std::vector<std::uint8_t> RandomPrivateKey() {
  for (;;) {
    auto key = plat::RandomBytes(32);
    if (kiv::chain::IsValidPrivateKey(key)) return key;
  }
}

}  // namespace

// The address is the only part that varies, so a new backup of the same wallet replaces its
// earlier file and other wallets keep theirs.
std::string RecoveryPhraseEncryptionController::BackupFileName(std::string_view walletAddress) {
  return "DO_NOT_DELETE_wallet_recovery_" + std::string(walletAddress) + ".txt";
}

std::filesystem::path RecoveryPhraseEncryptionController::WriteBackupFile(const std::filesystem::path& folder,
                                                                          std::string_view walletAddress,
                                                                          std::string_view backupText) {
  std::filesystem::create_directories(folder);
  const auto path = folder / BackupFileName(walletAddress);
  // The text is first written beside the target, in the same folder, so the final rename stays on
  // one file system and a failed write leaves an earlier backup as it was.
  auto temporary = path;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) throw std::system_error(errno, std::generic_category(), "the backup file cannot be written");
    // The rights are narrowed while the file is still empty, before any backup text is in it.
    std::filesystem::permissions(temporary, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    out.write(backupText.data(), static_cast<std::streamsize>(backupText.size()));
    // Pushes the buffered text out now, so that a full disk shows in the check below and not only
    // when the stream closes.
    out.flush();
    if (!out) throw std::system_error(errno, std::generic_category(), "the backup file cannot be written");
  }
  // Runs after the block above has closed the stream; an existing backup of that name is replaced.
  std::filesystem::rename(temporary, path);
  return path;
}

// Reads the whole file and trims both ends, since a leading blank would hide the format prefix
// from DecryptWithPassword. For "v2.AAAA" with a line end after it, first is 0 and last is 6, so 7
// characters are kept. A file with nothing but white space gives an empty text.
std::string RecoveryPhraseEncryptionController::ReadBackupFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::system_error(errno, std::generic_category(), "the backup file cannot be read");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::pair<std::vector<std::uint8_t>, std::string> RecoveryPhraseEncryptionController::GetEncryptionKey() const {
  std::vector<std::uint8_t> bytes(PasswordSize);
  // Fills the password at offsets 0, 32 and 64, one key each; PasswordSize must stay a multiple of
  // 32 or the last copy would run past the end.
  for (std::size_t offset = 0; offset < PasswordSize; offset += 32) {
    const auto key = RandomPrivateKey();
    std::copy(key.begin(), key.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
  }
  // 96 bytes give exactly 128 Base64 characters, so at this size there is no padding to strip.
  std::string text = plat::Base64Encode(bytes);
  while (!text.empty() && text.back() == '=') text.pop_back();
  for (char& c : text) {
    if (c == '+') c = '-';
    else if (c == '/') c = '_';
  }
  return {std::move(bytes), std::move(text)};
}

std::vector<std::uint8_t> RecoveryPhraseEncryptionController::ConvertPasswordToBytes(std::string_view passwordBase64Url) {
  std::string text(passwordBase64Url);
  for (char& c : text) {
    if (c == '-') c = '+';
    else if (c == '_') c = '/';
  }
  // Restores the padding from the length: a remainder of 2 means one byte in the last group and
  // needs "==", a remainder of 3 means two bytes and needs "=". A 128-character password gets
  // none. A remainder of 1 cannot come from Base64 and is left to the decoder.
  if (text.size() % 4 == 2) text += "==";
  else if (text.size() % 4 == 3) text += "=";
  return plat::Base64Decode(text);
}

// Takes the first 16 bytes of the SHA-256 digest, encodes them to 24 Base64 characters and keeps
// 16, the length of an AES block. The characters themselves serve as the vector, so this exact
// recipe must stay for older backups to open.
std::string RecoveryPhraseEncryptionController::DeriveIVFromPassword(std::span<const std::uint8_t> passwordBytes) {
  const auto digest = plat::ComputeHash(plat::HashAlgorithm::Sha256, passwordBytes);
  return plat::Base64Encode(std::span<const std::uint8_t>(digest.data(), 16)).substr(0, 16);
}

// Uses no salt, so the same password bytes always give the same key; the backup text carries only
// the nonce, and opening relies on that.
std::vector<std::uint8_t> RecoveryPhraseEncryptionController::DeriveKeyFromPassword(
    std::span<const std::uint8_t> passwordBytes) {
  if (passwordBytes.empty()) Fail("the backup password is empty");
  std::vector<std::uint8_t> key(32);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_HKDF, nullptr),
                                                                  &EVP_PKEY_CTX_free);
  // Goes in as the buffer's size and comes back as the number of bytes derived, which must still
  // be 32.
  std::size_t length = key.size();
  if (!ctx || EVP_PKEY_derive_init(ctx.get()) <= 0 || EVP_PKEY_CTX_set_hkdf_md(ctx.get(), EVP_sha256()) <= 0 ||
      EVP_PKEY_CTX_set1_hkdf_key(ctx.get(), passwordBytes.data(), static_cast<int>(passwordBytes.size())) <= 0 ||
      EVP_PKEY_CTX_add1_hkdf_info(ctx.get(), reinterpret_cast<const unsigned char*>(kKeyInfo.data()),
                                  static_cast<int>(kKeyInfo.size())) <= 0 ||
      EVP_PKEY_derive(ctx.get(), key.data(), &length) <= 0 || length != key.size())
    Fail("the backup key could not be derived");
  return key;
}

// Builds nonce, cipher text and tag in one buffer. An 80-character phrase takes 12 + 80 + 16 = 108
// bytes, which is 144 Base64 characters and 147 with the prefix.
std::string RecoveryPhraseEncryptionController::Encrypt(std::span<const std::uint8_t> passwordBytes, std::string_view,
                                                        std::string_view recoveryPhrase) const {
  auto key = DeriveKeyFromPassword(passwordBytes);
  // Drawn anew for each call, because GCM must not see the same nonce twice under one key and a
  // reused password gives the same key.
  const auto nonce = plat::RandomBytes(kNonceSize);
  std::vector<std::uint8_t> out(kNonceSize + recoveryPhrase.size() + kTagSize);
  std::copy(nonce.begin(), nonce.end(), out.begin());
  CipherContext ctx(EVP_CIPHER_CTX_new());
  int written = 0;
  int finalWritten = 0;
  // The order matters: cipher, then nonce length, then key and nonce, and the tag can be fetched
  // only after the final step. The chain stops at the first failure.
  const bool ok =
      ctx && EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), nonce.data()) == 1 &&
      EVP_EncryptUpdate(ctx.get(), out.data() + kNonceSize, &written,
                        reinterpret_cast<const unsigned char*>(recoveryPhrase.data()),
                        static_cast<int>(recoveryPhrase.size())) == 1 &&
      EVP_EncryptFinal_ex(ctx.get(), out.data() + kNonceSize + written, &finalWritten) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, static_cast<int>(kTagSize),
                          out.data() + kNonceSize + recoveryPhrase.size()) == 1;
  // Wiped before the result is checked, so the key is cleared on success and on failure.
  OPENSSL_cleanse(key.data(), key.size());
  if (!ok) Fail("the backup could not be encrypted");
  return std::string(FormatPrefix) + plat::Base64Encode(out);
}

std::string RecoveryPhraseEncryptionController::Decrypt(std::string_view passwordBase64,
                                                        std::string_view encryptedData) const {
  return DecryptWithPassword(passwordBase64, encryptedData);
}

std::string RecoveryPhraseEncryptionController::DecryptWithPassword(std::string_view passwordBase64Url,
                                                                    std::string_view encryptedData) const {
  auto password = ConvertPasswordToBytes(passwordBase64Url);
  // Base64 has no "." character, so a text of the first format can never start with this prefix.
  if (!encryptedData.starts_with(FormatPrefix)) {
    // The first format: the vector from the password, the framework's key.
    const auto iv = DeriveIVFromPassword(password);
    OPENSSL_cleanse(password.data(), password.size());
    std::string plain;
    try {
      plain = kiv::EncryptionUtil::DecryptAesBase64(encryptedData, iv);
    } catch (const plat::CryptographicException&) {
      Fail(kWrongPassword);
    }
    if (!IsValidPhrase(plain)) {
      // A wrong password garbles only the first block, so the rest may be real words of the phrase
      // and is wiped before the error.
      OPENSSL_cleanse(plain.data(), plain.size());
      Fail(kWrongPassword);
    }
    return plain;
  }
  auto key = DeriveKeyFromPassword(password);
  OPENSSL_cleanse(password.data(), password.size());
  const auto data = plat::Base64Decode(encryptedData.substr(FormatPrefix.size()));
  // Also guards the unsigned subtraction below, which would wrap round for 20 bytes, say. Exactly
  // 28 bytes is allowed and means an empty phrase.
  if (data.size() < kNonceSize + kTagSize) {
    OPENSSL_cleanse(key.data(), key.size());
    Fail("the backup text is too short");
  }
  const std::size_t cipherSize = data.size() - kNonceSize - kTagSize;
  std::string plain(cipherSize, '\0');
  CipherContext ctx(EVP_CIPHER_CTX_new());
  int written = 0;
  int finalWritten = 0;
  // A copy, because the OpenSSL call takes a non-const pointer and the decoded data is const.
  std::vector<std::uint8_t> tag(data.end() - kTagSize, data.end());
  // The nonce is read from the first 12 bytes of the data. The tag has to be set before the final
  // step, which compares it; until that succeeds the plain text is unproven.
  const bool ok =
      ctx && EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(kNonceSize), nullptr) == 1 &&
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, key.data(), data.data()) == 1 &&
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()), &written, data.data() + kNonceSize,
                        static_cast<int>(cipherSize)) == 1 &&
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, static_cast<int>(kTagSize), tag.data()) == 1 &&
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(plain.data()) + written, &finalWritten) == 1;
  OPENSSL_cleanse(key.data(), key.size());
  if (!ok) {
    // The buffer may already hold output that failed the tag check, so it is wiped and never
    // returned.
    OPENSSL_cleanse(plain.data(), plain.size());
    Fail(kWrongPassword);
  }
  return plain;
}

}  // namespace nerolu
