/*
 * Gathers the models that the settings page shares with the page frame and the verification
 * dialog, and sets up the header and footer when the page loads.
 */
#include "game/pages/wallet/settings/UIWalletSettingMainViewModel.h"

#include "game/ui/dialog/auth/UIAuthenticationDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"

namespace nerolu {

std::shared_ptr<UIWalletSettingMainViewModel> UIWalletSettingMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  auto viewModel = std::make_shared<UIWalletSettingMainViewModel>();
  // TryResolve may leave any of these null, so LoadAsync tests the header and footer models before
  // it writes to them.
  viewModel->PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  viewModel->PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  viewModel->AuthenticationDialogViewModel = resolver.TryResolve<UIAuthenticationDialogViewModel>();
  return viewModel;
}

// The arguments are ignored and nothing is awaited; the load is a plain run of assignments.
plat::Task<> UIWalletSettingMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken) {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  if (PageFooterViewModel) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
    PageFooterViewModel->IsAutoClearCallback = true;
  }
  co_return;
}

}  // namespace nerolu
