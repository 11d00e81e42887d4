/*
 * Offers creating a wallet, typing a recovery phrase or restoring one from the cloud backup, and
 * runs that restore. The first two choices just close with a result. The drive choice sets
 * callbacks on the authentication view model, closes, then opens the authentication dialog, whose
 * answer starts RestoreAsync. From there the work goes from the server's password to the saved
 * address, the downloaded text and the decrypted phrase, which ends in the phrase view model.
 * IsFinishDownloadData tells the waiting page that the attempt is over, so the phrase must be
 * stored before that flag is set.
 */
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialog.h"

#include <exception>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/log/KivLog.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

void CreateWalletLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<plat::Transform>& link) {
  // A key that is missing or not a string leaves the link's path as it was.
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

void CreateWalletShow(const UIConfirmCreateWalletDialog& owner, const kiv::ComponentLink<plat::Transform>& link,
                      bool shown) {
  // A link that finds no object is skipped, so a template may leave the object out.
  if (const auto at = link.Get(owner)) at->gameObject().SetActive(shown);
}

/// The backup's place on the drive: the folder, "/", the file named after the address.
std::string CreateWalletBackupPath(const std::string& address) {
  std::string name(kiv::GoogleDriveConst::FileName);
  // The file name constant must contain "{0}": without it find gives npos and replace throws
  // std::out_of_range. An empty address is accepted and gives a name ending in "recovery_.txt".
  name.replace(name.find("{0}"), 3, address);
  return std::string(kiv::GoogleDriveConst::BackupFolderName) + "/" + name;
}

// Fills the first "{0}" with the value; a text without the mark comes back unchanged.
std::string CreateWalletReplaced(std::string text, const std::string& value) {
  if (const auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

void CreateWalletWipe(std::string& secret) {
  // The overwrite has to come before clear, since afterwards the string has no characters left to
  // walk over.
  for (char& ch : secret) ch = '\0';
  secret.clear();
  secret.shrink_to_fit();
}

/// One alert of a failed restore.
struct CreateWalletAlert {
  std::string title;
  std::string message;
};

}  // namespace

// A link added to the class must be added here too, or a copied dialog starts with that link
// default-constructed instead of pointing at its object.
UIConfirmCreateWalletDialog::UIConfirmCreateWalletDialog(const UIConfirmCreateWalletDialog& other)
    : UIGameDialog(other),
      selectArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.selectArea, other)),
      importArea(kiv::ComponentLink<plat::Transform>::CopyFor(other.importArea, other)),
      alreadyAssociatedLabel(kiv::ComponentLink<plat::Transform>::CopyFor(other.alreadyAssociatedLabel, other)),
      createNewWalletButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.createNewWalletButton, other)),
      googleDriveButton(kiv::ComponentLink<plat::Transform>::CopyFor(other.googleDriveButton, other)) {}

void UIConfirmCreateWalletDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmCreateWalletDialog>(
      "UIConfirmCreateWalletDialog",
      {{"OnClickCreateNewWallet", &UIConfirmCreateWalletDialog::OnClickCreateNewWallet},
       {"OnClickImportWallet", &UIConfirmCreateWalletDialog::OnClickImportWallet},
       {"OnClickFromRecoveryPhrase", &UIConfirmCreateWalletDialog::OnClickFromRecoveryPhrase},
       {"OnClickFromGoogleDrive", &UIConfirmCreateWalletDialog::OnClickFromGoogleDrive}},
      [](UIConfirmCreateWalletDialog& d, const nlohmann::json& j) {
        CreateWalletLink(j, "selectArea", d.selectArea);
        CreateWalletLink(j, "importArea", d.importArea);
        CreateWalletLink(j, "alreadyAssociatedLabel", d.alreadyAssociatedLabel);
        CreateWalletLink(j, "createNewWalletButton", d.createNewWalletButton);
        CreateWalletLink(j, "googleDriveButton", d.googleDriveButton);
      });
}

void UIConfirmCreateWalletDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmCreateWalletDialogViewModel>(&UIConfirmCreateWalletDialogViewModel::Create);
}

// The areas are set before the first await, so the selection is in place while the drive and the
// server are still being asked. If the drive preparation throws, the player record is not read and
// IsEncryptionKeySaved keeps its earlier value.
plat::Task<> UIConfirmCreateWalletDialog::InitializeAsync(plat::CancellationToken cancelToken) {
  NoteCall("InitializeAsync", cancelToken);
  const auto vm = DialogViewModel();
  if (!vm) co_return;
  CreateWalletShow(*this, alreadyAssociatedLabel, !vm->IsEnableCreateWallet);
  CreateWalletShow(*this, createNewWalletButton, vm->IsEnableCreateWallet);
  CreateWalletShow(*this, selectArea, true);
  CreateWalletShow(*this, importArea, false);
  if (vm->InitializeDownloadAsync) co_await vm->InitializeDownloadAsync(cancelToken);
  co_await vm->OnGetMeApiAsync(cancelToken);
}

