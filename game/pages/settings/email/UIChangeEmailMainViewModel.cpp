/*
 * Carries the e-mail change page's server calls and keeps their outcome in fields for the view to
 * read. LoadAsync prepares the authenticator set-up where needed and sets the footer and header;
 * the request call then asks for the code e-mail, and the change call submits the address with its
 * proofs. Each call runs one API object and returns no value, so a caller learns the outcome from
 * the fields after awaiting it. A call that does not succeed leaves those fields as they were.
 */
#include "game/pages/settings/email/UIChangeEmailMainViewModel.h"

#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/ProjectUtil.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/pages/settings/email/UIChangeEmailTestMainViewModel.h"
#include "game/protocol/AccountOperations.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"

namespace nerolu {

namespace {

using Texts = std::optional<std::vector<std::optional<std::string>>>;

/// The server's texts one per line; none or an empty list gives the empty text.
std::string ChangeEmailJoined(const Texts& texts) {
  // A missing entry still takes its line: "a", none, "b" gives "a\n\nb". The flag, rather than a
  // test for empty text, keeps the line break after an empty first entry.
  std::string joined;
  if (!texts) return joined;
  bool first = true;
  for (const auto& text : *texts) {
    if (!first) joined += "\n";
    joined += text.value_or("");
    first = false;
  }
  return joined;
}

}  // namespace

std::shared_ptr<UIChangeEmailMainViewModel> UIChangeEmailMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIChangeEmailMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIChangeEmailMainViewModel>();
  else
    viewModel = std::make_shared<UIChangeEmailTestMainViewModel>();
  // Injection comes after the choice, so both kinds get their services the same way.
  viewModel->Inject(resolver);
  return viewModel;
}

UIChangeEmailMainViewModel::UIChangeEmailMainViewModel() = default;
UIChangeEmailMainViewModel::~UIChangeEmailMainViewModel() = default;

// Each of these may be absent from the container, so the methods below test the pointer before
// using it.
void UIChangeEmailMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  _shopInfoService = resolver.TryResolve<ShopInfoService>();
  _pageCommonInfoService = resolver.TryResolve<PageCommonInfoService>();
}

plat::Task<> UIChangeEmailMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // The coroutine holds its own reference, so the view model outlives the await even if the page
  // lets go of it meanwhile.
  auto keep = shared_from_this();
  // Only a registered player without an authenticator needs the set-up URI. The load waits for it,
  // so OtpUri is settled before the page's frame is set up.
  if (!ProjectUtil::IsGuestUser() && !LocalUserDataUtil::IsOptEnable()) {
    plat::Task<> prepare = OnPrepareSettingOtpGraphQLApiAsync(token);
    co_await prepare;
  }
  if (PageFooterViewModel) {
    PageFooterViewModel->IsAutoClearCallback = false;
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  // Field errors start unset, so a refusal from an earlier attempt does not carry over into a
  // fresh load.
  OtpTokenErrorMessage.reset();
  VerificationCodeErrorMessage.reset();
}

plat::Task<> UIChangeEmailMainViewModel::OnRequestChangeEmailAddressEmailApiAsync(std::string emailAddress,
                                                                                 plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<RequestChangeEmailAddressEmailGraphQLApi>();
  api->SetEmailAddress(std::move(emailAddress));
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  const auto& reply = result ? result->requestChangeEmailAddressEmail : nullptr;
  if (!reply) co_return;
  RequiresOtp = reply->requiresOtp;
  Sent = reply->sent;
  // No messages leaves Message unset rather than empty, so a set Message means that the server
  // sent at least one entry.
  if (reply->messages && !reply->messages->empty())
    Message = ChangeEmailJoined(reply->messages);
  else
    Message.reset();
}

plat::Task<> UIChangeEmailMainViewModel::OnChangeEmailAddressEmailApiAsync(
    std::string emailAddress, std::optional<std::string> otpToken, std::optional<std::string> verificationCode,
    std::optional<std::string> webAuthnPublicKeyCredential, plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto input = std::make_shared<ChangeEmailAddressInput>();
  input->emailAddress = std::move(emailAddress);
  // The three proofs are optional and pass through unchanged; one that the caller leaves unset
  // stays unset in the input.
  input->otpToken = std::move(otpToken);
  input->verificationCode = std::move(verificationCode);
  input->webAuthnPublicKeyCredential = std::move(webAuthnPublicKeyCredential);
  auto api = std::make_shared<ChangeEmailAddressGraphQLApi>();
  api->SetChangeEmailAddressInput(input);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  const auto& reply = result ? result->changeEmailAddress : nullptr;
  if (!reply) co_return;
  ChangeEmailAddress = reply->changed;
  // Unlike Message, these three are assigned on every reply: without reasons they hold empty text,
  // so a reader must test for emptiness, not just for presence.
  OtpTokenErrorMessage = ChangeEmailJoined(reply->otpTokenReasons);
  AlertDialogMessage = ChangeEmailJoined(reply->reasons);
  VerificationCodeErrorMessage = ChangeEmailJoined(reply->verificationCodeReasons);
}

// The two caches are cleared independently, so a missing service does not keep the other from
// being cleared.
void UIChangeEmailMainViewModel::ClearCachesAffectedByEmailRegistration() {
  if (_shopInfoService) _shopInfoService->ClearShopItemEntityListCache();
  if (_pageCommonInfoService) _pageCommonInfoService->ClearPageCommonInfoCache();
}

plat::Task<> UIChangeEmailMainViewModel::OnGetMeApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  // Neither the result type nor the reply is read here, so a failed call ends like a successful
  // one for the caller.
  co_await run;
}

plat::Task<> UIChangeEmailMainViewModel::OnPrepareSettingOtpGraphQLApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<PrepareSettingOtpGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  // A successful reply without set-up data clears an older URI, whereas a failed call has already
  // returned and keeps it.
  if (result && result->prepareSettingOtp)
    OtpUri = result->prepareSettingOtp->otpUri;
  else
    OtpUri.reset();
}

}  // namespace nerolu
