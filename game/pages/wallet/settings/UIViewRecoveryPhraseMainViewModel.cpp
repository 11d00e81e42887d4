/*
 * Writes the warning page's frame settings into the shared header and footer models. The page
 * calls LoadAsync before it touches the real header and footer, because it copies the header's
 * display mode from here.
 */
#include "game/pages/wallet/settings/UIViewRecoveryPhraseMainViewModel.h"

#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"

namespace nerolu {

std::shared_ptr<UIViewRecoveryPhraseMainViewModel> UIViewRecoveryPhraseMainViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  auto viewModel = std::make_shared<UIViewRecoveryPhraseMainViewModel>();
  viewModel->PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  viewModel->PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  return viewModel;
}

plat::Task<> UIViewRecoveryPhraseMainViewModel::LoadAsync(plat::CancellationToken) {
  // Either model may be missing from the container, so each is set on its own and the absence of
  // one does not stop the other.
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  if (PageFooterViewModel) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowCenterButtonAndBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
    PageFooterViewModel->IsAutoClearCallback = false;
  }
  co_return;
}

}  // namespace nerolu
