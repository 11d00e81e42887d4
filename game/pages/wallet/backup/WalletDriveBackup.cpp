/*
 * Carries the recovery phrase to the cloud drive in two steps joined by the stored second factor:
 * the dialog's callbacks in VerifyAsync store it, and UploadAsync takes it, settles the backup key
 * with the server, enciphers the phrase and starts the drive's upload. The drive then reports
 * through callbacks, whose longer work runs in tasks_. Two overlay levels are kept apart:
 * DriveBackupLoadingHold has the one meant for the caller, _uploadOverlayOpen the upload's own.
 * Bind has to come before either step, since both read _services.
 */
#include "game/pages/wallet/backup/WalletDriveBackup.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/core/log/KivLog.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/dialog/UIDialogResult.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/wallet/backup/WalletBackupKeyViewModel.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"

namespace nerolu {

namespace {

/// One level of the counted loading overlay, closed once when the holder ends.
class DriveBackupLoadingHold {
 public:
  DriveBackupLoadingHold() { kiv::KivUI::OpenLoading(); }
  // Matters when RunUploadAsync ends by an exception. After HandOver it does nothing, and the
  // caller's close is the one that counts.
  ~DriveBackupLoadingHold() {
    if (held_) kiv::KivUI::CloseLoading(false);
  }
  // A copy would close the same level a second time.
  DriveBackupLoadingHold(const DriveBackupLoadingHold&) = delete;
  DriveBackupLoadingHold& operator=(const DriveBackupLoadingHold&) = delete;
  /// Leaves the level open for someone else to close.
  void HandOver() noexcept { held_ = false; }

