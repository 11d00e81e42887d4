#pragma once
// IUIWalletV2SpendingTopOperations: what the wallet page's states ask of the spending tab
// view: the two steps of the cloud-drive backup of the recovery phrase.

#include "platform/async/Task.h"

namespace nerolu {

class IUIWalletV2SpendingTopOperations {
 public:
  virtual ~IUIWalletV2SpendingTopOperations() = default;
  /// Backup step 1: the cloud-drive sign-in and the verification dialog.
  virtual plat::Task<> ImportGoogleDriveAsync() = 0;
  /// Backup step 2: registers the backup key and uploads the encrypted phrase.
  virtual plat::Task<> SavedEncryptionKeyAsync() = 0;
};

}  // namespace nerolu
