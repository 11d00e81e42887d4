/*
 * Runs the title page's server work: it loads version data, signs the player in by one of several
 * routes, and reads or changes the player's record. Most steps build a request object, await
 * `KivDataApi::ExecuteAsync`, then copy the reply into this model or the dialog models it shares.
 * `Create` injects the collaborators first, and `LoadAsync` then starts the version load in the
 * background and binds the login dialog's slots. The mail, passkey and one-time-code routes keep
 * their reply in `_lastSignInUp`, which the save step reads, while the guest route hands its reply
 * straight to `SaveSignInUpDataAsync`. `_isInGame` is set by the player query and read later by
 * `CheckPlayInGame`.
 */
#include "game/pages/title/UITitleMainViewModel.h"

#include <exception>
#include <utility>
#include <vector>

#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/util/RandomUtil.h"
#include "framework/data/api/DataApiResultType.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/config/KivEnv.h"
#include "framework/data/graphql/GraphQLExtraData.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/device/notification/GlobalNotificationReceiver.h"
#include "framework/device/passkey/PasskeyController.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/app/util/SmallUtilities.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/title/UIOfflineTitleViewModel.h"
#include "game/protocol/AccountOperations.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/master/AssetVersionApiResult.h"
#include "game/protocol/master/GameMasterData.h"
#include "game/ui/dialog/avatar/UIAvatarSelectDialogViewModel.h"
#include "game/ui/dialog/document/UIPrivacyPolicyDialogViewModel.h"
#include "game/ui/dialog/document/UITermsOfUseDialogViewModel.h"
#include "game/ui/dialog/login/UILoginDialogViewModel.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Application.h"
#include "platform/di/Container.h"

namespace nerolu {
namespace {

// The configuration names are turned into 64-bit keys at compile time, so a lookup at run time
// starts from a ready number.
constexpr std::int64_t kTitleAssetServerUrlKey = kiv::Kiv::H("AssetServerUrl");
constexpr std::int64_t kTitleGameServerDomainKey = kiv::Kiv::H("GameServerDomain");
// Handed to the configuration lookup as the fallback for the asset server setting.
constexpr const char* kTitleDefaultAssetServerUrl = "http://localhost:8080/";

using TitleReasonList = std::optional<std::vector<std::optional<std::string>>>;

/// The server's reasons joined one per line; null when there is no list.
std::optional<std::string> TitleJoinedReasons(const TitleReasonList& reasons) {
  // No list gives null, whereas an empty list gives an empty string, so callers can end up with a
  // message that is present but blank.
  if (!reasons) return std::nullopt;
  std::string joined;
  // A flag marks the first entry because testing `joined` for emptiness would lose the break after
  // a blank first reason. The list "A", null, "B" becomes "A", an empty line, then "B".
  bool first = true;
  for (const auto& reason : *reasons) {
    if (!first) joined += "\n";
    joined += reason.value_or("");
    first = false;
  }
  return joined;
}

// Decides in every sign-in route whether a reply really signed the player in. A token that is
// present but empty counts as none.
bool TitleHasToken(const SignInUpData& data) { return data.accessToken && !data.accessToken->empty(); }

// Both tests are needed before a reply is dereferenced: the request must have succeeded and a
// result must exist. It works for any request type that offers these two methods.
template <class Api>
bool TitleAnswered(const Api& api) {
  return api.ResultType() == kiv::DataApiResultType::Success && api.GetResult() != nullptr;
}

/// The asset version the server's table gives this app version.
std::string TitleAssetVersionOf(const Versions& versions) {
  // A missing table is parsed as empty text, and the lookup uses the app version from the
  // environment configuration.
  return AssetVersionApiResult(versions.assets.value_or("")).GetAssetVersion(kiv::KivEnv::GetConfigAppVersion());
}

// Builds an icon model from a server avatar; a missing picture address becomes an empty string.
// The lifetime handle goes on to the picture model and stays null unless the caller supplies one,
// as the avatar list does.
std::shared_ptr<UIProfileIconButtonViewModel> TitleIconOf(const Avatar& avatar,
                                                         std::shared_ptr<kiv::ILifeTimeHandle> lifeTime = nullptr) {
  auto icon = std::make_shared<UIProfileIconButtonViewModel>();
  icon->AvatarId = avatar.id;
  icon->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(avatar.imageUrl.value_or(""), std::move(lifeTime));
  return icon;
}

}  // namespace

// Picks the class once, from the online state at the time of the call, so a later change of
// connection does not swap the model. Both kinds go through the same `Inject` before the caller
// sees them.
std::shared_ptr<UITitleMainViewModel> UITitleMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  std::shared_ptr<UITitleMainViewModel> viewModel;
  if (kiv::Kiv::IsOnline())
    viewModel = std::make_shared<UITitleMainViewModel>();
  else
    viewModel = std::make_shared<UIOfflineTitleViewModel>();
  viewModel->Inject(resolver);
  return viewModel;
}

