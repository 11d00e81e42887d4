/*
 * Holds the make-passcode page's state: the first passcode entry and two flags for the page the
 * player came from. LoadAsync writes the frame settings to the shared header and footer models and
 * sets the flags; the page itself fills NewPasscode later.
 */
#include "game/pages/wallet/settings/UIWalletMakePasscodeMainViewModel.h"

#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/parts/wallet/UIDisplaySecretPhraseViewModel.h"

namespace nerolu {

std::shared_ptr<UIWalletMakePasscodeMainViewModel> UIWalletMakePasscodeMainViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  auto viewModel = std::make_shared<UIWalletMakePasscodeMainViewModel>();
  viewModel->PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  viewModel->PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  return viewModel;
}

// The entry is wiped with the model, so it does not linger in freed memory.
UIWalletMakePasscodeMainViewModel::~UIWalletMakePasscodeMainViewModel() { WipeSecretText(NewPasscode); }

void UIWalletMakePasscodeMainViewModel::InitializePageFooterViewModel() {
  if (!PageFooterViewModel) return;
  PageFooterViewModel->IsAutoClearCallback = false;
  PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
  PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
}

void UIWalletMakePasscodeMainViewModel::InitializePageHeaderViewModel() {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
}

plat::Task<> UIWalletMakePasscodeMainViewModel::LoadAsync(std::string beforePageName, std::any, plat::CancellationToken) {
  InitializePageFooterViewModel();
  InitializePageHeaderViewModel();
  // Both flags are set afresh on each load, so a reused model keeps nothing from its last visit.
  // The match is exact and at most one flag can be true; any other page name leaves both false.
  IsFromWalletResetPasscode = beforePageName == "WalletResetPasscode";
  IsFromSpending = beforePageName == "Spending";
  co_return;
}

bool UIWalletMakePasscodeMainViewModel::CreatePasscode(const std::string&) const { return false; }

}  // namespace nerolu
