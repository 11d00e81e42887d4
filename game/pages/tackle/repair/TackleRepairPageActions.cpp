/*
 * Binds the repair page's dialogs, cut scenes, alert, fade and page changes to the game's real
 * functions. Default fills every member, with two small coroutines adapting KivUI calls that take
 * more arguments than the page passes. The page tests a member before calling it, so an empty one
 * skips its step or ends that flow.
 */
#include "game/pages/tackle/repair/TackleRepairPageActions.h"

#include <utility>

#include "framework/page/facade/KivPage.h"
#include "framework/page/parameter/IPageParameter.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/facade/UIUtil.h"

namespace nerolu {
namespace {

plat::Task<std::int64_t> TackleRepairAlertAsync(std::string title, std::string description, plat::CancellationToken token) {
  plat::Task<std::int64_t> open = kiv::KivUI::OpenAlertDialogAsync(
      std::move(title), std::move(description), kiv::KivLocalize::CommonStr("Ok"), std::string(), std::move(token));
  co_return co_await open;
}

plat::Task<> TackleRepairFadeOutWhiteAsync(plat::CancellationToken token) {
  plat::Task<> fade = kiv::KivUI::ColorFadeOutAsync(plat::Color(1.0f, 1.0f, 1.0f, 1.0f), 0.0f, 1.0f, nullptr, std::move(token));
  co_await fade;
}

}  // namespace

TackleRepairPageActions TackleRepairPageActions::Default() {
  TackleRepairPageActions a;
  a.OpenRepairDialog = &UIUtil::OpenRepairDialogAsync;
  a.OpenSortFilterTackleListDialog = &UIUtil::OpenSortFilterTackleListDialogAsync;
  a.PlayRepairCutScene = &UIUtil::PlayRepairCutSceneAsync;
  a.PlayRarityCutScene = &UIUtil::PlayRarityCutSceneAsync;
  a.OpenAlert = &TackleRepairAlertAsync;
  a.FadeOutWhite = &TackleRepairFadeOutWhiteAsync;
  // isForceFade is the one flag the page chooses; the two before it are fixed for every change.
  a.ChangePage = [](const std::string& event, std::shared_ptr<kiv::IPageParameter> parameter, bool isForceFade) {
    kiv::KivPage::ChangePage(event, std::move(parameter), true, false, isForceFade);
  };
  return a;
}

}  // namespace nerolu