UITitleMainViewModel::UITitleMainViewModel() = default;
UITitleMainViewModel::~UITitleMainViewModel() = default;

// Must run before any other step, because the login and avatar selection models are dereferenced
// without null checks elsewhere. Those two therefore get a fallback below, while the remaining
// members may stay null and are tested where they are used.
void UITitleMainViewModel::Inject(plat::di::IObjectResolver& resolver) {
  LoginDialogViewModel = resolver.TryResolve<UILoginDialogViewModel>();
  AvatarSelectDialogViewModel = resolver.TryResolve<UIAvatarSelectDialogViewModel>();
  TermsOfUseDialogViewModel = resolver.TryResolve<UITermsOfUseDialogViewModel>();
  PrivacyPolicyDialogViewModel = resolver.TryResolve<UIPrivacyPolicyDialogViewModel>();
  DataModelRepository = resolver.TryResolve<kiv::DataModelContainer>();
  // The leading `::nerolu::` is needed because the member has the same name as the class and would
  // otherwise hide it here.
  LocalUserDataRepository = resolver.TryResolve<::nerolu::LocalUserDataRepository>();
  _passkeyController = resolver.TryResolve<kiv::PasskeyController>();
  _versionInfoService = resolver.TryResolve<VersionInfoService>();
  _pageCommonInfoService = resolver.TryResolve<PageCommonInfoService>();
  // Without a shared login model (a model built for its data alone) it keeps one of its own.
  if (!LoginDialogViewModel) LoginDialogViewModel = std::make_shared<UILoginDialogViewModel>();
  // The avatar steps write to this model unconditionally, so it gets a private instance when none
  // is registered.
  if (!AvatarSelectDialogViewModel) AvatarSelectDialogViewModel = std::make_shared<UIAvatarSelectDialogViewModel>();
}

void UITitleMainViewModel::BindLoginDialogFunctions() {
  using Self = plat::WeakRef<UITitleMainViewModel>;
  // This model owns the login dialog model, so a strong pointer inside the slots would form a
  // cycle and keep both alive. `weak_from_this` yields a usable pointer only when a `shared_ptr`
  // owns the object, as `Create` arranges.
  const std::weak_ptr<UITitleMainViewModel> weak = weak_from_this();
  // Assigning replaces whatever the slots held, so binding again on a later page load leaves one
  // handler per slot, pointing at the current model.
  auto& login = *LoginDialogViewModel;
  login.RequestSignInUpEmailAsyncFunc =
      plat::BindWeak(weak, [](Self self, plat::CancellationToken t) -> plat::Task<> { co_await self->RequestSignInUpEmail(t); });
  login.SignInUpAsyncFunc =
      plat::BindWeak(weak, [](Self self, plat::CancellationToken t) -> plat::Task<> { co_await self->SignInUp(t); });
  login.StartAsGuestAsyncFunc = plat::BindWeak(
      weak, [](Self self, plat::CancellationToken t) -> plat::Task<bool> { co_return co_await self->StartAsGuestAsync(t); });
  login.SignInUpWithPasskeyAsyncFunc = plat::BindWeak(
      weak, [](Self self, plat::CancellationToken t) -> plat::Task<bool> { co_return co_await self->SignInUpWithPasskey(t); });
  login.SignInUpWidthOpthAsyncFunc =
      plat::BindWeak(weak, [](Self self, plat::CancellationToken t) -> plat::Task<> { co_await self->SignInUpWithOpt(t); });
  login.GetMeAsyncFunc =
      plat::BindWeak(weak, [](Self self, plat::CancellationToken t) -> plat::Task<> { co_await self->OnGetMeApiAsync(t); });
  login.GetAvatarsAsyncFunc =
      plat::BindWeak(weak, [](Self self, plat::CancellationToken t) -> plat::Task<> { co_await self->OnGetAvatarsApiAsync(t); });
  login.SetUserNameAsyncFunc =
      plat::BindWeak(weak, [](Self self, plat::CancellationToken t) -> plat::Task<> { co_await self->SetUserNameAsync(t); });
  login.InitializeAsyncFunc =
      plat::BindWeak(weak, [](Self self, plat::CancellationToken t) -> plat::Task<> { co_await self->InitializeAsync(t); });
}

