/*
 * Connects the dialog's view model to the server: loading fills its action slots, and each slot
 * starts one request whose outcome is written back to the view model rather than returned. The
 * yes-or-no operations set their flag to false before sending, so a true flag means that the
 * latest request was accepted. The prepare operations instead fill data for the next step and
 * change nothing when no answer arrives. Which implementation stands behind the slots, online or
 * offline, is decided when the container creates the repository.
 */
#include "game/ui/dialog/auth/UIAuthenticationDialogRepository.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "game/app/env/ProjectGraphQlExtraData.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/AllRecords.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogOfflineRepository.h"

namespace nerolu {

namespace {

constexpr std::int64_t kAuthRepoSetEnableOptEvent = kiv::Kiv::H("SetEnableOpt");
constexpr std::int64_t kAuthRepoProjectAtt = kiv::Kiv::H("Project");
constexpr std::int64_t kAuthRepoServerDomainKey = kiv::Kiv::H("GameServerDomain");

// A request counts as answered only with both a success status and a result object. Callers must
// check this before they dereference GetResult(); single fields of the result may still be
// missing.
template <class Api>
bool AuthRepoAnswered(const Api& api) {
  return api.ResultType() == kiv::DataApiResultType::Success && api.GetResult() != nullptr;
}

// Gives a slot something to await when its repository is gone; the view model then stays as it
// was.
plat::Task<> AuthRepoNothing() { co_return; }

}  // namespace

// The slot holds a weak pointer because the repository holds the view model that stores the slot;
// a strong one would make a cycle that frees neither. weak_from_this() needs a shared_ptr owner,
// so binding can't happen in the constructor. The lock ends when the lambda returns, not when the
// task does, which is why operations copy the view model pointer before their first await and use
// that copy afterwards.
void UIAuthenticationDialogRepository::BindAction(
    UIAuthenticationDialogViewModel::Action& slot,
    plat::Task<> (UIAuthenticationDialogRepository::*operation)(plat::CancellationToken)) {
  slot = [weak = weak_from_this(), operation](plat::CancellationToken cancel) {
    const auto self = weak.lock();
    return self ? ((*self).*operation)(std::move(cancel)) : AuthRepoNothing();
  };
}

// The text travels by value, so the running operation owns it however soon the caller's string
// goes away.
void UIAuthenticationDialogRepository::BindAction(
    UIAuthenticationDialogViewModel::TextAction& slot,
    plat::Task<> (UIAuthenticationDialogRepository::*operation)(std::string, plat::CancellationToken)) {
  slot = [weak = weak_from_this(), operation](std::string text, plat::CancellationToken cancel) {
    const auto self = weak.lock();
    return self ? ((*self).*operation)(std::move(text), std::move(cancel)) : AuthRepoNothing();
  };
}

// Both texts are strings, so swapping them would still compile: the order is that of the bound
// operation, for the set-up first the code, then the secret.
void UIAuthenticationDialogRepository::BindAction(
    UIAuthenticationDialogViewModel::TwoTextAction& slot,
    plat::Task<> (UIAuthenticationDialogRepository::*operation)(std::string, std::string, plat::CancellationToken)) {
  slot = [weak = weak_from_this(), operation](std::string first, std::string second, plat::CancellationToken cancel) {
    const auto self = weak.lock();
    return self ? ((*self).*operation)(std::move(first), std::move(second), std::move(cancel)) : AuthRepoNothing();
  };
}

// Fills all seven slots; loading again just replaces them. Calls through these member pointers
// dispatch virtually, so a derived repository needs to override the operations only. A new action
// needs a line here, or its slot stays unbound.
plat::Task<> UIAuthenticationDialogRepository::LoadAsync(plat::CancellationToken /*cancel*/) {
  auto& vm = *DialogViewModel;
  BindAction(vm.VerifyOtpGraphQLApiAction, &UIAuthenticationDialogRepository::OnVerifyOtpGraphQLApiAsync);
  BindAction(vm.PrepareSettingOtpGraphQLApiAction, &UIAuthenticationDialogRepository::OnPrepareSettingOtpGraphQLApiAsync);
  BindAction(vm.SetOtpGraphQLApiAction, &UIAuthenticationDialogRepository::OnSetOtpGraphQLApiAsync);
  BindAction(vm.PrepareRegisteringWebAuthnApiAction, &UIAuthenticationDialogRepository::OnPrepareRegisteringWebAuthnApiAsync);
  BindAction(vm.RegisterWebAuthnApiAction, &UIAuthenticationDialogRepository::OnRegisterWebAuthnApiAsync);
  BindAction(vm.PrepareVerifyingWebAuthnApiAction, &UIAuthenticationDialogRepository::OnPrepareVerifyingWebAuthnApiAsync);
  BindAction(vm.VerifyWebAuthnApiAction, &UIAuthenticationDialogRepository::OnVerifyWebAuthnApiAsync);
  co_return;
}

// The flag drops before the request is sent, so a failed request, a missing field and a refusal
// all read as false. After an accepted code, a second try that gets no answer ends with false, not
// with the earlier true.
plat::Task<> UIAuthenticationDialogRepository::OnVerifyOtpGraphQLApiAsync(std::string otpToken,
                                                                          plat::CancellationToken cancel) {
  const auto vm = DialogViewModel;
  vm->VerifyOtp = false;
  auto api = std::make_shared<VerifyOtpGraphQLApi>();
  api->SetOtpToken(std::move(otpToken));
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(cancel));
  co_await run;
  if (!AuthRepoAnswered(*api)) co_return;
  vm->VerifyOtp = api->GetResult()->verifyOtp.value_or(false);
}

