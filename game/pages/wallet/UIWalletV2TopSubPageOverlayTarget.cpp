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
  plat::Task<> back = controller->ReturnBasePage(std::move(preReturnCompleteFunc), std::move(parameter), {});
  std::move(back).Forget();  // forget: the return keeps its controller and closes its overlay on every exit
}

void UIWalletV2TopSubPageOverlayTarget::DisplayOnlyBasePage() {
  if (const auto controller = OverlayController.lock()) controller->DisplayOnlyBasePage();
}

void UIWalletV2TopSubPageOverlayTarget::DisplayOnlyPage(int overlayPageId) {
  if (const auto controller = OverlayController.lock()) controller->DisplayOnlyPage(overlayPageId);
}

}  // namespace nerolu