// Contains no await of its own, so it finishes without waiting for the version data. Code that
// needs that data has to watch `IsLoadVersionAndDisplayCompleted`.
plat::Task<> UITitleMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // The version step runs on its own; it ends with the page's token or with this model.
  _tasks.Start(plat::BindWeak(weak_from_this(),
                              [](plat::WeakRef<UITitleMainViewModel> self, plat::CancellationToken own,
                                 plat::CancellationToken page) -> plat::Task<> {
                                // The linked source is a local of the coroutine, so it lives until
                                // the awaited load has ended.
                                auto linked = plat::CancellationTokenSource::CreateLinkedTokenSource({own, page});
                                co_await self->LoadServerVersionAndLandImageUrlAndDisplayApiAsync(linked.Token());
                              }),
               token);
  LoginDialogViewModel->DisplayMode = UILoginDialogDisplayMode::SignInUp;
  BindLoginDialogFunctions();
  LoginDialogViewModel->ErrorMessage.reset();
  LoginDialogViewModel->InvitationCodeErrorMessage.reset();
  // The master data may not have been loaded yet; in that case both documents keep the content
  // they already have.
  if (DataModelRepository && DataModelRepository->Contains<GameMasterData>()) {
    const auto master = DataModelRepository->Get<GameMasterData>();
    if (TermsOfUseDialogViewModel) TermsOfUseDialogViewModel->Content = master->TermsOfUseContent;
    if (PrivacyPolicyDialogViewModel) PrivacyPolicyDialogViewModel->Content = master->PrivacyPolicyContent;
  }
  kiv::KivAnalytics::SendEventCount("Login");
  co_return;
}

// Publishes in stages: first the label and asset version, then, one frame later, the completion
// flag and the land picture. Each stage calls `SetChanged` so that the view can pick it up.
plat::Task<> UITitleMainViewModel::LoadServerVersionAndLandImageUrlAndDisplayApiAsync(plat::CancellationToken token) {
  // The old display and state are dropped before the first await, so a repeated load does not show
  // or report the previous run's values while it waits.
  if (ResetDynamicDisplayValueAction) ResetDynamicDisplayValueAction();
  AssetsVersion.reset();
  IsLoadVersionAndDisplayCompleted = false;
  const std::string bundleNo = EnvUtil::GetBundleNo();
  try {
    VersionInfoEntity entity;
    // Without the service the default-constructed entity goes on to the `IsEnable` test below.
    if (_versionInfoService) {
      plat::Task<VersionInfoEntity> read = _versionInfoService->GetVersionInfoAsync(true, false, token).AsTask();
      entity = co_await read;
    }
    // The code after this branch dereferences `VersionInfo` and its `versions` with no further
    // test, so it relies on `IsEnable` being true only when both exist. This early exit still
    // counts as a completed load.
    if (!entity.IsEnable()) {
      Version = bundleNo + "-android";
      IsLoadVersionAndDisplayCompleted = true;
      SetChanged();
      co_return;
    }
    const Versions& versions = *entity.VersionInfo->versions;
    Version = bundleNo + "-apk";
    LocalUserDataUtil::SetEnvironmentVersion(versions.android.value_or(""));
    AssetsVersion = TitleAssetVersionOf(versions);
    SetChanged();
    // Waiting here puts the completion flag in a later frame than the version label. Cancellation
    // during the wait leaves the flag false.
    co_await plat::NextFrame(token);
    IsLoadVersionAndDisplayCompleted = true;
    // An empty land list shows no picture.
    const auto& lands = entity.VersionInfo->lands;
    if (lands && !lands->empty()) {
      const auto count = static_cast<std::int32_t>(lands->size());
      // The draw is capped at the last valid index: with three pictures, a draw of 3 becomes 2,
      // while 0 to 2 pass unchanged. The surrounding test for an empty list keeps `count - 1` from
      // being negative.
      const auto index = std::min(kiv::RandomUtil::GetRange(0, count), count - 1);
      const auto& land = (*lands)[static_cast<std::size_t>(index)];
      // A null entry or one without an address leaves the path as it was; no second draw is made.
      if (land && land->imageUrl) LandomSelectLandImagePath = *land->imageUrl;
    }
    SetChanged();
  } catch (...) {
    // The start flow waits for the load's end: a load that failed has ended too.
    if (!plat::IsCancellation(std::current_exception())) {
      IsLoadVersionAndDisplayCompleted = true;
      SetChanged();
    }
    // Passed on in both cases, so the awaiting task still sees the failure or the cancellation;
    // only a failure marks the load as completed.
    throw;
  }
}

