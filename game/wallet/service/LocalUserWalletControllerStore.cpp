// The wallet service's operations on the stored record, its accounts and its record in the
// data-model store.

#include "game/wallet/service/LocalUserWalletController.h"

#include <stdexcept>

#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"

namespace nerolu {

std::shared_ptr<WalletDataRecord> LocalUserWalletController::LocalUserWalletData() const {
  // An injected store wins over the bound one. The local shared pointer keeps the store alive
  // through Get.
  const auto models = dataModels_ ? dataModels_ : kiv::KivDataModel::Container();
  if (!models) throw std::logic_error("No data-model store is bound.");
  return models->Get<WalletDataRecord>();
}

// The returned record can contain the recovery phrase, so the caller holds a secret and should not
// log or keep it.
SaveLocalWalletRecord LocalUserWalletController::LoadLocalWalletData() const {
  return LocalUserWalletSaveFileUtil::LoadLocalWalletData();
}

// Written through the repository and not through the file helper, so that the rules for phrases
// apply to the record.
bool LocalUserWalletController::SaveLocalWalletData(const SaveLocalWalletRecord& record) {
  return Repository().SaveLocalWalletData(record);
}

bool LocalUserWalletController::DeleteLocalWalletData() { return Repository().DeleteLocalWalletData(); }

// A missing repository and a missing wallet both end in std::logic_error; the message tells them
// apart.
kiv::EvmAccountPtr LocalUserWalletController::GetAccount() const { return Repository().GetAccount(); }

kiv::EvmAccountPtr LocalUserWalletController::GetAccount(std::string_view phrase) const {
  return Repository().GetAccount(phrase);
}

plat::Task<kiv::TokenUrlReply> LocalUserWalletController::GetNftTokenUrlUsePkAsync(ENonFungibleTokenType tokenType,
                                                                                   std::uint32_t tokenId,
                                                                                   std::string privateKey,
                                                                                   plat::CancellationToken token) {
  // The local copy keeps the repository alive across the wait. The key is moved on because this
  // frame has no further use for it.
  auto repository = repository_;
  if (!repository) throw std::logic_error("The wallet repository is not set.");
  co_return co_await repository->GetNftTokenUrlUsePkAsync(tokenType, tokenId, std::move(privateKey), token);
}

}  // namespace nerolu
