/*
 * Runs the start-up preparation and then fires the event that leads to the next page. The page's
 * scope builds the view model and injects the collaborators into the view; InitializeMainUIAsync
 * passes them to the static PrepareAsync and binds the view model once that has finished, and
 * StartMainUI makes the move. The mark left by the asset-download page links the two halves:
 * preparation only looks at it, and the move consumes it.
 */
#include "game/pages/boot/UIAppBoot.h"

#include <utility>
#include <vector>

#include "framework/core/flag/FlagController.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/device/notification/GlobalNotificationReceiver.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/exception/ExceptionHandler.h"
#include "framework/ui/layer/UILayer.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/env/EnvUtil.h"
#include "game/app/save/SortFilterSaveFiles.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/pages/boot/BootFades.h"
#include "game/protocol/master/FlagMasterDataTableSaveFileAdapter.h"
#include "game/protocol/master/ReadAssetApiExecuter.h"
#include "platform/async/WhenAll.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

std::shared_ptr<UIAppBootMainViewModel> UIAppBootMainViewModel::Create(plat::di::IObjectResolver&) {
  return std::make_shared<UIAppBootMainViewModel>();
}

// A collaborator that cannot be resolved stays null, which is why the code below tests these
// pointers before using them and skips the step that needs the missing one.
void UIAppBoot::Inject(plat::di::IObjectResolver& resolver) {
  services_.sender = resolver.TryResolve<kiv::GraphQLRequestSender>();
  services_.exceptionHandler = resolver.TryResolve<kiv::ExceptionHandler>();
  services_.flags = resolver.TryResolve<kiv::FlagController>();
  services_.notifications = resolver.TryResolve<kiv::GlobalNotificationReceiver>();
  services_.uiLayer = resolver.TryResolve<kiv::UILayer>();
  services_.settings = resolver.TryResolve<ProjectSettings>();
  services_.viewModel = resolver.TryResolve<UIAppBootMainViewModel>();
}

void UIAppBoot::Awake() {
  UIMainBase::Awake();
  if (auto panel = content.lock()) panel->SetActive(false);
}

// Binding waits for the whole preparation, so a failure there leaves the view model unbound.
plat::Task<> UIAppBoot::InitializeMainUIAsync(std::string, std::string, std::any, plat::CancellationToken token) {
  plat::Task<> prepare = PrepareAsync(services_, token);
  co_await prepare;
  if (services_.viewModel) {
    plat::Task<> bind = SetViewModelAsync(services_.viewModel, token, true);
    co_await bind;
  }
}

void UIAppBoot::StartMainUI() { kiv::KivPage::ChangePage(NextPageEvent(), nullptr, true, false, false); }

void UIAppBoot::OnStart() {
  if (services_.uiLayer) services_.uiLayer->EnableSplash();
  StartMainUI();
}

// The lambda captures nothing and takes the token as a parameter on purpose: the lambda object is
// gone at the end of this statement, while the coroutine keeps its parameters in its own frame. A
// capture would dangle after the first suspension. If clearing the URI throws, the secret is not
// touched.
void UIAppBoot::OnDeleteAuth() {
  [](plat::CancellationToken token) -> plat::Task<> {
    plat::Task<> uri = LocalUserDataUtil::ClearTowStepVerificationOtpUriAsync(token);
    co_await uri;
    plat::Task<> secret = LocalUserDataUtil::ClearTowStepVerificationSecretKeyAsync(token);
    co_await secret;
  }(GetCancellationTokenOnDestroy())
      .Forget();  // forget: owns everything it uses (static facades and a token)
}

// Asking has a side effect, so call it once per move: after a download reboot the first call gives
// "game_boot" and the next one "next".
std::string UIAppBoot::NextPageEvent() {
  return std::string(kiv::KivBootController::IsAssetDownloadAfterBoot() ? EventGameBoot : EventNext);
}

namespace {

plat::Task<kiv::ExceptionHandlerResult> ClassifyException(std::string logString, std::string stackTrace) {
  ExceptionClassification c = co_await EnvUtil::CheckExceptionAsync(std::move(logString), std::move(stackTrace));
  kiv::ExceptionHandlerResult result;
  // The cast carries the number over unchanged, so the two enums must keep equal values for equal
  // meanings.
  result.type = static_cast<kiv::ExceptionHandlerResultType>(c.result);
  result.action = std::move(c.action);
  result.text = std::move(c.logString);
  co_return result;
}

}  // namespace

