/*
 * Forwards wallet calls to the installed hooks and caches nothing, so each call reflects the
 * storage at that moment.
 */
#include "game/protocol/save/LocalUserWalletData.h"

#include "game/protocol/save/SaveDataHooks.h"

namespace nerolu {

std::optional<std::string> LocalUserWalletData::SecretRecoveryPhrase() const {
  if (!SaveDataHooks::LoadSecretRecoveryPhrase) return std::nullopt;
  return SaveDataHooks::LoadSecretRecoveryPhrase();
}

bool LocalUserWalletData::SetSecretRecoveryPhrase(const std::string& phrase) const {
  // The hook is tested first, so an empty slot gives false without being called.
  return SaveDataHooks::SaveSecretRecoveryPhrase && SaveDataHooks::SaveSecretRecoveryPhrase(phrase);
}

std::optional<std::string> LocalUserWalletData::WalletAddress() const {
  const auto phrase = SecretRecoveryPhrase();
  // An address needs both hooks: one to load the phrase, one to convert it. The phrase is loaded
  // again on each call.
  if (!phrase || !SaveDataHooks::ConvertSecretRecoveryPhraseToWalletAddress) return std::nullopt;
  return SaveDataHooks::ConvertSecretRecoveryPhraseToWalletAddress(*phrase);
}

}  // namespace nerolu
