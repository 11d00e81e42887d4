/*
 * Holds the state of the create-or-restore wallet dialog, makes its two server calls and binds the
 * outside services a restore needs. The calls store their answers in public fields that the dialog
 * reads after awaiting them; an unanswered call leaves those fields alone, so the caller resets
 * them beforehand. The delegates must be bound before a restore starts, and they hold their
 * services weakly, each with its own ending for a service that has gone.
 */
#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialogViewModel.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "framework/data/api/KivDataApi.h"
#include "framework/device/drive/GoogleDriveController.h"
#include "framework/device/passkey/PasskeyController.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/WalletOperations.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"

namespace nerolu {

namespace {

template <class Api>
bool CreateWalletApiAnswered(const Api& api) {
  // Both tests are needed: callers dereference GetResult() straight after this, and a success
  // without a result counts as unanswered.
  return api.ResultType() == kiv::DataApiResultType::Success && api.GetResult() != nullptr;
}

std::string CreateWalletJoinedReasons(const std::optional<std::vector<std::optional<std::string>>>& reasons) {
  std::string joined;
  if (!reasons) return joined;
  bool first = true;
  for (const auto& reason : *reasons) {
    // Tests a flag, not whether the text is empty, so a null reason keeps its own line: {null,
    // "b"} gives "\nb" and {"a", null, "b"} gives "a\n\nb".
    if (!first) joined += "\n";
    joined += reason.value_or("");
    first = false;
  }
  return joined;
}

}  // namespace

std::shared_ptr<UIConfirmCreateWalletDialogViewModel> UIConfirmCreateWalletDialogViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  auto model = std::make_shared<UIConfirmCreateWalletDialogViewModel>();
  // The container is held weakly because it keeps this singleton, and a strong pointer back would
  // be a cycle. A resolver that is not a Container leaves the pointer empty, and the lookups below
  // then return null unless a model was already set.
  if (auto* container = dynamic_cast<plat::di::Container*>(&resolver)) model->container_ = container->weak_from_this();
  return model;
}

std::shared_ptr<UIAuthenticationDialogViewModel> UIConfirmCreateWalletDialogViewModel::AuthenticationDialogViewModel() {
  if (authenticationDialogViewModel_) return authenticationDialogViewModel_;
  const auto container = container_.lock();
  if (!container || container->IsDisposed()) return nullptr;
  // A null answer is not remembered as final: the next call asks the container again.
  authenticationDialogViewModel_ = container->TryResolve<UIAuthenticationDialogViewModel>();
  return authenticationDialogViewModel_;
}

std::shared_ptr<UIWalletV2SecretPhraseViewModel> UIConfirmCreateWalletDialogViewModel::SecretPhraseViewModel() {
  // A model given through SetSecretPhraseViewModel wins here; setting null makes the next call
  // resolve from the container.
  if (secretPhraseViewModel_) return secretPhraseViewModel_;
  const auto container = container_.lock();
  if (!container || container->IsDisposed()) return nullptr;
  secretPhraseViewModel_ = container->TryResolve<UIWalletV2SecretPhraseViewModel>();
  return secretPhraseViewModel_;
}

plat::Task<> UIConfirmCreateWalletDialogViewModel::OnEncryptionKeyApiAsync(std::string otpToken,
                                                                           std::string webAuthnPublicKeyCredential,
                                                                           plat::CancellationToken cancelToken) {
  auto input = std::make_shared<AuthAttestationInput>();
  // Both factors are filled in; the one not used goes as an empty string.
  input->otpToken = std::move(otpToken);
  input->webAuthnPublicKeyCredential = std::move(webAuthnPublicKeyCredential);
  auto api = std::make_shared<EncryptionKeyGraphQLApi>();
  api->SetAuthAttestationInput(input);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(cancelToken));
  co_await run;
  // Leaves IsOk, EncryptionKey and AlertDialogMessage untouched, which is why RestoreAsync resets
  // them before calling.
  if (!CreateWalletApiAnswered(*api) || !api->GetResult()->encryptionKey) co_return;
  const EncryptionKeyResult& reply = *api->GetResult()->encryptionKey;
  IsOk = reply.ok;
  // A reply without a password stores an empty one, even when ok is true.
  EncryptionKey = reply.encryptionKey.value_or("");
  AlertDialogMessage = CreateWalletJoinedReasons(reply.reasons);
}

plat::Task<> UIConfirmCreateWalletDialogViewModel::OnGetMeApiAsync(plat::CancellationToken cancelToken) {
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(cancelToken));
  co_await run;
  // Without an answer the earlier value stays, and on a singleton that may come from a previous
  // opening of the dialog.
  if (!CreateWalletApiAnswered(*api) || !api->GetResult()->me) co_return;
  IsEncryptionKeySaved = api->GetResult()->me->encryptionKeySaved;
}

void UIConfirmCreateWalletDialogViewModel::ClearSecrets() {
  // overwrite before release, so the freed buffer does not keep the password
  for (char& ch : EncryptionKey) ch = '\0';
  EncryptionKey.clear();
  // The standard lets shrink_to_fit decline to free the buffer, so the overwrite above must not
  // depend on it.
  EncryptionKey.shrink_to_fit();
  AlertDialogMessage.clear();
}

// A null service skips its block, so a delegate bound by an earlier call stays in place.
void UIConfirmCreateWalletDialogViewModel::BindRestoreServices(
    const std::shared_ptr<kiv::GoogleDriveController>& drive,
    const std::shared_ptr<RecoveryPhraseEncryptionController>& encryption,
    const std::shared_ptr<kiv::PasskeyController>& passkey) {
  if (drive) {
    std::weak_ptr<kiv::GoogleDriveController> weak = drive;
    InitializeDownloadAsync = [weak](plat::CancellationToken token) -> plat::Task<> {
      if (const auto d = weak.lock()) co_await d->InitializeDownloadAsync(std::move(token));
    };
    DownloadBackupAsync = [weak](std::string path, plat::CancellationToken token) -> plat::Task<std::string> {
      // The locked pointer lives in the coroutine and keeps the drive controller alive until the
      // download ends.
      const auto d = weak.lock();
      // The empty text reads as a missing backup in RestoreAsync, which then shows its alert.
      if (!d) co_return std::string();
      // The two callbacks do nothing because the caller works from the returned text alone.
      co_return co_await d->StartAuthenticationAndDownload(std::move(path), [](const std::string&) {},
                                                           [](const std::string&) {}, std::move(token));
    };
  }
  if (encryption) {
    std::weak_ptr<RecoveryPhraseEncryptionController> weak = encryption;
    DecryptBackup = [weak](const std::string& password, const std::string& text) {
      const auto e = weak.lock();
      // Throws, as the delegate's contract asks for a text that cannot be opened; RestoreAsync
      // catches it and shows the backup as refused.
      if (!e) throw std::runtime_error("the backup cipher has ended");
      return e->Decrypt(password, text);
    };
  }
  if (passkey) {
    std::weak_ptr<kiv::PasskeyController> weak = passkey;
    SignInPublicKeyCredential = [weak] {
      const auto p = weak.lock();
      // No controller and no stored credential both give an empty string, which is sent to the
      // server as it is.
      return p ? p->SignInPublicKeyCredential().value_or("") : std::string();
    };
  }
  // Needs no service object, so it is bound on each call, even when all three arguments are null.
  GetSavedServerWalletAddressAsync = [](plat::CancellationToken token) {
    return LocalUserWalletUtil::GetSavedServerWalletAddressAsync(std::move(token));
  };
}

}  // namespace nerolu