void UIConfirmCreateWalletDialog::OnClickCreateNewWallet() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    co_await CloseAsync(UIConfirmCreateWalletDialogResult::Create, nullptr, token);
  });
}

void UIConfirmCreateWalletDialog::OnClickImportWallet() {
  const auto vm = DialogViewModel();
  CreateWalletShow(*this, selectArea, false);
  CreateWalletShow(*this, importArea, true);
  // The flag is read at the moment of the press; a player record that arrives later does not bring
  // the button back by itself. Without a view model the button is hidden.
  CreateWalletShow(*this, googleDriveButton, vm && vm->IsEncryptionKeySaved);
}

void UIConfirmCreateWalletDialog::OnClickFromRecoveryPhrase() {
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    co_await CloseAsync(UIConfirmCreateWalletDialogResult::Import, nullptr, token);
  });
}

void UIConfirmCreateWalletDialog::OnClickFromGoogleDrive() {
  const auto vm = DialogViewModel();
  if (!vm) return;
  if (const auto auth = vm->AuthenticationDialogViewModel()) {
    auth->UsePasskeyVerifyWebAuthnApi = false;
    auth->SetDisplayMode(UIAuthenticationDialogDisplayMode::PasskeyOrTwoFactorSelection);
    // The callbacks hold the dialog weakly because the authentication view model can outlive it; a
    // strong pointer would keep the dialog alive for as long as they stay set.
    std::weak_ptr<UIConfirmCreateWalletDialog> weak = std::static_pointer_cast<UIConfirmCreateWalletDialog>(SharedSelf());
    auth->OnSuccessTwoStepAuthentication = [weak](const std::string& code) {
      if (const auto self = weak.lock()) self->OnSuccessRecoveryPhrase(code);
    };
    // The empty callback replaces one left by an earlier user of the shared model. A failed factor
    // starts no restore and does not set the finish flag.
    auth->OnFailureTwoStepAuthentication = [] {};
    auth->OnCorrectPasscode = [weak] {
      if (const auto self = weak.lock()) self->OnSuccessPasskey();
    };
    // Weak, because the view model keeps the authentication model it resolved, and a strong
    // pointer in that model's callback would close a cycle.
    std::weak_ptr<UIConfirmCreateWalletDialogViewModel> weakModel = vm;
    // Backing out runs no restore, so the flag has to be set here or the page would go on waiting.
    // The phrase is emptied first, so the page finds none when it sees the flag.
    auth->OnClickBackButton = [weakModel] {
      const auto model = weakModel.lock();
      if (!model) return;
      if (const auto phrase = model->SecretPhraseViewModel()) phrase->SecretPhrase.clear();
      model->IsFinishDownloadData = true;
    };
  }
  // whatever this attempt ends with, the page never finds an earlier phrase
  if (const auto phrase = vm->SecretPhraseViewModel()) phrase->SecretPhrase.clear();
  StartDecision([this](plat::CancellationToken token) -> plat::Task<> {
    co_await CloseAsync(UIConfirmCreateWalletDialogResult::GoogleDrive, nullptr, token);
    // the authentication dialog opens once this one has closed; its answer comes through
    // the callbacks set above
    // forget: it holds the dialog and ends with the dialog's destruction token
    OpenAuthenticationAfterCloseAsync().Forget();
  });
}

plat::Task<> UIConfirmCreateWalletDialog::OpenAuthenticationAfterCloseAsync() {
  // Nobody awaits this task, so the coroutine itself must hold the dialog while the authentication
  // dialog is open.
  const auto keepAlive = SharedSelf();
  (void)co_await UIUtil::OpenAuthenticationDialogAsync(DestroyCancellationToken());
}

void UIConfirmCreateWalletDialog::OnSuccessRecoveryPhrase(const std::string& otpToken) {
  // forget: the restore ends every road with its alert and the finish flag, under the dialog's token
  RestoreAsync(otpToken).Forget();
}

// The empty code is what RestoreAsync tests to choose the passkey credential in place of an
// authenticator code.
void UIConfirmCreateWalletDialog::OnSuccessPasskey() {
  // forget: the restore ends every road with its alert and the finish flag, under the dialog's token
  RestoreAsync(std::string()).Forget();
}

