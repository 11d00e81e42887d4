/*
 * Prepares the player's common data, then decides between two destinations and changes page.
 * InitializeMainUIAsync must finish before the page is bound to its view model; StartMainUI then
 * runs the choice in the background, and TerminateMainUIAsync starts the game play as the page is
 * left. The scope at the end wires this up: it registers the view and view model, and its build
 * callback fills the services the page methods share.
 */
#include "game/pages/boot/UIGameBoot.h"

#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/boot/ProjectService.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/pages/InGamePageParameter.h"
#include "game/domain/common/DomainCall.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/protocol/FishingOperations.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

std::shared_ptr<UIGameBootMainViewModel> UIGameBootMainViewModel::Create(plat::di::IObjectResolver& resolver) {
  if (!kiv::Kiv::IsOnline()) return std::make_shared<UIGameBootTestMainViewModel>();
  return std::make_shared<UIGameBootMainViewModel>(resolver.TryResolve<PageCommonInfoService>());
}

plat::Task<> UIGameBootMainViewModel::LoadAsync(std::string, std::any, plat::CancellationToken token) {
  // The local copy keeps the service alive across the await, whatever happens to the view model
  // meanwhile.
  auto service = pageCommonInfoService_;
  // TryResolve may have given Create a null service, and that shows only here, when the page
  // loads.
  if (!service) throw std::logic_error("the game-boot page needs the page-common service");
  (void)co_await service->GetPageCommonInfoAsync(false, token);
}

plat::Task<bool> UIGameBootMainViewModel::CheckPlayInGame(plat::CancellationToken token) {
  auto result = co_await RunOperation(std::make_shared<CheckInGameGraphQLApi>(), "CheckInGameGraphQLApi", token);
  co_return result->inGame;
}

void UIGameBoot::Inject(plat::di::IObjectResolver& resolver) {
  services_.viewModel = resolver.TryResolve<UIGameBootMainViewModel>();
  services_.cloudFadeViewModel = resolver.TryResolve<UICloudFadeViewModel>();
  services_.projectService = resolver.TryResolve<ProjectService>();
}

plat::Task<> UIGameBoot::InitializeMainUIAsync(std::string beforePageName, std::string, std::any parameter,
                                               plat::CancellationToken token) {
  // Held locally so that the same view model is loaded and then bound, even if services_ is
  // replaced during an await.
  auto viewModel = services_.viewModel;
  if (!viewModel) throw std::logic_error("the game-boot page has no view model");
  plat::Task<> load = viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
  co_await load;
  plat::Task<> bind = SetViewModelAsync(viewModel, token, true);
  co_await bind;
}

void UIGameBoot::StartMainUI() {
  // forget: owns everything it uses (the services by value); ends with the page's token
  ChangeNextPageAsync(services_, kiv::KivPage::GetCurrentPageCancelToken().value_or(plat::CancellationToken{})).Forget();
}

plat::Task<UIGameBoot::NextPage> UIGameBoot::ChooseNextPageAsync(Services services, plat::CancellationToken token) {
  if (!services.viewModel) throw std::logic_error("the game-boot page has no view model");
  const bool inGame = co_await services.viewModel->CheckPlayInGame(token);
  // Home takes no parameter, and the count-down setting stays untouched on this path.
  if (!inGame) co_return NextPage{std::string(EventHome), nullptr};
  // Switched off before the result is returned, so it is already in effect when
  // ChangeNextPageAsync changes the page; without a fade view model the choice still goes ahead.
  if (services.cloudFadeViewModel) services.cloudFadeViewModel->IsDisplayCountDownEnable = false;
  auto parameter = std::make_shared<InGamePageParameter>();
  parameter->DisplayMode = InGameDisplayMode::Restart;
  co_return NextPage{std::string(EventInGame), std::move(parameter)};
}

plat::Task<> UIGameBoot::ChangeNextPageAsync(Services services, plat::CancellationToken token) {
  NextPage next = co_await ChooseNextPageAsync(std::move(services), token);
  kiv::KivPage::ChangePage(next.event, std::move(next.parameter), true, false, false);
}

plat::Task<> UIGameBoot::TerminateMainUIAsync(std::string, std::string, plat::CancellationToken token) {
  auto projectService = services_.projectService;
  // Without a project service the page still terminates normally, and no game play is started.
  if (!projectService) co_return;
  plat::Task<> start = projectService->InitializeGamePlayAsync(token);
  co_await start;
}

void UIGameBootLifeTimeScope::Awake() {
  // The parent has to be in place before the base Awake runs; with no root loaded, the scope keeps
  // whatever parent it had.
  if (auto root = ProjectLifeTimeScope::Current()) set_parent(root);
  LifetimeScope::Awake();
}

void UIGameBootLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  if (auto view = gameObject().GetComponent<UIGameBoot>()) {
    builder.RegisterComponent(view);
    // The factory defers the online or offline decision until the view model is resolved.
    builder.Register<UIGameBootMainViewModel>(
        [](plat::di::IObjectResolver& r) { return UIGameBootMainViewModel::Create(r); });
    std::weak_ptr<UIGameBoot> weak = view;
    // Injection waits for the build because Inject resolves the view model registered above. The
    // weak pointer keeps this callback from prolonging the view's life.
    builder.RegisterBuildCallback([weak](plat::di::IObjectResolver& r) {
      if (auto target = weak.lock()) target->Inject(r);
    });
  }
}

}  // namespace nerolu