 private:
  bool held_ = true;
};

/// Overwrites a secret's bytes before it is dropped.
void WipeDriveBackupSecret(std::string& secret) noexcept {
  // clear() by itself only sets the length to zero and leaves the characters in the buffer, so
  // they are overwritten first.
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}
void WipeDriveBackupSecret(std::vector<std::uint8_t>& secret) noexcept {
  std::fill(secret.begin(), secret.end(), std::uint8_t{0});
  secret.clear();
}

}  // namespace

WalletDriveBackup::~WalletDriveBackup() { Dispose(); }

void WalletDriveBackup::Bind(Services services) { _services = std::move(services); }

// May run twice, from the owner and again from the destructor. The handler id, the factors and the
// overlay flag are cleared the first time, so the second run has nothing of theirs to undo.
void WalletDriveBackup::Dispose() {
  tasks_.Dispose();
  // The handler captures `this`, so it has to leave the shared controller before this object goes.
  if (_services.passkeyController && _passkeyErrorHandler)
    _services.passkeyController->OnErrorSignInPassKeyCredentialExceptionCallbackAction.Remove(*_passkeyErrorHandler);
  _passkeyErrorHandler.reset();
  DropFactors();
  if (_uploadOverlayOpen) CloseUploadOverlay();
}

void WalletDriveBackup::DropFactors() {
  if (_otpToken) WipeDriveBackupSecret(*_otpToken);
  if (_passkeyCredential) WipeDriveBackupSecret(*_passkeyCredential);
  _otpToken.reset();
  _passkeyCredential.reset();
}

void WalletDriveBackup::ShowContent(bool visible) const {
  if (ContentVisible) ContentVisible(visible);
}

plat::Task<> WalletDriveBackup::VerifyAsync(plat::CancellationToken cancel) {
  // A new backup: no second factor of an earlier one is kept.
  DropFactors();
  if (_services.googleDriveController) {
    plat::Task<> init = _services.googleDriveController->InitializeUploadAsync(cancel);
    co_await init;
  }
  if (const auto dialog = _services.authenticationDialog) {
    dialog->SetDisplayMode(UIAuthenticationDialogDisplayMode::PasskeyOrTwoFactorSelection);
    dialog->UsePasskeyVerifyWebAuthnApi = false;
    dialog->OnSuccessTwoStepAuthentication = [this](const std::string& code) { OnSuccessRecoveryPhrase(code); };
    dialog->OnFailureTwoStepAuthentication = [] { kiv::KivLog::DebugLog("OnFailureRecoveryPhrase"); };
    dialog->OnCorrectPasscode = [this] { OnSuccessPasskey(); };
    dialog->OnClickBackButton = [this] { ShowContent(true); };
  }
  // Added once however often VerifyAsync runs; the kept id is what Dispose needs to remove it.
  if (_services.passkeyController && !_passkeyErrorHandler)
    _passkeyErrorHandler = _services.passkeyController->OnErrorSignInPassKeyCredentialExceptionCallbackAction.Add(
        [this] { OnErrorSignInPassKeyCredentialExceptionCallbackAction(); });
  // Nothing in this method shows the page body again once the dialog closes: that is left to the
  // Back callback, AlertBackupEndAsync and the upload's end handlers.
  ShowContent(false);
  // The dialog's result is dropped because success arrives through the callbacks set above;
  // afterwards HasSecondFactor tells whether a factor was stored.
  plat::Task<std::int64_t> verify = UIUtil::OpenAuthenticationDialogAsync(cancel);
  (void)co_await verify;
}

void WalletDriveBackup::OnSuccessRecoveryPhrase(const std::string& otpToken) {
  // At most one factor is held: a code drops an earlier passkey assertion, and OnSuccessPasskey
  // does the reverse.
  DropFactors();
  _otpToken = otpToken;
  if (OnSecondFactor) OnSecondFactor();
}

void WalletDriveBackup::OnSuccessPasskey() {
  DropFactors();
  // The assertion of this sign-in only; the controller keeps no copy for a later call.
  const auto& passkeys = _services.passkeyController;
  // Read before the controller's copy is cleared; the other way round the assertion would be lost.
  // Without a controller the factor stays empty, yet OnSecondFactor still runs.
  _passkeyCredential = passkeys ? passkeys->SignInPublicKeyCredential() : std::nullopt;
  if (passkeys) passkeys->set_SignInPublicKeyCredential(std::nullopt);
  if (OnSecondFactor) OnSecondFactor();
}

void WalletDriveBackup::OnErrorSignInPassKeyCredentialExceptionCallbackAction() { kiv::KivUI::CloseLoading(false); }

plat::Task<> WalletDriveBackup::UploadAsync(plat::CancellationToken cancel) {
  std::optional<std::string> otp = std::move(_otpToken);
  // Moving from an optional leaves it holding a moved-from string, so without this reset
  // HasSecondFactor would still answer true.
  _otpToken.reset();
  plat::Task<> run = RunUploadAsync(std::move(otp), std::move(cancel));
  co_await run;
}

plat::Task<> WalletDriveBackup::RunUploadAsync(std::optional<std::string> otpToken, plat::CancellationToken cancel) {
  // The level the caller closes once this returns; closed here only when the backup fails.
  DriveBackupLoadingHold loading;
  const auto model = _services.keys;
  const auto cipher = _services.encryptionController;
  if (!model || !cipher) throw std::logic_error("The backup has no key calls or cipher.");

  std::string otp = otpToken.value_or("");
  if (otpToken) WipeDriveBackupSecret(*otpToken);
  std::string credential = _passkeyCredential.value_or("");
  if (_passkeyCredential) WipeDriveBackupSecret(*_passkeyCredential);
  _passkeyCredential.reset();
  // WipeFactors and WipeKey refer to locals declared before them, so they are destroyed first and
  // can still reach the strings, on a return and on an exception alike.
  struct WipeFactors {
    std::string& otp;
    std::string& credential;
    ~WipeFactors() {
      WipeDriveBackupSecret(otp);
      WipeDriveBackupSecret(credential);
    }
  } wipeFactors{otp, credential};
  // A fresh key is made before the server is asked. It is offered when the server holds none and
  // replaced by the server's key otherwise.
  auto [keyBytes, keyText] = cipher->GetEncryptionKey();
  struct WipeKey {
    std::vector<std::uint8_t>& bytes;
    std::string& text;
    ~WipeKey() {
      WipeDriveBackupSecret(bytes);
      WipeDriveBackupSecret(text);
    }
  } wipeKey{keyBytes, keyText};

  plat::Task<> me = model->OnGetMeApiAsync(cancel);
  co_await me;
  if (model->EncryptionKeySaved) {
    plat::Task<> fetch = model->OnEncryptionKeyApiAsync(otp, credential, cancel);
    co_await fetch;
    if (!model->IsOk) {
      // Overlay count on a refusal, starting from 0: the holder makes it 1, the alert closes it to
      // 0 and reopens it to 1, and HandOver leaves that 1 for the caller. The same holds for the
      // two endings further down.
      plat::Task<> refusal = AlertBackupEndAsync(model->AlertDialogMessage, cancel);
      co_await refusal;
      loading.HandOver();
      co_return;
    }
    // The unused fresh pair is wiped before it is replaced. The bytes are then derived from the
    // fetched text, so both key arguments of Encrypt belong to one key.
    WipeDriveBackupSecret(keyBytes);
    WipeDriveBackupSecret(keyText);
    keyText = model->EncryptionKey;
    WipeDriveBackupSecret(model->EncryptionKey);
    keyBytes = RecoveryPhraseEncryptionController::ConvertPasswordToBytes(keyText);
  } else {
    plat::Task<> save = model->OnSavedEncryptionKeyApiAsync(otp, credential, keyText, cancel);
    co_await save;
    if (!model->IsSaved) {
      plat::Task<> refusal = AlertBackupEndAsync(model->AlertDialogMessage, cancel);
      co_await refusal;
      loading.HandOver();
      co_return;
    }
    // A save can be reported as done and still return another key. A file enciphered with keyText
    // would then not match the key the server holds, so the flow stops before the upload.
    if (model->SavedEncryptionKey != keyText) {
      kiv::KivLog::WarningLog("Drive backup: the server kept another backup key; nothing is uploaded.");
      plat::Task<> mismatch =
          AlertBackupEndAsync(kiv::KivLocalize::Str("WalletString", "GoogleDriveBackupKeyMismatchMessage"), cancel);
      co_await mismatch;
      loading.HandOver();
      co_return;
    }
  }
  // Both key calls are over, so the factors needn't wait for the end of the method; WipeFactors
  // later finds empty strings.
  WipeDriveBackupSecret(otp);
  WipeDriveBackupSecret(credential);

  std::optional<std::string> phrase = LocalUserWalletUtil::LoadSecretRecoveryPhrase();
  const std::optional<std::string> address = LocalUserWalletUtil::LocalWalletAddress();
  // The address is required as well because it names the backup file. A phrase can be loaded while
  // the address is missing, hence the wipe before the throw.
  if (!phrase || phrase->empty() || !address) {
    if (phrase) WipeDriveBackupSecret(*phrase);
    throw std::logic_error("The backup needs a stored wallet.");
  }
  std::string encrypted = cipher->Encrypt(keyBytes, keyText, *phrase);
  WipeDriveBackupSecret(*phrase);
  WipeDriveBackupSecret(keyBytes);
  WipeDriveBackupSecret(keyText);
  if (!_services.googleDriveController) throw std::logic_error("The backup has no cloud drive.");
  // From here the upload reports through the callbacks and counts its own overlay level, separate
  // from the one handed over next.
  _services.googleDriveController->StartAuthenticationAndUploadWithRetry(
      RecoveryPhraseEncryptionController::BackupFileName(*address), std::move(encrypted), [this] { OpenUploadOverlay(); },
      [this](const std::string& url) { OnFinishGoogleDriveUpload(url); },
      [](const std::string&, std::int32_t) {},
      [this](const std::string& message, std::int32_t count) { OnErrorGoogleDriveUploadMaxRetries(message, count); },
      false);
  loading.HandOver();
}

plat::Task<> WalletDriveBackup::AlertBackupEndAsync(std::string message, plat::CancellationToken cancel) {
  // Gives up the level RunUploadAsync opened while the alert is up and opens one again at the end,
  // so the count leaves as it came. An empty message skips the alert, but the page body still
  // returns.
  kiv::KivUI::CloseLoading(false);
  ShowContent(true);
  if (!message.empty()) {
    plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
        kiv::KivLocalize::CommonStr("Wallet"), std::move(message), kiv::KivLocalize::CommonStr("Ok"), {}, cancel);
    (void)co_await alert;
  }
  kiv::KivUI::OpenLoading();
}

