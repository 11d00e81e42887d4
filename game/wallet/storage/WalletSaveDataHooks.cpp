/*
 * Connects the save data's four global hooks to the wallet. The phrase and address hooks ask on
 * each call whether the wallet service is bound, so Install may run before the service exists and
 * need not be repeated when it comes or goes.
 */
#include "game/wallet/storage/WalletSaveDataHooks.h"

#include "game/protocol/save/SaveDataHooks.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"

namespace nerolu {

void WalletSaveDataHooks::Install() {
  SaveDataHooks::LoadSecretRecoveryPhrase = []() -> std::optional<std::string> {
    if (LocalUserWalletUtil::IsServiceBound()) return LocalUserWalletUtil::LoadSecretRecoveryPhrase();
    auto entry = LocalUserWalletSaveFileUtil::ReadLocalWalletEntry();
    // An unreadable entry also comes back as null here, just like no wallet.
    if (entry.state != LocalWalletEntryState::Stored) return std::nullopt;
    return std::move(entry.record.SecretRecoveryPhrase);
  };
  SaveDataHooks::SaveSecretRecoveryPhrase = [](const std::string& phrase) {
    return LocalUserWalletUtil::IsServiceBound() && LocalUserWalletUtil::SaveSecretRecoveryPhrase(phrase);
  };
  SaveDataHooks::ConvertSecretRecoveryPhraseToWalletAddress =
      [](const std::string& phrase) -> std::optional<std::string> {
    // Null means that no service could derive an address; the empty string below means that the
    // phrase itself gave none.
    if (!LocalUserWalletUtil::IsServiceBound()) return std::nullopt;
    // A phrase that does not derive has the empty address.
    return LocalUserWalletUtil::ConvertSecretRecoveryPhraseToWalletAddress(phrase).first.value_or(std::string());
  };
  // With nothing stored an inactive wallet no longer guards anything.
  SaveDataHooks::DeleteLocalWalletData = [] { (void)LocalUserWalletSaveFileUtil::DeleteLocalWalletData(); };
}

// Clears the hooks unconditionally, including any that were set by others after Install.
void WalletSaveDataHooks::Remove() noexcept {
  SaveDataHooks::LoadSecretRecoveryPhrase = nullptr;
  SaveDataHooks::SaveSecretRecoveryPhrase = nullptr;
  SaveDataHooks::ConvertSecretRecoveryPhraseToWalletAddress = nullptr;
  SaveDataHooks::DeleteLocalWalletData = nullptr;
}

}  // namespace nerolu
