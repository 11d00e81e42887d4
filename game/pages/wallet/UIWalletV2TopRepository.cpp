/*
 * Calls the main view model's InitCommon directly, past its virtual LoadAsync, so the offline twin
 * is initialised too; without a model it does nothing.
 */
#include "game/pages/wallet/UIWalletV2TopRepository.h"

#include <utility>

#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"

namespace nerolu {

plat::Task<> UIWalletV2TopRepository::LoadAsync(std::string beforePageName, std::any parameter,
                                                plat::CancellationToken) {
  if (MainViewModel) MainViewModel->InitCommon(std::move(beforePageName), parameter);
  co_return;
}

}  // namespace nerolu
