/*
 * Makes the account deletion page's server calls and keeps the answers as plain fields for the
 * view to read. The prepare, e-mail and unregister calls return quietly when the request fails or
 * has no reply, leaving the fields as they were, so callers look at fields and not at a return
 * value. The passkey step instead reports a bool and notifies the player of a failure. Every
 * coroutine holds a shared_ptr to its own object, since the page may be destroyed while a request
 * runs.
 */
#include "game/pages/settings/deletion/UIDeleteAccountMainViewModel.h"

#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/presentation/localize/KivLocalize.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/pages/settings/deletion/UIDeleteAccountTestMainViewModel.h"
#include "game/protocol/AccountOperations.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"

namespace nerolu {

namespace {

using Texts = std::optional<std::vector<std::optional<std::string>>>;

// An absent list gives an empty string. A null entry counts as an empty line and keeps its break:
// {"a", null, "b"} becomes "a\n\nb". The flag is used instead of testing joined for emptiness so
// that a leading null entry keeps its break too: {null, "b"} becomes "\nb".
std::string DeleteAccountJoined(const Texts& texts) {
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

void ShowPasskeyError() { kiv::KivUI::DisplayNotification(kiv::KivLocalize::CommonStr("PassKeyError")); }

}  // namespace

// Inject must run before the object is handed out, because LoadAsync and the passkey step read the
// members it fills.
std::shared_ptr<UIDeleteAccountMainViewModel> UIDeleteAccountMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UIDeleteAccountMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UIDeleteAccountMainViewModel>();
  else
    viewModel = std::make_shared<UIDeleteAccountTestMainViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UIDeleteAccountMainViewModel::UIDeleteAccountMainViewModel() = default;
UIDeleteAccountMainViewModel::~UIDeleteAccountMainViewModel() = default;

// Any of the three may be null: LoadAsync skips a missing footer or header, and
// SignInUpWithPasskey treats a missing controller as a failed sign-in.
void UIDeleteAccountMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  PageFooterViewModel = resolver.TryResolve<UIPageFooterViewModel>();
  PageHeaderViewModel = resolver.TryResolve<UIPageHeaderViewModel>();
  _passkeyController = resolver.TryResolve<kiv::PasskeyController>();
}

plat::Task<> UIDeleteAccountMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  auto keep = shared_from_this();
  if (PageFooterViewModel) {
    PageFooterViewModel->IsAutoClearCallback = false;
    PageFooterViewModel->DisplayMode = UIPageFooterDisplayMode::ShowCenterButtonAndBackButton;
    PageFooterViewModel->SelectMode = UIPageFooterSelectMode::None;
  }
  if (PageHeaderViewModel) PageHeaderViewModel->DisplayMode = UIPageHeaderDisplayMode::Hide;
  ErrorMessage.reset();
  OtpTokenErrorMessage.reset();
  VerificationCodeErrorMessage.reset();
  plat::Task<> prepare = OnPrepareUnregisteringServiceApiAsync(std::move(token));
  co_await prepare;
}

// When there is no reply, IsEnableDeleteAccount keeps its initial false, so the view treats
// silence as a refusal.
plat::Task<> UIDeleteAccountMainViewModel::OnPrepareUnregisteringServiceApiAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<PrepareUnregisteringServiceGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  // The conditional yields a temporary, and binding it to a const reference keeps it alive to the
  // end of the function.
  const auto& reply = result ? result->prepareUnregisteringService : nullptr;
  if (!reply) co_return;
  IsRequireOtp = reply->requiresOtp;
  IsEnableDeleteAccount = reply->unregisterable;
  // Set even when the reply has no reasons, then to an empty string. Test the text for emptiness,
  // as the view does, and not whether the optional has a value.
  AlertDialogMessage = DeleteAccountJoined(reply->reasons);
}

