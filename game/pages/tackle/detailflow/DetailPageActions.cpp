/*
 * Binds the detail pages' outside calls to the running game. Default() fills each slot with a
 * UIUtil function, the local alert coroutine or a small lambda over the KivUI and KivPage facades.
 * Filling the slots opens no dialog and reads no switch; that happens when a page calls one, so a
 * caller may replace single slots on the returned copy first.
 */
#include "game/pages/tackle/detailflow/DetailPageActions.h"

#include <utility>

#include "framework/page/facade/KivPage.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ui/facade/UIUtil.h"
#include "game/wallet/LocalUserWalletUtil.h"

namespace nerolu {

namespace {

plat::Task<std::int64_t> DetailPageAlertAsync(std::string title, std::string description,
                                              plat::CancellationToken token) {
  // All strings are this coroutine's own by-value parameters, so moving them out is fine. The
  // closing result passes through unchanged to the page's alert state.
  plat::Task<std::int64_t> open = kiv::KivUI::OpenAlertDialogAsync(
      std::move(title), std::move(description), kiv::KivLocalize::CommonStr("Ok"), std::string(), std::move(token));
  co_return co_await open;
}

}  // namespace

DetailPageActions DetailPageActions::Default() {
  DetailPageActions a;
  a.OpenTackleSellDialog = &UIUtil::OpenTackleSellDialogAsync;
  a.OpenEditTacklePriceDialog = &UIUtil::OpenEditTacklePriceDialogAsync;
  a.OpenConfirmTackleSellDialog = &UIUtil::OpenConfirmTackleSellDialogAsync;
  a.OpenRevokeTackleSellDialog = &UIUtil::OpenRevokeTackleSellDialogAsync;
  a.OpenTackleLevelUpDialog = &UIUtil::OpenTackleLevelUpDialogAsync;
  a.OpenTackleBoostDialog = &UIUtil::OpenTackleBoostDialogAsync;
  a.OpenAddPointDialog = &UIUtil::OpenAddPointDialogAsync;
  a.OpenUnlockDialog = &UIUtil::OpenUnlockDialogAsync;
  a.OpenTacklePowerUpDialog = &UIUtil::OpenTacklePowerUpDialogAsync;
  a.PlayTackleUnlockCutScene = &UIUtil::PlayTackleUnlockCutSceneAsync;
  a.PlayTacklePowerUpCutScene = &UIUtil::PlayTacklePowerUpCutSceneAsync;
  a.PlayTackleBoxOpenCutScene = &UIUtil::PlayTackleBoxOpenCutSceneAsync;
  a.OpenAlert = &DetailPageAlertAsync;
  a.Notify = [](std::string text) { kiv::KivUI::DisplayNotification(std::move(text)); };
  a.ChangePage = [](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter,
                    bool isNotPushPageHistory) {
    kiv::KivPage::ChangePage(event, std::move(parameter), true, isNotPushPageHistory, false);
  };
  // Queried afresh at each call, so a wallet created after Default() counts at the next footer
  // setup. The four values fill DetailPageFooterRule by position; being all bools, a swapped pair
  // would still compile. With true, true, false, true the footer shows sell but not transfer.
  a.FooterRule = [] {
    return DetailPageFooterRule{VersionInfoUtil::IsWalletEnable(), LocalUserWalletUtil::IsWalletCreated(),
                                VersionInfoUtil::IsShowInAppMarket(), VersionInfoUtil::IsWithdrawNftDisabled()};
  };
  return a;
}

}  // namespace nerolu