plat::Task<> UITitleMainViewModel::LoadAssetsVersionAsync(plat::CancellationToken token) {
  // The version load may have stored the asset version already, and then no second query is made.
  // If the record is not enabled, the value stays null.
  if (!AssetsVersion && _versionInfoService) {
    plat::Task<VersionInfoEntity> read = _versionInfoService->GetVersionInfoAsync(false, true, token).AsTask();
    const VersionInfoEntity entity = co_await read;
    if (entity.IsEnable()) AssetsVersion = TitleAssetVersionOf(*entity.VersionInfo->versions);
  }
  // The order matters: the old catalogue state is reset and the id transform is taken off before
  // the load, and the transform is registered again only once the awaited load has finished.
  kiv::AddressableController::ResetLoadCatalog();
  ProjectAddressableUtil::UnregisterProductionInternalIdTransform();
  const std::string url = kiv::KivConfig::String(kTitleAssetServerUrlKey, kTitleDefaultAssetServerUrl);
  // A version that is still unknown is passed on as an empty string, so the load is attempted
  // either way.
  const std::string version = AssetsVersion.value_or("");
  plat::Task<kiv::AddressableController::CatalogHandle> load =
      kiv::AddressableController::LoadContentCatalogAsync(url, version, token);
  (void)co_await load;
  ProjectAddressableUtil::RegisterProductionInternalIdTransform();
}

// Writes no state, so a caller learns only that the request ended, or receives whatever exception
// it threw.
plat::Task<> UITitleMainViewModel::OnCheckServerStateApiAsync(plat::CancellationToken token) {
  auto api = std::make_shared<GetVersionGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
}

// Has three outcomes: no reply clears the message and returns false, a reply without a token shows
// the server's reasons and returns false, and a token is saved before true is returned.
// `_lastSignInUp` is left untouched, so `SaveUserIdAndAccessTokenAsync` never stores a guest
// record.
plat::Task<bool> UITitleMainViewModel::StartAsGuestAsync(plat::CancellationToken token) {
  auto api = std::make_shared<StartAsGuestGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  auto& login = *LoginDialogViewModel;
  const auto result = api->GetResult();
  if (!result || !result->startAsGuest) {
    login.ErrorMessage.reset();
    co_return false;
  }
  if (!TitleHasToken(*result->startAsGuest)) {
    login.ErrorMessage = TitleJoinedReasons(result->startAsGuest->reasons);
    co_return false;
  }
  login.ErrorMessage.reset();
  plat::Task<> save = SaveSignInUpDataAsync(result->startAsGuest, token);
  co_await save;
  plat::Debug::Log("signed in as guest " + result->startAsGuest->userId.value_or(""));
  co_return true;
}

