/*
 * Each method builds one server call, awaits it through RunWalletApiAsync and copies the reply
 * into the public fields, which WalletDriveBackup reads once the await returns. The two calls that
 * carry a second factor fill the same attestation input and the same message field.
 */
#include "game/pages/wallet/backup/WalletBackupKeyViewModel.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "game/pages/wallet/backup/WalletApiReplies.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/WalletOperations.h"

namespace nerolu {

plat::Task<> WalletBackupKeyViewModel::OnGetMeApiAsync(plat::CancellationToken cancel) {
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<bool> run = RunWalletApiAsync(api, cancel);
  // The await stands first in the condition, so GetResult is read only after the run has reported
  // a reply; `me` may still be missing in it.
  if (!co_await run || !api->GetResult()->me) co_return;
  EncryptionKeySaved = api->GetResult()->me->encryptionKeySaved;
}

plat::Task<> WalletBackupKeyViewModel::OnEncryptionKeyApiAsync(std::string otpToken, std::string webAuthnPublicKeyCredential,
                                                               plat::CancellationToken cancel) {
  auto api = std::make_shared<EncryptionKeyGraphQLApi>();
  auto attestation = std::make_shared<AuthAttestationInput>();
  // The parameters are this coroutine's own copies and can be moved from. WalletDriveBackup passes
  // an empty string for a factor it doesn't have.
  attestation->otpToken = std::move(otpToken);
  attestation->webAuthnPublicKeyCredential = std::move(webAuthnPublicKeyCredential);
  api->SetAuthAttestationInput(attestation);
  plat::Task<bool> run = RunWalletApiAsync(api, cancel);
  if (!co_await run || !api->GetResult()->encryptionKey) co_return;
  const auto& reply = *api->GetResult()->encryptionKey;
  IsOk = reply.ok;
  // A reply without a key empties the field rather than leaving an earlier key in it.
  EncryptionKey = reply.encryptionKey.value_or("");
  AlertDialogMessage = JoinWalletApiReasons(reply.reasons);
}

plat::Task<> WalletBackupKeyViewModel::OnSavedEncryptionKeyApiAsync(std::string otpToken,
                                                                    std::string webAuthnPublicKeyCredential,
                                                                    std::string encryptionKey,
                                                                    plat::CancellationToken cancel) {
  // Emptied before the call, so that after a save without a reply the field can't show the key of
  // an earlier one.
  SavedEncryptionKey.clear();
  auto api = std::make_shared<SaveEncryptionKeyGraphQLApi>();
  auto attestation = std::make_shared<AuthAttestationInput>();
  attestation->otpToken = std::move(otpToken);
  attestation->webAuthnPublicKeyCredential = std::move(webAuthnPublicKeyCredential);
  api->SetAuthAttestationInput(attestation);
  // The caller keeps its own copy of the offered key, which it later compares with
  // SavedEncryptionKey.
  api->SetEncryptionKey(std::move(encryptionKey));
  plat::Task<bool> run = RunWalletApiAsync(api, cancel);
  if (!co_await run || !api->GetResult()->saveEncryptionKey) co_return;
  const auto& reply = *api->GetResult()->saveEncryptionKey;
  IsSaved = reply.saved;
  SavedEncryptionKey = reply.savedEncryptionKey.value_or("");
  AlertDialogMessage = JoinWalletApiReasons(reply.reasons);
}

plat::Task<> WalletBackupKeyViewModel::OnLockEncryptionKeyApiAsync(plat::CancellationToken cancel) {
  auto api = std::make_shared<LockEncryptionKeyGraphQLApi>();
  plat::Task<bool> run = RunWalletApiAsync(api, cancel);
  if (!co_await run) co_return;
  // Taken straight from the reply, with no inner part to test as in the other three calls.
  LockEncryptionKey = api->GetResult()->lockEncryptionKey;
}

}  // namespace nerolu
