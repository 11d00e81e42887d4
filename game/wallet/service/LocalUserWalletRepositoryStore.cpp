// The repository's operations on the stored wallet record as a whole, and accounts of a
// given phrase.

#include "game/wallet/service/LocalUserWalletRepository.h"

#include "framework/chain/EvmChainController.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"

namespace nerolu {

kiv::EvmAccountPtr LocalUserWalletRepository::GetAccount(std::string_view phrase) const {
  return evmChainController_->SpToAccount(phrase);
}

bool LocalUserWalletRepository::SaveLocalWalletData(const nerolu::SaveLocalWalletData& record) {
  if (record.SecretRecoveryPhrase && !record.SecretRecoveryPhrase->empty())
    return SaveSecretRecoveryPhrase(*record.SecretRecoveryPhrase);
  const bool saved = LocalUserWalletSaveFileUtil::SaveLocalWalletData(record);
  if (saved) ReactivateWallet();
  return saved;
}

bool LocalUserWalletRepository::DeleteLocalWalletData() {
  const bool deleted = LocalUserWalletSaveFileUtil::DeleteLocalWalletData();
  if (deleted) ReactivateWallet();
  return deleted;
}

}  // namespace nerolu
