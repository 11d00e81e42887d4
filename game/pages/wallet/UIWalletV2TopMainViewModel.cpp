/*
 * Builds the page's main view model and prepares it for a visit. Create picks the class and fills
 * the collaborators with TryResolve, so each of them may be null, and InitCommon tests the header
 * and footer models before using them. LoadAsync merely forwards to InitCommon, which can also be
 * called directly, past the virtual load.
 */
#include "game/pages/wallet/UIWalletV2TopMainViewModel.h"

#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/page/parameter/IPageParameter.h"
#include "game/ui/dialog/wallet/UITransactionHistoryDialogViewModel.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/wallet/UIWalletV2TopPageParameter.h"

namespace nerolu {

std::shared_ptr<UIWalletV2TopMainViewModel> UIWalletV2TopMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  // The conditional compiles because the twin's pointer converts to the base pointer, and not the
  // other way round.
  std::shared_ptr<UIWalletV2TopMainViewModel> model = kiv::Kiv::IsOnline()
                                                          ? std::make_shared<UIWalletV2TopMainViewModel>()
                                                          : std::make_shared<UIWalletV2TopTestMainViewModel>();
  model->PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  model->PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  model->TransactionHistoryDialogViewModel = resolver.TryResolve<UITransactionHistoryDialogViewModel>();
  model->TransactionSubmitDialogViewModel = resolver.TryResolve<UITransactionSubmitDialogViewModel>();
  return model;
}

plat::Task<> UIWalletV2TopMainViewModel::LoadAsync(std::string beforePageName, std::any parameter,
                                                   plat::CancellationToken) {
  InitCommon(std::move(beforePageName), parameter);
  co_return;
}

// any_cast matches the exact stored type and never converts derived to base, so the two ways of
// storing the pointer need two tests. An empty `parameter` matches neither.
std::shared_ptr<UIWalletV2TopPageParameter> UIWalletV2TopMainViewModel::TakeWalletPageParameter(
    const std::any& parameter) {
  if (const auto* page = std::any_cast<std::shared_ptr<kiv::IPageParameter>>(&parameter))
    return std::dynamic_pointer_cast<UIWalletV2TopPageParameter>(*page);
  if (const auto* direct = std::any_cast<std::shared_ptr<UIWalletV2TopPageParameter>>(&parameter)) return *direct;
  return nullptr;
}

void UIWalletV2TopMainViewModel::InitCommon(std::string beforePageName, const std::any& parameter) {
  BeforePageName = std::move(beforePageName);
  // Overwritten on every call, so a visit without a wallet parameter clears one left by an earlier
  // load.
  PageParameter = TakeWalletPageParameter(parameter);
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  if (PageFooterViewModel) {
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
    PageFooterViewModel->IsAutoClearCallback = true;
  }
}

}  // namespace nerolu
