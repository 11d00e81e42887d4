/*
 * Fills a ShopPageActions value with the game's real dialogs, cut scenes, alert, banner and error
 * report. Functions whose signature already fits are stored as plain pointers, and the rest are
 * wrapped in lambdas that adapt their arguments. The result is returned by value, so changing an
 * entry affects that one copy.
 */
#include "game/pages/shop/shop/ShopPageActions.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/ui/facade/KivUI.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Application.h"

namespace nerolu {

ShopPageActions ShopPageActions::Default() {
  ShopPageActions a;
  a.OpenTShopBuyDialog = &UIUtil::OpenTShopBuyDialogAsync;
  a.OpenAlertZavoButtonDialog = &UIUtil::OpenAlertZavoButtonDialogAsync;
  a.OpenMarketConfirmationDialog = &UIUtil::OpenMarketConfirmationDialogAsync;
  a.OpenMarketPurchaseDialog = &UIUtil::OpenMarketPurchaseDialogAsync;
  a.PlayRewardsCutScene = &UIUtil::PlayRewardsCutSceneAsync;
  a.PlayBuyAndOpenCutScene = &UIUtil::PlayBuyAndOpenCutSceneAsync;
  a.PlayFullScreenMovie = [](UIFullScreenMovieCutSceneParameter parameter, plat::CancellationToken token) {
    return UIUtil::PlayFullScreenMovieCutSceneAsync(std::move(parameter), std::move(token));
  };
  a.OpenAlert = [](std::string title, std::string message, std::string decision, plat::CancellationToken token) {
    return kiv::KivUI::OpenAlertDialogAsync(std::move(title), std::move(message), std::move(decision), std::string(),
                                            std::move(token));
  };
  a.ShowNotification = [](const std::string& text) { kiv::KivUI::DisplayNotification(text); };
  a.ReportError = [](const std::string& code, bool returnToTitle) {
    // Store failure handlers call this from plain callbacks, where the exception would run on into
    // the code that called them. KivException alone is swallowed; another exception type still
    // gets through.
    try {
      kiv::KivEvent::OnError(code, "UIShop", "", "", returnToTitle, plat::CurrentStackTrace());
    } catch (const kiv::KivException&) {
      // The report is published; its abort has no caller to end here.
    }
  };
  return a;
}

}  // namespace nerolu