plat::Task<> UITitleMainViewModel::OnGetMeApiAsync(plat::CancellationToken token) {
  auto api = std::make_shared<GetMeGraphQLApi>();
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  // An unsuccessful query leaves the game flag, the login state and the support id at their
  // earlier values.
  if (!TitleAnswered(*api)) co_return;
  const auto result = api->GetResult();
  // Set before the test for a player record, so a reply without `me` still updates what
  // `CheckPlayInGame` returns.
  _isInGame = result->inGame;
  if (!result->me) co_return;
  const Myself& me = *result->me;
  auto& login = *LoginDialogViewModel;
  login.IsInitialized = me.initialized;
  // A player without an avatar gets a fresh, empty icon model, so an icon from an earlier reply
  // does not linger.
  login.ProfileIconButtonViewModel = me.avatar ? TitleIconOf(*me.avatar) : std::make_shared<UIProfileIconButtonViewModel>();
  SupportId = me.supportId.value_or("");
}

plat::Task<> UITitleMainViewModel::OnGetMeApiForSupportIdAsync(plat::CancellationToken token) {
  auto api = std::make_shared<GetMeGraphQLApi>();
  auto extra = std::make_shared<kiv::GraphQLExtraData>();
  // The extra data has to be attached before the request is executed to have an effect on it.
  extra->IsDisableFatalError = true;
  api->SetExtraData(extra);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  const auto result = api->GetResult();
  // `TitleAnswered` comes first because it rules out a null `result` before `result->me` is read.
  // The game flag and the login dialog are deliberately not touched, unlike in `OnGetMeApiAsync`.
  if (TitleAnswered(*api) && result->me) SupportId = result->me->supportId.value_or("");
}

plat::Task<> UITitleMainViewModel::OnGetAvatarsApiAsync(plat::CancellationToken token) {
  auto& select = *AvatarSelectDialogViewModel;
  select.UpdateProfileIconButtonViewModelAsyncFunc = LoginDialogViewModel->UpdateProfileIconButtonViewModelAsyncFunc;
  // The new group is installed before the request, so choices from an earlier opening disappear at
  // once and a failed query leaves the list empty.
  select.ProfileIconButtonGroupViewModel = std::make_shared<UIProfileIconButtonGroupViewModel>();
  auto api = std::make_shared<GetAvatarsGraphQLApi>();
  api->SetSize(EAvatarImageSize::W256);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (!TitleAnswered(*api)) co_return;
  const auto result = api->GetResult();
  auto& list = select.ProfileIconButtonGroupViewModel->ProfileIconButtonViewModelList;
  if (result->avatars)
    for (const auto& avatar : *result->avatars)
      if (avatar) list.push_back(TitleIconOf(*avatar, std::make_shared<kiv::LifeTimeHandle>(kiv::LifeTime::Page)));
  const auto& current = LoginDialogViewModel->ProfileIconButtonViewModel;
  // Preselects the player's present avatar, with 0 standing for no icon. This relies on the icon
  // that `OnGetMeApiAsync` or an avatar change put into the login dialog.
  select.SelectedAvatarId = current ? current->AvatarId : 0;
  // Bound weakly for the same reason as the login slots, since this model owns the selection
  // dialog's model too.
  select.UpdateAvatarApiAction = plat::BindWeak(
      weak_from_this(), [](plat::WeakRef<UITitleMainViewModel> self, std::int32_t avatarId, plat::CancellationToken t) -> plat::Task<> {
        co_await self->OnUpdateMyAvatarApiAsync(avatarId, t);
      });
}

plat::Task<> UITitleMainViewModel::OnUpdateMyAvatarApiAsync(std::int32_t avatarId, plat::CancellationToken token) {
  auto api = std::make_shared<UpdateMyAvatarGraphQLApi>();
  api->SetAvatarId(avatarId);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  if (!TitleAnswered(*api)) co_return;
  const auto& reply = api->GetResult()->updateMyAvatar;
  // The icon is rebuilt from the avatar in the server's reply, not from `avatarId`, so a reply
  // that names no avatar leaves the displayed one unchanged.
  if (reply && reply->me && reply->me->avatar) LoginDialogViewModel->ProfileIconButtonViewModel = TitleIconOf(*reply->me->avatar);
}

