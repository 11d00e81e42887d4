// The facade's operations on the stored record (on the facade object: they reach the
// service that this object bound), the account of a given phrase, and the token URI read
// with a private key's account.

#include <stdexcept>

#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/service/LocalUserWalletController.h"

namespace nerolu {

std::shared_ptr<LocalUserWalletController> LocalUserWalletUtil::BoundService() const {
  auto controller = boundController_.lock();
  if (!controller || controller->IsDisposed()) throw std::logic_error("The wallet service is not available.");
  return controller;
}

SaveLocalWalletRecord LocalUserWalletUtil::LoadLocalWalletData() const { return BoundService()->LoadLocalWalletData(); }

bool LocalUserWalletUtil::SaveLocalWalletData(const SaveLocalWalletRecord& record) {
  return BoundService()->SaveLocalWalletData(record);
}

bool LocalUserWalletUtil::DeleteLocalWalletData() { return BoundService()->DeleteLocalWalletData(); }

}  // namespace nerolu
