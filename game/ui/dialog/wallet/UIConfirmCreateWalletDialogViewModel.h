#pragma once
// UIConfirmCreateWalletDialogViewModel: the view model of UIConfirmCreateWalletDialog, a wallet
// dialog (a container singleton that the view binds). Creating a wallet is offered from the
// start. The authentication dialog's view model, which this dialog configures for the restore
// from the cloud backup, and the wallet page's phrase view model, which receives the restored
// phrase, are the container's singletons too, resolved on first use (not when this model is
// made).
//
// The restore's outside work reaches the dialog only through the delegates below, which the
// wallet page binds (BindRestoreServices binds them to the drive, the backup cipher, the
// passkey sign-in and the wallet facade): preparing the drive download, downloading a file
// by "Folder/File" (an empty text when it is missing or the download fails), the address the
// game server holds for the player, the decryption of a backup text, and the credential of
// the last passkey sign-in. The two server calls are this model's own operations.
//
// EncryptionKey holds the backup password only between the server's answer and the
// decryption: the restore empties it as soon as the cipher has it (ClearSecrets).

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace kiv {
class GoogleDriveController;
class PasskeyController;
}  // namespace kiv

namespace nerolu {

class RecoveryPhraseEncryptionController;
class UIAuthenticationDialogViewModel;
class UIWalletV2SecretPhraseViewModel;

class UIConfirmCreateWalletDialogViewModel : public kiv::ViewModelBase {
 public:
  using InitializeDownloadDelegate = std::function<plat::Task<>(plat::CancellationToken)>;
  using DownloadBackupDelegate = std::function<plat::Task<std::string>(std::string path, plat::CancellationToken)>;
  using SavedServerWalletAddressDelegate = std::function<plat::Task<std::optional<std::string>>(plat::CancellationToken)>;
  /// (password, backup text) -> phrase; throws when the text does not open with the password.
  using DecryptBackupDelegate = std::function<std::string(const std::string& password, const std::string& text)>;
  using PasskeyCredentialDelegate = std::function<std::string()>;

  UIConfirmCreateWalletDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed, that resolves the authentication
  /// and phrase view models from `resolver`'s container when first asked.
  [[nodiscard]] static std::shared_ptr<UIConfirmCreateWalletDialogViewModel> Create(plat::di::IObjectResolver& resolver);

  bool IsEnableCreateWallet = true;
  /// Set when a restore attempt has ended (either way) or the player backed out of the
  /// authentication dialog; the page waits for it and sets it back.
  bool IsFinishDownloadData = false;
  /// The server's answer to the last successful backup-password request.
  bool IsOk = false;
  std::string EncryptionKey;
  /// The server's reasons, joined with "\n".
  std::string AlertDialogMessage;
  /// Whether the server holds a backup password for the player.
  bool IsEncryptionKeySaved = false;

  InitializeDownloadDelegate InitializeDownloadAsync;
  DownloadBackupDelegate DownloadBackupAsync;
  SavedServerWalletAddressDelegate GetSavedServerWalletAddressAsync;
  DecryptBackupDelegate DecryptBackup;
  PasskeyCredentialDelegate SignInPublicKeyCredential;

  /// Asks the server for the backup password after a second factor (the authenticator code,
  /// else the passkey credential); only an answered call stores IsOk, EncryptionKey and
  /// AlertDialogMessage.
  plat::Task<> OnEncryptionKeyApiAsync(std::string otpToken, std::string webAuthnPublicKeyCredential,
                                       plat::CancellationToken cancelToken);
  /// Reads the player record; only an answered call stores IsEncryptionKeySaved.
  plat::Task<> OnGetMeApiAsync(plat::CancellationToken cancelToken);
  /// Empties the backup password and the server's message.
  void ClearSecrets();

  /// Binds the restore's delegates to the drive's download side, the backup cipher, the
  /// passkey controller's last sign-in and LocalUserWalletUtil's saved server address (any
  /// service may be null: its delegate is left unset).
  void BindRestoreServices(const std::shared_ptr<kiv::GoogleDriveController>& drive,
                           const std::shared_ptr<RecoveryPhraseEncryptionController>& encryption,
                           const std::shared_ptr<kiv::PasskeyController>& passkey);

  /// The authentication dialog's view model: resolved on the first call and kept; null when
  /// the model was not made by a container, or its container is gone and it was never asked.
  [[nodiscard]] std::shared_ptr<UIAuthenticationDialogViewModel> AuthenticationDialogViewModel();
  /// The wallet page's phrase view model: the one set, else resolved on the first call.
  [[nodiscard]] std::shared_ptr<UIWalletV2SecretPhraseViewModel> SecretPhraseViewModel();
  void SetSecretPhraseViewModel(std::shared_ptr<UIWalletV2SecretPhraseViewModel> model) {
    secretPhraseViewModel_ = std::move(model);
  }

 private:
  std::weak_ptr<plat::di::Container> container_;
  std::shared_ptr<UIAuthenticationDialogViewModel> authenticationDialogViewModel_;
  std::shared_ptr<UIWalletV2SecretPhraseViewModel> secretPhraseViewModel_;
};

}  // namespace nerolu