// The sign-in steps must assign `_lastSignInUp` before calling this. Whether the reply carries a
// token is checked further down, in `SaveSignInUpDataAsync`.
plat::Task<> UITitleMainViewModel::SaveUserIdAndAccessTokenAsync(plat::CancellationToken token) {
  if (!_lastSignInUp) co_return;
  plat::Task<> save = SaveSignInUpDataAsync(_lastSignInUp, std::move(token));
  co_await save;
}

plat::Task<bool> UITitleMainViewModel::CheckPlayInGame(plat::CancellationToken token) {
  // The answer is only as fresh as the last successful `OnGetMeApiAsync`; no player query is made
  // here.
  if (!_isInGame) co_return false;
  // The reply is discarded because the read is made for its effect on the service. Without the
  // service the method still returns true.
  if (_pageCommonInfoService) {
    plat::Task<std::shared_ptr<PageCommonInfoDomain>> read = _pageCommonInfoService->GetPageCommonInfoAsync(true, token).AsTask();
    (void)co_await read;
  }
  co_return true;
}

plat::Task<> UITitleMainViewModel::GetAllDownLodAssetsSizeAsync(plat::CancellationToken token) {
  plat::Task<kiv::AddressableController::SizeHandle> measure = kiv::AddressableController::GetAllDownLodAssetsSizeAsync(token);
  const auto handle = co_await measure;
  // The awaited call may hand back a handle that is still working, so its result is read only once
  // it is done. The lambda can hold `handle` by reference because the coroutine keeps that local
  // alive across the wait.
  co_await plat::WaitUntil([&handle] { return handle.IsDone(); }, token);
  // A float holds whole numbers exactly only up to 16,777,216, so larger byte counts are rounded:
  // 16,777,217 becomes 16,777,216.
  DownloadAssetsSize = static_cast<float>(handle.Result());
}

plat::Task<> UITitleMainViewModel::RequestSignInUpEmail(plat::CancellationToken token) {
  auto& login = *LoginDialogViewModel;
  auto api = std::make_shared<RequestSignInUpEmailGraphQLApi>();
  api->SetEmailAddress(login.EmailAddress);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  const auto result = api->GetResult();
  // Folds a missing result and a missing reply into one null, so the branches below need a single
  // test. Only a reply that was not sent yields reasons; no reply at all clears the message.
  const auto& reply = result ? result->requestSignInUpEmail : nullptr;
  if (reply && reply->sent)
    login.ErrorMessage.reset();
  else
    login.ErrorMessage = reply ? TitleJoinedReasons(reply->messages) : std::nullopt;
}

// First step of the mail route. The reply either signs the player in or names the further factors
// needed, which `SignInUpWithOpt` and `SignInUpWithPasskey` then supply.
plat::Task<> UITitleMainViewModel::SignInUp(plat::CancellationToken token) {
  auto& login = *LoginDialogViewModel;
  auto input = std::make_shared<SignInUpInput>();
  input->emailAddress = login.EmailAddress;
  input->verificationCode = login.EmailVerificationCode;
  auto api = std::make_shared<SignInUpGraphQLApi>();
  api->SetSignInUpInput(input);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  const auto result = api->GetResult();
  if (!result || !result->signInUp) co_return;  // the error path reported the failure
  const auto data = result->signInUp;
  // Kept even when the reply has no token, and assigned before the save below, which reads this
  // field.
  _lastSignInUp = data;
  // Both flags start from false on each reply, so a demand from an earlier attempt does not
  // remain. A reply listing only `OTP` gives true and false; one listing both methods sets both.
  login.IsRequireGoogleAuth = false;
  login.IsRequirePasskey = false;
  login.IsMailAuth = !data->type.has_value();
  if (const auto methods = data->authMethodsValue())
    for (const EAuthMethod method : *methods) {
      if (method == EAuthMethod::OTP) login.IsRequireGoogleAuth = true;
      if (method == EAuthMethod::WEB_AUTHN) login.IsRequirePasskey = true;
    }
  if (TitleHasToken(*data))
    login.ErrorMessage.reset();
  else
    login.ErrorMessage = TitleJoinedReasons(data->reasons);
  // Called for token-less replies as well; the save then changes nothing on the device.
  plat::Task<> save = SaveUserIdAndAccessTokenAsync(token);
  co_await save;
  // A reply of no known type reads as a sign-in.
  const ESignInUpType type = data->typeValue();
  // The event depends on the reply's type and not on a token, so a reply that still asks for a
  // second factor sends it too, while a plain sign-in does not.
  if (type == ESignInUpType::SIGN_UP || type == ESignInUpType::OTP_REQUIRED || type == ESignInUpType::AUTH_REQUIRED)
    kiv::KivAnalytics::SendEventCount("CompleteRegistration");
}

