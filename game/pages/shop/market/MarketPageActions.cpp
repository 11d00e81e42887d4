#include "game/pages/shop/market/MarketPageActions.h"

#include <memory>
#include <utility>

#include "framework/logic/statemachine/KivStateSettings.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/pages/shop/market/UIMarketStateConst.h"
#include "game/ui/facade/UIUtil.h"

namespace nerolu {

namespace {

plat::Task<std::int64_t> MarketAlertAsync(std::string title, std::string message, plat::CancellationToken token) {
  plat::Task<std::int64_t> open = kiv::KivUI::OpenAlertDialogAsync(
      std::move(title), std::move(message), kiv::KivLocalize::CommonStr("Ok"), std::string(), std::move(token));
  co_return co_await open;
}

}  // namespace

MarketPageActions MarketPageActions::Default() {
  MarketPageActions a;
  a.OpenMarketConfirmationDialog = &UIUtil::OpenMarketConfirmationDialogAsync;
  a.OpenMarketPurchaseDialog = &UIUtil::OpenMarketPurchaseDialogAsync;
  a.PlayRewardsCutScene = &UIUtil::PlayRewardsCutSceneAsync;
  a.OpenAlert = &MarketAlertAsync;
  return a;
}

plat::Task<std::shared_ptr<const kiv::KivStateSettings>> UIMarketStateConst::LoadStateSettingsAsync(
    plat::CancellationToken token) {
  plat::Task<kiv::AddressableController::AssetHandle<kiv::KivStateSettings>> load =
      kiv::AddressableController::LoadAssetAsync<kiv::KivStateSettings>(std::string(FileAddress), std::move(token));
  const auto handle = co_await load;
  auto settings = std::make_shared<const kiv::KivStateSettings>(*handle.Result());
  kiv::AddressableController::UnLoadAsset(handle);
  co_return settings;
}

}  // namespace nerolu
