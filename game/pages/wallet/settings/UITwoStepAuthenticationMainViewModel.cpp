/*
 * Prepares the footer for the two-step page, showing its back button or hiding it depending on
 * whether an authenticator is enabled. LoadAsync only writes to the shared footer model; the page
 * initializes the footer itself afterwards.
 */
#include "game/pages/wallet/settings/UITwoStepAuthenticationMainViewModel.h"

#include "game/app/user/LocalUserDataUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"

namespace nerolu {

std::shared_ptr<UITwoStepAuthenticationMainViewModel> UITwoStepAuthenticationMainViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  auto viewModel = std::make_shared<UITwoStepAuthenticationMainViewModel>();
  viewModel->PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  return viewModel;
}

plat::Task<> UITwoStepAuthenticationMainViewModel::LoadAsync(plat::CancellationToken) {
  // The footer model comes from TryResolve and may be absent, in which case there is nothing to
  // set.
  if (!PageFooterViewModel) co_return;
  if (LocalUserDataUtil::IsOptEnable()) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
    PageFooterViewModel->IsAutoClearCallback = false;
  } else {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::Hide;
  }
  co_return;
}

}  // namespace nerolu
