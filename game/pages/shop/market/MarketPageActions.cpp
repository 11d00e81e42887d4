/*
 * Supplies the market page's default openers by pointing them at the game's own dialogs and cut
 * scene, with a small adapter for the framework alert.
 */
#include "game/pages/shop/market/MarketPageActions.h"

#include <utility>

#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/facade/UIUtil.h"

namespace nerolu {

namespace {

// Takes its texts by value, so they live in the coroutine frame and can be moved into the dialog
// call.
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

}  // namespace nerolu