// Takes the code by value because the callers drop the task: a reference to the callback's string
// could dangle after the first suspension. Failures inside are recorded, not shown at once, so
// that the clean-up at the end runs before any alert.
plat::Task<> UIConfirmCreateWalletDialog::RestoreAsync(std::string otpToken) {
  const auto keepAlive = SharedSelf();
  const plat::CancellationToken token = DestroyCancellationToken();
  const auto vm = DialogViewModel();
  if (!vm) co_return;
  const auto phraseModel = vm->SecretPhraseViewModel();
  if (phraseModel) phraseModel->SecretPhrase.clear();

  kiv::KivUI::OpenLoading();
  bool overlayOpen = true;
  // The flag pairs one CloseLoading with the OpenLoading above, however often this is called.
  const auto closeOverlay = [&overlayOpen] {
    if (!overlayOpen) return;
    overlayOpen = false;
    kiv::KivUI::CloseLoading();
  };
  // an earlier answer's password never stands in for this one's
  vm->IsOk = false;
  vm->ClearSecrets();

  std::optional<CreateWalletAlert> alert;
  // A handler cannot contain co_await, so a cancellation is kept here and thrown again after the
  // ending below has run.
  std::exception_ptr cancelled;
  try {
    std::string credential;
    // Must run before the next line, which moves otpToken away. With an authenticator code the
    // credential stays empty.
    if (otpToken.empty() && vm->SignInPublicKeyCredential) credential = vm->SignInPublicKeyCredential();
    co_await vm->OnEncryptionKeyApiAsync(std::move(otpToken), std::move(credential), token);
    if (!vm->IsOk) {
      // The message is copied into the alert because ClearSecrets empties the original before the
      // alert opens. An unanswered request also lands here, as IsOk was reset above, and then the
      // empty message means no alert.
      if (!vm->AlertDialogMessage.empty()) alert = CreateWalletAlert{kiv::KivLocalize::CommonStr("Wallet"), vm->AlertDialogMessage};
    } else {
      std::optional<std::string> address;
      if (vm->GetSavedServerWalletAddressAsync) address = co_await vm->GetSavedServerWalletAddressAsync(token);
      const std::string path = CreateWalletBackupPath(address.value_or(""));
      std::string text;
      // No address, no download delegate, a missing file and a failed download all leave the text
      // empty and share the "NoBackupFileMessage" alert.
      if (address && !address->empty() && vm->DownloadBackupAsync) text = co_await vm->DownloadBackupAsync(path, token);
      std::string password = std::move(vm->EncryptionKey);
      // A moved-from string has unspecified content, so the model's copy is emptied explicitly.
      // Had an await above thrown, the password would still be in the model, and the second
      // ClearSecrets below would empty it.
      vm->ClearSecrets();
      if (text.empty()) {
        alert = CreateWalletAlert{kiv::KivLocalize::CommonStr("Error"),
                                  CreateWalletReplaced(kiv::KivLocalize::Str("WalletString", "NoBackupFileMessage"), path)};
      } else {
        std::string phrase;
        bool opened = false;
        // The inner try turns a failed decryption into the "IncorrectBackupFileMessage" alert; the
        // outer handler would merely log it.
        try {
          if (vm->DecryptBackup) {
            phrase = vm->DecryptBackup(password, text);
            // Only a phrase the wallet would store opens the backup, in either format
            // (the first one proves its password by the phrase alone).
            opened = LocalUserWalletUtil::IsStorableSecretRecoveryPhrase(phrase);
          }
        } catch (const std::exception&) {
          opened = false;
        }
        // The phrase also needs a model to receive it; without one the attempt ends with the same
        // alert as a backup that does not open.
        if (opened && phraseModel) {
          phraseModel->SecretPhrase = std::move(phrase);
        } else {
          alert = CreateWalletAlert{
              kiv::KivLocalize::CommonStr("Error"),
              CreateWalletReplaced(kiv::KivLocalize::Str("WalletString", "IncorrectBackupFileMessage"), path)};
        }
        // Clears a phrase that was decrypted but refused; on the opened road the text has already
        // moved into the phrase model.
        CreateWalletWipe(phrase);
      }
      CreateWalletWipe(password);
    }
  } catch (const plat::OperationCanceledException&) {
    cancelled = std::current_exception();
  } catch (...) {
    // a failed server call has reported itself; what is left is the ending below
    kiv::KivLog::WarningLog("the backup restore ended early");
  }
  vm->IsOk = false;
  // Comes before the alert, so the password does not sit in the view model while the player reads
  // it.
  vm->ClearSecrets();
  closeOverlay();
  if (alert && !cancelled) {
    try {
      (void)co_await kiv::KivUI::OpenAlertDialogAsync(alert->title, alert->message, kiv::KivLocalize::CommonStr("Ok"),
                                                      std::string(), token);
    } catch (const plat::OperationCanceledException&) {
      // Kept like the earlier one, so that cancelling during the alert still reaches the finish
      // flag.
      cancelled = std::current_exception();
    }
  }
  // Set after the alert has closed, so the page does not move on underneath it, and before the
  // rethrow, so a cancelled restore releases the page too.
  vm->IsFinishDownloadData = true;
  if (cancelled) std::rethrow_exception(cancelled);
}

}  // namespace nerolu
