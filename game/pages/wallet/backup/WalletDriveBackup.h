#pragma once
// WalletDriveBackup: the cloud-drive backup of the recovery phrase, one flow for every page
// that offers it. Step 1 (VerifyAsync) prepares the drive's sign-in and has the player prove
// himself in the verification dialog (passkey or authenticator code); step 2 (UploadAsync)
// reads whether the server holds a backup key, fetches it or offers a fresh one, enciphers
// the phrase with the backup cipher and uploads it.
//
// Only the second factor of this backup goes with the key call (the code of a two-step
// success, or the assertion of a passkey success taken out of the passkey controller), and
// it is dropped once used; the key and the phrase are wiped once the upload has them. A
// refused key call shows its reasons in the "Wallet" alert; a saved key other than the one
// offered ends the backup with an alert and no upload. Step 2 returns with one level of the
// loading overlay open, which the caller closes (on an exception the flow closes it); the
// upload holds at most one level of its own from its first sign-in to its end. After the
// last failed retry, "NetWorkError" offers a fresh series.
//
// The owner may hook ContentVisible to hide its page body while the drive works, and
// OnSecondFactor to start step 2 as soon as the dialog hands the proof over.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/core/lifetime/OwnTaskScope.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {
class GoogleDriveController;
class PasskeyController;
}  // namespace kiv

namespace nerolu {

class RecoveryPhraseEncryptionController;
class UIAuthenticationDialogViewModel;
class WalletBackupKeyViewModel;

class WalletDriveBackup {
 public:
  struct Services {
    std::shared_ptr<kiv::PasskeyController> passkeyController;
    std::shared_ptr<RecoveryPhraseEncryptionController> encryptionController;
    std::shared_ptr<kiv::GoogleDriveController> googleDriveController;
    std::shared_ptr<WalletBackupKeyViewModel> keys;
    std::shared_ptr<UIAuthenticationDialogViewModel> authenticationDialog;
  };

  WalletDriveBackup() = default;
  ~WalletDriveBackup();
  WalletDriveBackup(const WalletDriveBackup&) = delete;
  WalletDriveBackup& operator=(const WalletDriveBackup&) = delete;

  void Bind(Services services);
  /// Shows (true) or hides (false) the owner's page body; unset for none.
  std::function<void(bool)> ContentVisible;
  /// Run once the dialog has handed over this backup's second factor; unset when the
  /// owner runs step 2 itself after the dialog.
  std::function<void()> OnSecondFactor;

  /// Step 1: the drive's sign-in prepared, the verification dialog shown until it closes.
  plat::Task<> VerifyAsync(plat::CancellationToken cancel);
  /// Whether step 1 has a second factor for step 2.
  [[nodiscard]] bool HasSecondFactor() const noexcept { return _otpToken.has_value() || _passkeyCredential.has_value(); }
  /// Step 2 with the second factor of step 1 (none when there is none).
  plat::Task<> UploadAsync(plat::CancellationToken cancel);

  void OnSuccessRecoveryPhrase(const std::string& otpToken);
  void OnSuccessPasskey();
  void OnErrorSignInPassKeyCredentialExceptionCallbackAction();
  void OnFinishGoogleDriveUpload(const std::string& callbackUrl);
  void OnErrorGoogleDriveUploadMaxRetries(const std::string& errorMessage, std::int32_t retryCount);

  /// Ends everything: pending work cancelled, the factors dropped, the upload's level closed.
  void Dispose();

 private:
  plat::Task<> RunUploadAsync(std::optional<std::string> otpToken, plat::CancellationToken cancel);
  plat::Task<> OnFinishGoogleDriveUploadAsync(plat::CancellationToken cancel);
  plat::Task<> OnErrorGoogleDriveUploadMaxRetriesAsync(plat::CancellationToken cancel);
  plat::Task<> AlertBackupEndAsync(std::string message, plat::CancellationToken cancel);
  void ShowContent(bool visible) const;
  void OpenUploadOverlay();
  void CloseUploadOverlay();
  void DropFactors();

  Services _services;
  std::optional<std::string> _otpToken;
  std::optional<std::string> _passkeyCredential;
  std::optional<int> _passkeyErrorHandler;
  bool _uploadOverlayOpen = false;
  kiv::OwnTaskScope tasks_;
};

}  // namespace nerolu
