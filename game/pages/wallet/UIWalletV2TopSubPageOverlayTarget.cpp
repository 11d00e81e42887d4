#include "game/pages/wallet/UIWalletV2TopSubPageOverlayTarget.h"

#include <utility>

#include "game/pages/wallet/UIWalletV2TopSubPageOverlayController.h"
#include "game/pages/wallet/UIWalletV2TopWalletOverlayPageId.h"

namespace nerolu {

int UIWalletV2TopSubPageOverlayTarget::GetOverlayPageId() const { return UIWalletV2TopNoOverlayPage; }

void UIWalletV2TopSubPageOverlayTarget::SetTargetEnable(bool) {}

void UIWalletV2TopSubPageOverlayTarget::PopOverlayPage(PreReturnCompleteFunc preReturnCompleteFunc,
                                                       std::any parameter) {
  const auto controller = OverlayController.lock();
  if (!controller) return;
  // The sub-page does not wait for the reload; a failure goes to the unobserved-failure hook.
  // The return is the page's work: it ends when the controller, and with it the page, is
  // destroyed. Without that a reload still waiting on a slow or failing chain read would keep
  // the wallet tab and everything it holds after the page has gone, and then still set the
  // footer's back button.
  plat::Task<> back = controller->ReturnBasePage(std::move(preReturnCompleteFunc), std::move(parameter),
                                                 controller->GetCancellationTokenOnDestroy());
  // forget: the return keeps its controller until it ends, at the latest when the controller goes
  std::move(back).Forget();
}

void UIWalletV2TopSubPageOverlayTarget::DisplayOnlyBasePage() {
  if (const auto controller = OverlayController.lock()) controller->DisplayOnlyBasePage();
}

void UIWalletV2TopSubPageOverlayTarget::DisplayOnlyPage(int overlayPageId) {
  if (const auto controller = OverlayController.lock()) controller->DisplayOnlyPage(overlayPageId);
}

}  // namespace nerolu