// Works in three stages: the server issues the request options, the device runs the passkey
// sign-in, and the resulting credential goes back in a sign-in request. It returns true only if
// that last reply carries a token and the save has completed.
plat::Task<bool> UITitleMainViewModel::SignInUpWithPasskey(plat::CancellationToken token) {
  auto& login = *LoginDialogViewModel;
  auto prepareInput = std::make_shared<PrepareSigningInUsingWebAuthnInput>();
  prepareInput->emailAddress = login.EmailAddress;
  prepareInput->verificationCode = login.EmailVerificationCode;
  auto prepare = std::make_shared<PrepareSigningInUsingWebAuthnGraphQLApi>();
  prepare->SetPrepareSigningInUsingWebAuthnInput(prepareInput);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(prepare, token);
  co_await run;
  const auto prepared = prepare->GetResult();
  // Without options there is nothing to give the device. This exit leaves the dialog's message as
  // it was.
  if (!prepared || !prepared->prepareSigningInUsingWebAuthn || !prepared->prepareSigningInUsingWebAuthn->webAuthnRequestOptions)
    co_return false;
  if (!_passkeyController) co_return false;
  kiv::PasskeySignInOptions options;
  options.prepareVerifyingResponse =
      kiv::PrepareVerifyingResponse::FromJson(*prepared->prepareSigningInUsingWebAuthn->webAuthnRequestOptions);
  options.domain = kiv::KivConfig::String(kTitleGameServerDomainKey, "");
  // The loading display covers only the device's part. It is closed both in the handler and after
  // normal completion, because an exception or a cancellation would otherwise leave it open.
  kiv::KivUI::OpenLoading();
  bool signedIn = false;
  try {
    plat::Task<bool> ceremony = _passkeyController->SignIn(std::move(options), token);
    signedIn = co_await ceremony;
  } catch (...) {
    kiv::KivUI::CloseLoading();
    throw;
  }
  kiv::KivUI::CloseLoading();
  // A sign-in that was not completed ends here, before any credential is read or sent.
  if (!signedIn) co_return false;
  auto input = std::make_shared<SignInUpInput>();
  input->emailAddress = login.EmailAddress;
  input->verificationCode = login.EmailVerificationCode;
  // Read only after `SignIn` has returned true, since the controller supplies the credential
  // separately from that result.
  input->webAuthnPublicKeyCredential = _passkeyController->SignInPublicKeyCredential();
  auto api = std::make_shared<SignInUpGraphQLApi>();
  api->SetSignInUpInput(input);
  plat::Task<> signIn = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await signIn;
  const auto result = api->GetResult();
  if (!result || !result->signInUp) co_return false;
  // Replaces the reply of the preceding mail step, so the save below stores this token.
  _lastSignInUp = result->signInUp;
  if (!TitleHasToken(*result->signInUp)) {
    login.ErrorMessage = TitleJoinedReasons(result->signInUp->reasons);
    co_return false;
  }
  login.ErrorMessage.reset();
  plat::Task<> save = SaveUserIdAndAccessTokenAsync(token);
  co_await save;
  co_return true;
}

