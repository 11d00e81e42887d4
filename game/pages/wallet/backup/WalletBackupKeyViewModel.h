#pragma once
// WalletBackupKeyViewModel: the backup key's four server calls and their replies, shared by
// every view model whose page starts the cloud-drive backup of the recovery phrase. Each
// call copies its reply into the fields below only when the reply arrives (a failed call
// keeps the fields of the one before); the save first empties SavedEncryptionKey. The
// backup flow reads the fields right after each call.

#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class WalletBackupKeyViewModel {
 public:
  virtual ~WalletBackupKeyViewModel() = default;

  bool IsSaved = false;
  std::string SavedEncryptionKey;
  /// The reasons of the last key request or save, one a line.
  std::string AlertDialogMessage;
  bool LockEncryptionKey = false;
  bool IsOk = false;
  std::string EncryptionKey;
  /// Whether the server already holds a backup key of this player.
  bool EncryptionKeySaved = false;

  /// Reads whether the server holds a backup key (EncryptionKeySaved).
  virtual plat::Task<> OnGetMeApiAsync(plat::CancellationToken cancel);
  /// The player's backup key (second factor: an authenticator code or a passkey assertion).
  plat::Task<> OnEncryptionKeyApiAsync(std::string otpToken, std::string webAuthnPublicKeyCredential,
                                       plat::CancellationToken cancel);
  /// Offers `encryptionKey` (Base64url) as the player's backup key.
  plat::Task<> OnSavedEncryptionKeyApiAsync(std::string otpToken, std::string webAuthnPublicKeyCredential,
                                            std::string encryptionKey, plat::CancellationToken cancel);
  plat::Task<> OnLockEncryptionKeyApiAsync(plat::CancellationToken cancel);
};

}  // namespace nerolu
