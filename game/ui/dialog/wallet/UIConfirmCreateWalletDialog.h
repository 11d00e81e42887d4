#pragma once
// UIConfirmCreateWalletDialog, a wallet dialog: create a new wallet, import one by typing the
// recovery phrase, or restore the phrase from the cloud backup. The restore runs after the
// dialog has closed with "GoogleDrive", on the dialog object (which the provider keeps) and
// under its destruction token: the authentication dialog's second factor, the backup
// password from the game server, the download of "Nerolu Backup/DO_NOT_DELETE_wallet_recovery_
// {address}.txt" and its decryption into the wallet page's phrase view model. A backup opens
// only when it holds a phrase the wallet would store (in either format); any other text is
// refused as a backup that does not open, so no passcode is made for it. Every ending of
// a restore closes the loading overlay it opened, empties the password from the view model
// and sets IsFinishDownloadData; failures show their alert first (see RestoreAsync).
//
// Template fields (paths from the dialog's object), besides the dialog base's: "selectArea",
// "importArea", "alreadyAssociatedLabel", "createNewWalletButton", "googleDriveButton"
// (objects shown or hidden). Handlers: "OnClickCreateNewWallet", "OnClickImportWallet",
// "OnClickFromRecoveryPhrase", "OnClickFromGoogleDrive". The guard panel carries
// UIDialogLongPressClose.

#include <cstdint>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/ComponentLink.h"
#include "game/ui/dialog/UIGameDialog.h"
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"
#include "platform/di/Container.h"
#include "platform/engine/Transform.h"

namespace nerolu {

class UIConfirmCreateWalletDialog : public UIGameDialog<UIConfirmCreateWalletDialog, UIConfirmCreateWalletDialogViewModel> {
 public:
  UIConfirmCreateWalletDialog() = default;
  UIConfirmCreateWalletDialog(const UIConfirmCreateWalletDialog& other);
  /// Names the view for templates under its class name, with the dialog's template fields.
  static void RegisterComponent();
  /// Registers its view model with the container (a singleton).
  static void RegisterViewModel(plat::di::ContainerBuilder& builder);

  kiv::ComponentLink<plat::Transform> selectArea;
  kiv::ComponentLink<plat::Transform> importArea;
  kiv::ComponentLink<plat::Transform> alreadyAssociatedLabel;
  kiv::ComponentLink<plat::Transform> createNewWalletButton;
  kiv::ComponentLink<plat::Transform> googleDriveButton;

  /// Shows the label or the create button by IsEnableCreateWallet, the selection area
  /// without the import area; prepares the drive download, then reads the player record.
  plat::Task<> InitializeAsync(plat::CancellationToken cancelToken) override;

  void OnClickCreateNewWallet();
  /// Shows the import area (the drive button only when the server holds a backup password).
  void OnClickImportWallet();
  void OnClickFromRecoveryPhrase();
  /// Prepares the authentication dialog for the restore, closes with "GoogleDrive" and
  /// opens the authentication dialog.
  void OnClickFromGoogleDrive();

  /// The authentication dialog's callbacks: the restore with the authenticator code, or
  /// with an empty code after a passkey sign-in.
  void OnSuccessRecoveryPhrase(const std::string& otpToken);
  void OnSuccessPasskey();

  /// The restore (steps after the second factor); see the file comment.
  plat::Task<> RestoreAsync(std::string otpToken);

 private:
  plat::Task<> OpenAuthenticationAfterCloseAsync();
};

/// The results UIConfirmCreateWalletDialog closes with.
struct UIConfirmCreateWalletDialogResult {
  static constexpr std::int64_t Create = kiv::Kiv::H("Create");
  static constexpr std::int64_t Import = kiv::Kiv::H("Import");
  static constexpr std::int64_t GoogleDrive = kiv::Kiv::H("GoogleDrive");
};

}  // namespace nerolu