plat::Task<> UIDeleteAccountMainViewModel::RequestServiceUnregistrationEmail(plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto api = std::make_shared<RequestServiceUnregistrationEmailGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  const auto& reply = result ? result->requestServiceUnregistrationEmail : nullptr;
  if (!reply) co_return;
  IsSendEmail = reply->sent;
  if (IsSendEmail)
    ErrorMessage.reset();
  else
    ErrorMessage = DeleteAccountJoined(reply->messages);
}

plat::Task<bool> UIDeleteAccountMainViewModel::SignInUpWithPasskey(plat::CancellationToken token) {
  auto keep = shared_from_this();
  // Each attempt proves itself: nothing of an earlier sign-in is sent with this one.
  SignInPublicKeyCredential.reset();
  if (!LocalUserDataUtil::IsPasskeyEnable()) co_return false;
  // The controller keeps the credential of its last sign-in. It is cleared before the attempt, so
  // an old one cannot pass for a new one, and again after reading, so this one is not found by a
  // later user.
  if (_passkeyController) _passkeyController->set_SignInPublicKeyCredential(std::nullopt);
  auto api = std::make_shared<PrepareVerifyingWebAuthnGraphQLApi>();
  // The token is copied here and not moved as in the other calls, because SignIn needs it again.
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  const auto result = api->GetResult();
  // Past this test the result, its options and the controller are all non-null, which the
  // dereferences below rely on.
  if (api->ResultType() != kiv::DataApiResultType::Success || !result || !result->prepareVerifyingWebAuthn ||
      !_passkeyController) {
    ShowPasskeyError();
    co_return false;
  }
  kiv::PasskeySignInOptions options;
  options.prepareVerifyingResponse = kiv::PrepareVerifyingResponse::FromJson(*result->prepareVerifyingWebAuthn);
  options.domain = kiv::KivConfig::String(kiv::Kiv::H(GameServerDomainKey), "");
  plat::Task<bool> signIn = _passkeyController->SignIn(std::move(options), token);
  const bool signedIn = co_await signIn;
  auto credential = _passkeyController->SignInPublicKeyCredential();
  _passkeyController->set_SignInPublicKeyCredential(std::nullopt);
  // Both are needed: a sign-in that reports success but leaves no credential gives nothing to
  // send.
  if (!signedIn || !credential) {
    ShowPasskeyError();
    co_return false;
  }
  SignInPublicKeyCredential = std::move(credential);
  co_return true;
}

// The two codes are taken from the members, so the caller must set them before this call; only the
// credential is passed in.
plat::Task<> UIDeleteAccountMainViewModel::OnUnregisterServiceApiAsync(std::optional<std::string> webAuthnPublicKeyCredential,
                                                                     plat::CancellationToken token) {
  auto keep = shared_from_this();
  auto input = std::make_shared<UnregisterServiceInput>();
  input->otpToken = OtpToken;
  input->verificationCode = VerificationCode;
  input->webAuthnPublicKeyCredential = std::move(webAuthnPublicKeyCredential);
  auto api = std::make_shared<UnregisterServiceGraphQLApi>();
  api->SetUnregisterServiceInput(input);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (api->ResultType() != kiv::DataApiResultType::Success) co_return;
  const auto result = api->GetResult();
  const auto& reply = result ? result->unregisterService : nullptr;
  if (!reply) co_return;
  IsDeleteAccount = reply->unregistered;
  if (IsDeleteAccount) {
    OtpTokenErrorMessage.reset();
    VerificationCodeErrorMessage.reset();
  } else {
    // Reasons tied to one code are kept apart from the general ones so that the view can show each
    // under its field. An absent list becomes an empty string, which the view reads as no error.
    OtpTokenErrorMessage = DeleteAccountJoined(reply->otpTokenReasons);
    VerificationCodeErrorMessage = DeleteAccountJoined(reply->verificationCodeReasons);
  }
  AlertDialogMessage = DeleteAccountJoined(reply->reasons);
}

}  // namespace nerolu
