#pragma once
// UIWalletV2TopRepository: the page's main view model beside the wallet controller, for
// callers outside the page's scope (the scope does not register it).

#include <any>
#include <memory>
#include <string>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class LocalUserWalletController;
class UIWalletV2TopMainViewModel;

class UIWalletV2TopRepository {
 public:
  std::shared_ptr<UIWalletV2TopMainViewModel> MainViewModel;
  std::shared_ptr<LocalUserWalletController> WalletController;

  /// The main view model's common initialisation; completes at once.
  plat::Task<> LoadAsync(std::string beforePageName, std::any parameter, plat::CancellationToken cancelToken);
};

}  // namespace nerolu