// Without an answer or its payload the three values stay untouched. With a payload all three are
// replaced, and a missing member becomes an empty string, so values of two set-ups never mix.
plat::Task<> UIAuthenticationDialogRepository::OnPrepareSettingOtpGraphQLApiAsync(plat::CancellationToken cancel) {
  const auto vm = DialogViewModel;
  auto api = std::make_shared<PrepareSettingOtpGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(cancel));
  co_await run;
  if (!AuthRepoAnswered(*api) || !api->GetResult()->prepareSettingOtp) co_return;
  const auto& reply = *api->GetResult()->prepareSettingOtp;
  vm->QrCode = reply.qrcode.value_or("");
  vm->OtpUri = reply.otpUri.value_or("");
  // Copied character by character into a string of the view model's own, which outlives the reply.
  vm->SecretKey = reply.secretKey ? std::string(reply.secretKey->begin(), reply.secretKey->end()) : std::string();
}

// Reports in two ways: SetOtp tells whether the authenticator was accepted, ErrorMessage carries
// the server's text when there is one. A refused code can leave false with an empty message.
plat::Task<> UIAuthenticationDialogRepository::OnSetOtpGraphQLApiAsync(std::string passCode, std::string secretKey,
                                                                       plat::CancellationToken cancel) {
  const auto vm = DialogViewModel;
  vm->SetOtp = false;
  auto api = std::make_shared<SetOtpGraphQLApi>();
  // The same object takes the option in and brings the error out, so it is kept here to be read
  // after the request.
  auto extra = std::make_shared<ProjectGraphQlExtraData>();
  extra->IsServerErrorCommonDisable = true;
  api->SetExtraData(extra);
  api->SetOtpToken(std::move(passCode));
  api->SetSecretKey(std::move(secretKey));
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(cancel));
  co_await run;
  // Cleared on every outcome, so a message from an earlier try can't show beside this one's
  // result.
  vm->ErrorMessage.clear();
  if (extra->IsServerErrorCommon) {
    vm->ErrorMessage = extra->ErrorMessage;
    co_return;
  }
  // Set up only when the server says so: a refused code answers false without an error.
  if (!AuthRepoAnswered(*api) || api->GetResult()->setOtp != true) co_return;
  vm->SetOtp = true;
  // Published after the flag is set, so a listener that reads the view model already finds the
  // set-up done.
  kiv::KivEvent::Publish(kAuthRepoSetEnableOptEvent, kAuthRepoProjectAtt);
}

