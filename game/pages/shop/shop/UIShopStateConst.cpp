/*
 * Loads the state settings through the addressable controller and returns a copy that the caller
 * shares.
 */
#include "game/pages/shop/shop/UIShopStateConst.h"

#include <memory>
#include <string>

#include "framework/logic/statemachine/KivStateSettings.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/SettingsRegistry.h"

namespace nerolu {

plat::Task<std::shared_ptr<const kiv::KivStateSettings>> UIShopStateConst::LoadStateSettingsAsync(
    plat::CancellationToken token) {
  plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
      kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(std::string(FileAddress), std::move(token));
  const auto handle = co_await load;
  // The copy must be made before the unload: afterwards the handle's asset may be gone, while the
  // returned settings remain valid.
  auto settings = std::make_shared<const kiv::KivStateSettings>(*handle.Result());
  kiv::AddressableController::UnLoadAsset(handle);
  co_return settings;
}

}  // namespace nerolu