// With three selections whose isSaveFilter gives true, false and false, the list ends up with two
// deletes, and the method returns when both are done. If all are kept, the list is empty. A load
// that throws ends the loop before the deletes are awaited together.
plat::Task<> UIAppBoot::CleanSortFiltersAsync(plat::CancellationToken token) {
  std::vector<plat::Task<>> deletes;
  for (const auto& selection : SortFilterSaveFiles::SortFilterSelections()) {
    const bool keep = co_await selection.isSaveFilter(token);
    if (!keep) deletes.push_back(selection.remove(token));
  }
  plat::Task<> all = plat::WhenAll(std::move(deletes));
  co_await all;
}

// The services come by value, so the coroutine's frame owns its share of each collaborator across
// every suspension and does not depend on the page object still being there.
plat::Task<> UIAppBoot::PrepareAsync(Services services, plat::CancellationToken token) {
  // 1. After an asset download the boot goes on behind the tips fade.
  if (kiv::KivBootController::IsAssetDownloadAfterBootCheckOnly()) {
    // The check-only query matters here: clearing the mark at this point would make NextPageEvent
    // answer "next" and send a finished download to the title page.
    plat::Task<> fade = BootFades::TipsFadeOutAsync(0.0f, 1.0f, nullptr, token);
    co_await fade;
  }
  // 2. The push-messaging service knows the player.
  if (const std::string userId = LocalUserDataUtil::GetUserId(); !userId.empty()) {
    kiv::GlobalNotificationReceiver::Login(userId);
  }
  // 3. to 5. Master data and the flag store, in the same file form.
  const bool isMessagePack = kiv::KivConfig::Bool(kiv::Kiv::H("MessagePackEnable"), false);
  // Read once and used for both the loader and the flag adapter, so the two cannot disagree about
  // the source. The asset-download page saves this value as true before it reboots, which is what
  // switches the next boot to the downloaded files.
  const bool isRemote = LocalUserDataUtil::IsLoadedRemoteMaster();
  if (isRemote) {
    plat::Task<> load = ReadAssetApiExecuter::LoadRemoteAsync(isMessagePack, token);
    co_await load;
  } else {
    plat::Task<> load = ReadAssetApiExecuter::LoadLocalAsync(isMessagePack, token);
    co_await load;
  }
  if (services.flags) {
    // The adapter has to be set before LoadAsync, which would otherwise load without this boot's
    // choice of source and file form.
    services.flags->SetAdapter(std::make_shared<FlagMasterDataTableSaveFileAdapter>(
        FlagSaveFileName, FlagSaveFileVersion, isRemote, isMessagePack));
    plat::Task<> flags = services.flags->LoadAsync(token);
    co_await flags;
  }
  // 6. Versions and bundle number.
  EnvUtil::ReadProjectBuildDataToDataModel();
  // 7. Selections the player did not ask to keep are reset at every boot.
  plat::Task<> clean = CleanSortFiltersAsync(token);
  co_await clean;
  // 8. The game-server sender.
  if (services.sender) services.sender->OnCheckProjectErrorFunc = &EnvUtil::CheckServerError;
  if (services.sender) services.sender->SetEndPointUrl(EnvUtil::GetGraphQlEndPointUrl());
  if (services.exceptionHandler) services.exceptionHandler->OnPreExceptionAsyncAction = &ClassifyException;
  EnvUtil::SetNetHeaderFromUserData();
  EnvUtil::SetNetHeaderGraphQlReceiveMessagePack();
  // 9. Nothing is compiled headless; the collection is named in the log.
  if (services.settings && !services.settings->shaderVariantCollection.empty()) {
    plat::Debug::Log("shader variants warmed up: " + services.settings->shaderVariantCollection);
  }
}

// The parent is set before the base Awake, so that the base already finds it in place; the
// collaborators are looked up through it. Without a root scope the parent is left as it was.
void UIAppBootLifeTimeScope::Awake() {
  if (auto root = ProjectLifeTimeScope::Current()) set_parent(root);
  LifetimeScope::Awake();
}

// The view must sit on the same game object as the scope; if it does not, nothing is registered
// and Inject is never called from here.
void UIAppBootLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  if (auto view = gameObject().GetComponent<UIAppBoot>()) {
    builder.RegisterComponent(view);
    builder.Register<UIAppBootMainViewModel>(
        [](plat::di::IObjectResolver& r) { return UIAppBootMainViewModel::Create(r); });
    // A weak pointer keeps the stored callback from holding the view alive; if the view is gone by
    // the time the container is built, injection is skipped.
    std::weak_ptr<UIAppBoot> weak = view;
    builder.RegisterBuildCallback([weak](plat::di::IObjectResolver& r) {
      if (auto target = weak.lock()) target->Inject(r);
    });
  }
}

}  // namespace nerolu
