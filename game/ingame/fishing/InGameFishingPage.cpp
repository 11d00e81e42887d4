/*
 * Sends a footer request to the page's own hook when one is set, and otherwise to the page footer
 * that UIUtil finds. With neither, the request does nothing.
 */
#include "game/ingame/fishing/InGameFishingPage.h"

#include <memory>

#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"

namespace nerolu {

void InGameFishingPage::SetInteractiveBackButton(bool value) const {
  if (setInteractiveBackButton) {
    setInteractiveBackButton(value);
    return;
  }
  if (const std::shared_ptr<UIPageFooter> footer = UIUtil::GetPageFooter()) footer->SetInteractiveBackButton(value);
}

void InGameFishingPage::OpenFooter(plat::TaskScope& scope) const {
  if (openFooter) {
    openFooter();
    return;
  }
  // The footer gets the scope's token and the scope takes over the task, so this call returns
  // without waiting.
  if (const std::shared_ptr<UIPageFooter> footer = UIUtil::GetPageFooter()) scope.Adopt(footer->OpenAsync(scope.Token()));
}

void InGameFishingPage::PlayFooterExit(plat::TaskScope& scope) const {
  if (playFooterExit) {
    playFooterExit();
    return;
  }
  if (const std::shared_ptr<UIPageFooter> footer = UIUtil::GetPageFooter()) {
    scope.Adopt(footer->PlayExistAnimation(scope.Token()));
  }
}

}  // namespace nerolu