void WalletDriveBackup::OpenUploadOverlay() {
  // The flag holds the upload to one level however often the drive calls this.
  if (_uploadOverlayOpen) return;
  _uploadOverlayOpen = true;
  kiv::KivUI::OpenLoading();
}

void WalletDriveBackup::CloseUploadOverlay() {
  if (!_uploadOverlayOpen) return;
  // Finishing, cancelling and Dispose can all come here; with the flag down, only the first of
  // them closes the level.
  _uploadOverlayOpen = false;
  kiv::KivUI::CloseLoading(false);
}

void WalletDriveBackup::OnFinishGoogleDriveUpload(const std::string&) {
  tasks_.Adopt(OnFinishGoogleDriveUploadAsync(tasks_.Token()));
}

plat::Task<> WalletDriveBackup::OnFinishGoogleDriveUploadAsync(plat::CancellationToken cancel) {
  // Covers a lock call that throws or is cancelled. On the normal way the overlay is closed before
  // the message, and this finds the flag already down.
  struct CloseAtEnd {
    WalletDriveBackup& backup;
    ~CloseAtEnd() { backup.CloseUploadOverlay(); }
  } closeAtEnd{*this};
  if (_services.keys) {
    plat::Task<> lock = _services.keys->OnLockEncryptionKeyApiAsync(cancel);
    co_await lock;
  }
  ShowContent(true);
  CloseUploadOverlay();
  const std::string address = LocalUserWalletUtil::LocalWalletAddress().value_or("");
  std::string message = kiv::KivLocalize::Str("WalletString", "GoogleDriveBackupMessage");
  // The 3 is the length of "{0}": "Saved for {0}." with address 0xAB becomes "Saved for 0xAB." A
  // text without the mark is shown unchanged.
  if (const auto at = message.find("{0}"); at != std::string::npos) message.replace(at, 3, address);
  // Shown without waiting: the backup is over.
  tasks_.Adopt([](std::string text, plat::CancellationToken token) -> plat::Task<> {
    // Text and token are parameters, not captures: a coroutine keeps its parameters in its own
    // frame, while captures would die with the temporary lambda at the first suspension.
    plat::Task<std::int64_t> alert = kiv::KivUI::OpenAlertDialogAsync(
        kiv::KivLocalize::CommonStr("Wallet"), std::move(text), kiv::KivLocalize::CommonStr("Ok"), {}, token);
    (void)co_await alert;
  }(std::move(message), cancel));
}

void WalletDriveBackup::OnErrorGoogleDriveUploadMaxRetries(const std::string&, std::int32_t) {
  tasks_.Adopt(OnErrorGoogleDriveUploadMaxRetriesAsync(tasks_.Token()));
}

plat::Task<> WalletDriveBackup::OnErrorGoogleDriveUploadMaxRetriesAsync(plat::CancellationToken cancel) {
  ShowContent(true);
  plat::Task<std::int64_t> confirm = kiv::KivUI::OpenConfirmDialogAsync("NetWorkError", {}, cancel);
  const std::int64_t result = co_await confirm;
  // The upload's level stays open behind the question. Cancel closes it, while Decision keeps it
  // for the new series and hides the page body again.
  if (result == kiv::UIDialogResult::Cancel) {
    CloseUploadOverlay();
  } else if (result == kiv::UIDialogResult::Decision) {
    ShowContent(false);
    if (_services.googleDriveController) _services.googleDriveController->RetryLastUpload();
  }
}

}  // namespace nerolu