// Repeats the mail address and verification code along with the one-time code. It does not touch
// the `IsRequire` flags, which keep the values `SignInUp` gave them.
plat::Task<> UITitleMainViewModel::SignInUpWithOpt(plat::CancellationToken token) {
  auto& login = *LoginDialogViewModel;
  auto input = std::make_shared<SignInUpInput>();
  input->emailAddress = login.EmailAddress;
  input->verificationCode = login.EmailVerificationCode;
  input->otpToken = login.GoogleAuthCode;
  auto api = std::make_shared<SignInUpGraphQLApi>();
  api->SetSignInUpInput(input);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, token);
  co_await run;
  const auto result = api->GetResult();
  if (!result || !result->signInUp) co_return;
  _lastSignInUp = result->signInUp;
  if (TitleHasToken(*result->signInUp))
    login.ErrorMessage.reset();
  else
    login.ErrorMessage = TitleJoinedReasons(result->signInUp->reasons);
  plat::Task<> save = SaveUserIdAndAccessTokenAsync(token);
  co_await save;
}

plat::Task<> UITitleMainViewModel::SaveSignInUpDataAsync(std::shared_ptr<SignInUpData> data, plat::CancellationToken token) {
  // A refused step or one asking for a second factor carries no token: the stored sign-in
  // stays as it was (an empty token would delete it).
  if (!data || !TitleHasToken(*data)) co_return;
  // Copies are taken because `data` may be the same object as `_lastSignInUp`; moving its strings
  // out would empty the kept reply.
  std::string userId = data->userId.value_or("");
  std::string accessToken = *data->accessToken;
  // Models built without the repository write through the static helper instead; either way the
  // save is awaited before the steps below.
  if (LocalUserDataRepository) {
    plat::Task<> save = LocalUserDataRepository->SaveSignInUpAsync(std::move(userId), std::move(accessToken), token);
    co_await save;
  } else {
    plat::Task<> save = LocalUserDataUtil::SaveSignInUpAsync(std::move(userId), std::move(accessToken), token);
    co_await save;
  }
  // The request headers and the notification login draw on the stored user data rather than on
  // `data`, so both must follow the completed save.
  EnvUtil::SetNetHeaderFromUserData();
  kiv::GlobalNotificationReceiver::Login(LocalUserDataUtil::GetUserId());
}

plat::Task<> UITitleMainViewModel::SetUserNameAsync(plat::CancellationToken token) {
  auto& login = *LoginDialogViewModel;
  // The stored token is put into the headers before the request runs, so the new name applies to
  // the account saved on this device.
  EnvUtil::SetNetHeader(LocalUserDataUtil::GetAccessToken());
  auto api = std::make_shared<UpdateMyNameGraphQLApi>();
  api->SetNewName(login.UserName);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  const auto result = api->GetResult();
  const auto& reply = result ? result->updateMyName : nullptr;
  if (reply && reply->updated)
    login.ErrorMessage.reset();
  else
    login.ErrorMessage = reply ? TitleJoinedReasons(reply->reasons) : std::nullopt;
}

plat::Task<> UITitleMainViewModel::InitializeAsync(plat::CancellationToken token) {
  auto& login = *LoginDialogViewModel;
  auto input = std::make_shared<InitializeInput>();
  const auto& icon = login.ProfileIconButtonViewModel;
  // Without an icon the id sent is 0. The number passes through text to reach the unsigned type
  // that `stoull` returns.
  input->avatarId = std::stoull(std::to_string(icon ? icon->AvatarId : 0));
  input->invitationCode = login.InvitationCode;
  input->name = login.UserName;
  auto api = std::make_shared<InitializeGraphQLApi>();
  api->SetInitializeInput(input);
  plat::Task<> run = kiv::KivDataApi::ExecuteAsync(api, std::move(token));
  co_await run;
  const auto result = api->GetResult();
  const auto& reply = result ? result->initialize : nullptr;
  // Only invitation code reasons are shown, in their own field, and `ErrorMessage` is untouched.
  // `IsInitialized` is not set here either; it changes with the next successful player query.
  if (reply && reply->initialized)
    login.InvitationCodeErrorMessage.reset();
  else
    login.InvitationCodeErrorMessage = reply ? TitleJoinedReasons(reply->invitationCodeReasons) : std::nullopt;
}

}  // namespace nerolu