// Three outcomes: no answer keeps the present options, an answer without text empties them, and a
// text replaces them as a whole.
plat::Task<> UIAuthenticationDialogRepository::OnPrepareRegisteringWebAuthnApiAsync(plat::CancellationToken cancel) {
  const auto vm = DialogViewModel;
  auto api = std::make_shared<PrepareRegisteringWebAuthnGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(cancel));
  co_await run;
  if (!AuthRepoAnswered(*api)) co_return;
  const auto& text = api->GetResult()->prepareRegisteringWebAuthn;
  if (!text) {
    vm->PasskeyRegistrationOptions.reset();
    co_return;
  }
  kiv::PasskeyRegistrationOptions options;
  options.prepareRegistrationResponse = kiv::PrepareRegistrationResponse::FromJson(*text);
  options.serviceName = PasskeyServiceName;
  // The domain comes from configuration, not from the reply, and is empty when the key isn't
  // configured.
  options.domain = kiv::KivConfig::String(kAuthRepoServerDomainKey, "");
  vm->PasskeyRegistrationOptions = std::move(options);
}

plat::Task<> UIAuthenticationDialogRepository::OnRegisterWebAuthnApiAsync(std::string publicKeyCredential,
                                                                          plat::CancellationToken cancel) {
  const auto vm = DialogViewModel;
  vm->RegisterWebAuthn = false;
  auto api = std::make_shared<RegisterWebAuthnGraphQLApi>();
  api->SetPublicKeyCredential(std::move(publicKeyCredential));
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(cancel));
  co_await run;
  if (!AuthRepoAnswered(*api)) co_return;
  const auto answer = api->GetResult()->registerWebAuthn;
  // The log keeps three cases apart, with an empty line for a missing answer; the flag below
  // treats missing as false.
  kiv::KivLog::DebugLog(answer ? (*answer ? "True" : "False") : "");
  vm->RegisterWebAuthn = answer.value_or(false);
}

// Same three outcomes as for registering, but for signing in with an existing passkey.
plat::Task<> UIAuthenticationDialogRepository::OnPrepareVerifyingWebAuthnApiAsync(plat::CancellationToken cancel) {
  kiv::KivLog::DebugLog("OnPrepareVerifyingWebAuthnApiAsync Start");
  const auto vm = DialogViewModel;
  auto api = std::make_shared<PrepareVerifyingWebAuthnGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(cancel));
  co_await run;
  if (!AuthRepoAnswered(*api)) co_return;
  const auto& text = api->GetResult()->prepareVerifyingWebAuthn;
  if (!text) {
    vm->PasskeySignInRequest.reset();
    co_return;
  }
  kiv::PasskeySignInOptions options;
  options.prepareVerifyingResponse = kiv::PrepareVerifyingResponse::FromJson(*text);
  options.domain = kiv::KivConfig::String(kAuthRepoServerDomainKey, "");
  // Assigned only once complete, so a reader never meets a half-filled request.
  vm->PasskeySignInRequest = std::move(options);
}

// Accepted only on an explicit true from the server; a missing answer counts as a refusal.
plat::Task<> UIAuthenticationDialogRepository::OnVerifyWebAuthnApiAsync(std::string publicKeyCredential,
                                                                        plat::CancellationToken cancel) {
  const auto vm = DialogViewModel;
  vm->VerifyWebAuthn = false;
  auto api = std::make_shared<VerifyWebAuthnGraphQLApi>();
  api->SetPublicKeyCredential(std::move(publicKeyCredential));
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(cancel));
  co_await run;
  if (!AuthRepoAnswered(*api)) co_return;
  const auto answer = api->GetResult()->verifyWebAuthn;
  kiv::KivLog::DebugLog(answer ? (*answer ? "True" : "False") : "");
  vm->VerifyWebAuthn = answer.value_or(false);
}

// The online state is read once, at creation; a later change doesn't swap the repository. Both
// kinds receive the view model resolved from the container.
std::shared_ptr<UIAuthenticationDialogRepository> UIAuthenticationDialogRepository::Create(
    plat::di::IObjectResolver& resolver) {
  auto viewModel = resolver.Resolve<UIAuthenticationDialogViewModel>();
  if (kiv::Kiv::IsOnline()) return std::make_shared<UIAuthenticationDialogRepository>(std::move(viewModel));
  return std::make_shared<UIAuthenticationDialogOfflineRepository>(std::move(viewModel));
}

// Registered under the base type with a factory, so whoever resolves it gets either kind without
// knowing which.
void UIAuthenticationDialogRepository::Register(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAuthenticationDialogRepository>(
      [](plat::di::IObjectResolver& resolver) { return Create(resolver); });
}

}  // namespace nerolu
