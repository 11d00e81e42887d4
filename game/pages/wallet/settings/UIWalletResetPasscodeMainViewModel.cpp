/*
 * Prepares the frame for the reset-passcode page and answers yes or no for each typed code. Create
 * collects the collaborators from the container, LoadAsync writes the header and footer settings
 * into the frame's view models, and the two checks run independently, keeping no result between
 * calls.
 */
#include "game/pages/wallet/settings/UIWalletResetPasscodeMainViewModel.h"

#include <utility>

#include "framework/data/api/KivDataApi.h"
#include "game/pages/wallet/settings/RefusingWalletResetMailCodeCheck.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"

namespace nerolu {

std::shared_ptr<UIWalletResetPasscodeMainViewModel> UIWalletResetPasscodeMainViewModel::Create(
    plat::di::IObjectResolver& resolver) {
  auto viewModel = std::make_shared<UIWalletResetPasscodeMainViewModel>();
  viewModel->PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  viewModel->PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  viewModel->MailCodeCheck = resolver.TryResolve<IWalletResetMailCodeCheck>();
  if (!viewModel->MailCodeCheck) viewModel->MailCodeCheck = std::make_shared<RefusingWalletResetMailCodeCheck>();
  return viewModel;
}

plat::Task<> UIWalletResetPasscodeMainViewModel::LoadAsync(std::string, plat::CancellationToken) {
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  if (PageFooterViewModel) {
    PageFooterViewModel->IsAutoClearCallback = false;
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowCenterButtonAndBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  co_return;
}

plat::Task<bool> UIWalletResetPasscodeMainViewModel::VerifyAuthenticatorCodeAsync(std::string code,
                                                                                   plat::CancellationToken token) {
  auto api = std::make_shared<VerifyOtpGraphQLApi>();
  api->SetOtpToken(std::move(code));
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  // A successful call is not yet an accepted code: the result object may be absent and verifyOtp
  // itself may be empty. Both count as refused, so only an explicit true passes.
  if (api->ResultType() != kiv::DataApiResultType::Success || !api->GetResult()) co_return false;
  co_return api->GetResult()->verifyOtp.value_or(false);
}

plat::Task<bool> UIWalletResetPasscodeMainViewModel::VerifyMailCodeAsync(std::string code, plat::CancellationToken token) {
  // The local copy keeps the check alive across the await, even if the public MailCodeCheck field
  // is replaced meanwhile.
  const auto check = MailCodeCheck;
  if (!check) co_return false;
  plat::Task<bool> asked = check->IsAcceptedAsync(std::move(code), std::move(token));
  co_return co_await asked;
}

}  // namespace nerolu
