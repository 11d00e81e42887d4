#pragma once
// RecoveryPhraseEncryptionController: the cipher of the recovery phrase's cloud backup.
// The backup password is 96 random bytes (three secp256k1 private keys), handed around as
// base64url without padding; the game server keeps it, the drive keeps the backup text.
//
// Backups are written as "v2." followed by the standard Base64 of nonce (12 bytes), cipher
// text and tag (16 bytes) of AES-256-GCM under a key derived from the whole password with
// HKDF-SHA256, so the text is useless without the password. Texts of the first format
// (AES-256-CBC under the framework's key, the vector derived from the password) are still
// read when restoring; they are never written. That format has no tag, and a wrong
// password garbles only its first block, so a text of it opens only when what comes out is
// a recovery phrase of the word list with a matching checksum.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/core/service/ServiceBase.h"

namespace nerolu {

class RecoveryPhraseEncryptionController : public kiv::ServiceMonoBehaviourBase {
 public:
  static constexpr std::size_t PasswordSize = 96;
  static constexpr std::string_view FormatPrefix = "v2.";

  /// A new password: (its bytes, its base64url text).
  [[nodiscard]] std::pair<std::vector<std::uint8_t>, std::string> GetEncryptionKey() const;
  /// The bytes of a base64url password text (padding restored); plat::FormatException for
  /// a text that is not base64url.
  [[nodiscard]] static std::vector<std::uint8_t> ConvertPasswordToBytes(std::string_view passwordBase64Url);
  /// The backup text of the phrase under the password's bytes (the text form is not used).
  [[nodiscard]] std::string Encrypt(std::span<const std::uint8_t> passwordBytes, std::string_view password,
                                    std::string_view recoveryPhrase) const;
  /// The phrase of a backup text; either format. plat::CryptographicException ("the backup
  /// does not open with this password") for a wrong password or a damaged text, in the
  /// first format also for any text that is not a valid phrase.
  [[nodiscard]] std::string Decrypt(std::string_view passwordBase64, std::string_view encryptedData) const;
  [[nodiscard]] std::string DecryptWithPassword(std::string_view passwordBase64Url, std::string_view encryptedData) const;

  /// The backup's file name on the drive: "DO_NOT_DELETE_wallet_recovery_{address}.txt".
  [[nodiscard]] static std::string BackupFileName(std::string_view walletAddress);
  /// Writes the backup text to `folder`/BackupFileName (owner-only, replaced whole) and
  /// returns the path; std::system_error when it cannot be written.
  static std::filesystem::path WriteBackupFile(const std::filesystem::path& folder, std::string_view walletAddress,
                                               std::string_view backupText);
  /// The backup text of a file (surrounding white space dropped); std::system_error when
  /// it cannot be read.
  [[nodiscard]] static std::string ReadBackupFile(const std::filesystem::path& path);

  /// The 16-character vector text of the first format.
  [[nodiscard]] static std::string DeriveIVFromPassword(std::span<const std::uint8_t> passwordBytes);
  /// The 32-byte key of the current format.
  [[nodiscard]] static std::vector<std::uint8_t> DeriveKeyFromPassword(std::span<const std::uint8_t> passwordBytes);

 private:
  kiv::OwnerGuard ownerGuard_{this};
};

}  // namespace nerolu
