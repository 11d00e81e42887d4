/*
 * Gathers the frame's footer and header models from the container and writes this page's display
 * settings into them for the page to apply.
 */
#include "game/pages/wallet/settings/UINewImportWalletMainViewModel.h"

#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"

namespace nerolu {

std::shared_ptr<UINewImportWalletMainViewModel> UINewImportWalletMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  auto viewModel = std::make_shared<UINewImportWalletMainViewModel>();
  // Either model may be null after TryResolve; LoadAsync skips a null one and the page checks
  // before use.
  viewModel->PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  viewModel->PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  return viewModel;
}

// Finishes without suspending and ignores the token.
plat::Task<> UINewImportWalletMainViewModel::LoadAsync(plat::CancellationToken) {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  if (PageFooterViewModel) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowCenterButtonAndBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
    PageFooterViewModel->IsAutoClearCallback = true;
  }
  co_return;
}

}  // namespace nerolu
