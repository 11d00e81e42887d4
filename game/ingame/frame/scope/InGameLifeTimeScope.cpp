#include "game/ingame/frame/scope/InGameLifeTimeScope.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/UIBase.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/domain/game/GameInfo.h"
#include "game/app/asset/AssetLoader.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/command/InGameUtil.h"
#include "game/ingame/frame/clock/InGameTimeEventSystem.h"
#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/ingame/frame/panels/UIInGameZavoStatusViewModel.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ingame/frame/world/ProjectGameSystemWorld.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/ingame/frame/action/ProjectActionStateSystems.h"
#include "game/ingame/frame/job/InGameTackleActionJobs.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ingame/job/InGamePlayCutSceneActionJobSystem.h"
#include "game/ingame/presentation/InGamePresentationServices.h"
#include "game/ingame/seam/InGameUISeam.h"
#include "game/ingame/server/InGameServerRequestEventSystem.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "game/ingame/stamina/UIInGameStaminaInfoViewModel.h"
#include "game/ingame/state/InGameRandom.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

/// What one game is made of, kept by the page's start for the game's end.
struct InGameParts {
  std::shared_ptr<InGameRuntimeState> runtimeState;
  std::shared_ptr<UIInGameStaminaInfoViewModel> staminaInfoViewModel;
  std::shared_ptr<InGameCommandCache> commandCache;
  std::shared_ptr<InGameCommandServer> commandServer;
  std::shared_ptr<ProjectGameSystemWorld> world;
  std::shared_ptr<InGameActionWorld> actionWorld;
  std::shared_ptr<InGameUtil> util;
  std::shared_ptr<InGameCommandUtil> commandUtil;
};

template <class T>
std::shared_ptr<T> FromGamePlay() {
  if (auto container = GamePlayLifeTimeScope::CurrentContainer()) return container->TryResolve<T>();
  if (auto root = ProjectLifeTimeScope::Current(); root && root->container()) return root->container()->TryResolve<T>();
  return nullptr;
}

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadCutSceneAsync(std::shared_ptr<AssetLoader> loader,
                                                                        InGameCutSceneKind kind,
                                                                        plat::CancellationToken token) {
  if (!loader) co_return nullptr;
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> load = loader->LoadInGameCutSceneActionAsync(kind, token);
  co_return co_await load;
}

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadTackleActionAsync(std::shared_ptr<AssetLoader> loader,
                                                                            InGameTackleActionKind kind,
                                                                            plat::CancellationToken token) {
  if (!loader) co_return nullptr;
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> load = loader->LoadInGameTackleActionAsync(kind, token);
  co_return co_await load;
}

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadTackleMultiHitActionAsync(
    std::shared_ptr<AssetLoader> loader, InGameTackleMultiHitActionKind kind, plat::CancellationToken token) {
  if (!loader) co_return nullptr;
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> load = loader->LoadInGameTackleMultiHitActionAsync(kind, token);
  co_return co_await load;
}

plat::Task<> PlayOpeningCutSceneAsync(std::weak_ptr<InGamePlayCutSceneActionJobSystem> weakJob,
                                      std::weak_ptr<InGameRuntimeState> weakState, InGameCutSceneKind kind,
                                      plat::CancellationToken token) {
  auto job = weakJob.lock();
  auto state = weakState.lock();
  if (!job || !state) co_return;
  InGameCutSceneParameter parameter;
  parameter.SkillEffectParameterContainer = state->SkillEffectParameterContainer;
  parameter.ItemUseEffectParameter = state->ItemUseEffectParameter;
  plat::Task<> play = job->PlayCutSceneAsync(kind, std::move(parameter), {}, token);
  co_await play;
}

plat::Task<> StartGameAsync(std::shared_ptr<InGameParts> parts, std::weak_ptr<plat::di::LifetimeScope> scope,
                            std::weak_ptr<UIInGame> weakView, std::string beforePageName, std::string pageName,
                            std::any parameter, plat::CancellationToken token) {
  plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, token);
  parts->runtimeState->InGameSettings = co_await load;
  auto view = weakView.lock();
  if (!view) co_return;

  UIInGameViewModel::Services services;
  services.runtimeState = parts->runtimeState;
  services.commandCache = parts->commandCache;
  services.commandServer = parts->commandServer;
  services.gameInfoService = FromGamePlay<GameInfoService>();
  services.staminaInfoViewModel = parts->staminaInfoViewModel;
  services.zavoStatusViewModel = std::make_shared<UIInGameZavoStatusViewModel>();
  services.pointIconAndValueViewModel = std::make_shared<UIPointIconAndValueViewModel>();
  services.cloudFadeViewModel = FromGamePlay<UICloudFadeViewModel>();
  services.uiInGame = view;
  auto assetLoader = FromGamePlay<AssetLoader>();
  const InGameTackleJobDeck deck = InGameTackleJobDeck::From(FromGamePlay<FishingDeckService>());
  auto tackleJob = std::make_shared<InGamePlayTackleActionJobSystem>(
      parts->runtimeState, parts->actionWorld,
      [assetLoader](InGameTackleActionKind kind, plat::CancellationToken token) {
        return LoadTackleActionAsync(assetLoader, kind, std::move(token));
      },
      deck);
  auto multiHitJob = std::make_shared<InGameTackleMultiHitActionJobSystem>(
      parts->runtimeState, parts->actionWorld,
      [assetLoader](InGameTackleMultiHitActionKind kind, plat::CancellationToken token) {
        return LoadTackleMultiHitActionAsync(assetLoader, kind, std::move(token));
      },
      deck);
  services.tackleActionJob = tackleJob;
  auto viewModel = UIInGameViewModel::Create(std::move(services), kiv::Kiv::IsOnline());

  auto cutSceneJob = std::make_shared<InGamePlayCutSceneActionJobSystem>(
      parts->runtimeState, parts->actionWorld, [assetLoader](InGameCutSceneKind kind, plat::CancellationToken token) {
        return LoadCutSceneAsync(assetLoader, kind, std::move(token));
      });
  std::weak_ptr<InGamePlayCutSceneActionJobSystem> weakJob = cutSceneJob;
  std::weak_ptr<InGameRuntimeState> weakState = parts->runtimeState;

  std::weak_ptr<UIInGameViewModel> weakModel = viewModel;
  auto stateControl = std::make_shared<InGameStateControlSystem>(InGameStateControlSystem::Services{
      parts->runtimeState,
      [weakModel] {
        auto model = weakModel.lock();
        return model ? model->DisplayMode : InGameDisplayMode::GamePlay;
      },
      view, {}, parts->staminaInfoViewModel, {},
      [weakJob, weakState](InGameCutSceneKind kind, plat::CancellationToken token) {
        return PlayOpeningCutSceneAsync(weakJob, weakState, kind, std::move(token));
      }});
  using Place = ProjectGameSystemWorld::Place;
  parts->world->SetSystem(Place::ServerRequestEvent,
                          std::make_shared<InGameServerRequestEventSystem>(parts->runtimeState, viewModel));
  parts->world->SetSystem(Place::TimeEvent, std::make_shared<InGameTimeEventSystem>(parts->runtimeState,
                                                                                   parts->staminaInfoViewModel, view));
  parts->world->SetSystem(Place::StateControl, stateControl);
  parts->world->SetSystem(Place::PlayCutSceneActionJob, cutSceneJob);
  parts->world->SetSystem(Place::PlayLandActionJob, std::make_shared<InGamePlayLandActionJobSystem>());
  parts->world->SetSystem(Place::PlayTackleActionJob, tackleJob);
  parts->world->SetSystem(Place::TackleMultiHitActionJob, multiHitJob);

  auto controller = view->gameObject().AddComponent<InGameViewController>();
  controller->Construct(InGameViewController::Services{parts->runtimeState, viewModel, parts->world, parts->actionWorld,
                                                       parts->commandServer, stateControl, scope, {}});
  plat::Task<> open = controller->InitializeSceneAsync(std::move(beforePageName), std::move(pageName),
                                                       std::move(parameter), token);
  co_await open;
}

}  // namespace

void InGameLifeTimeScope::Awake() {
  if (auto root = ProjectLifeTimeScope::Current()) set_parent(root);
  InGameUISeam::Hooks hooks;
  hooks.getWhaleType = [](const std::string& id) {
    return static_cast<std::int32_t>(UIUtil::GetWhaleType(std::string_view(id)));
  };
  InGameUISeam::Install(std::move(hooks));
  LifetimeScope::Awake();
}

void InGameLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  auto parts = std::make_shared<InGameParts>();
  parts->runtimeState = std::make_shared<InGameRuntimeState>();
  parts->staminaInfoViewModel = std::make_shared<UIInGameStaminaInfoViewModel>();
  parts->commandCache = std::make_shared<InGameCommandCache>();
  parts->commandServer = std::make_shared<InGameCommandServer>();
  parts->world = std::make_shared<ProjectGameSystemWorld>();
  parts->actionWorld = std::make_shared<InGameActionWorld>(std::make_shared<ProjectActionStateSystemFactory>());
  parts->util = std::make_shared<InGameUtil>(parts->world);
  parts->commandUtil = std::make_shared<InGameCommandUtil>(parts->commandCache, parts->commandServer);
  runtimeState_ = parts->runtimeState;
  builder.RegisterInstance(parts->runtimeState);
  builder.RegisterInstance(parts->staminaInfoViewModel);
  builder.RegisterInstance(parts->commandCache);
  builder.RegisterInstance(parts->commandServer);
  builder.RegisterInstance(std::make_shared<InGameRandom>());

  auto view = gameObject().GetComponent<UIInGame>();
  if (!view) return;
  RegisterInGamePresentationServices(builder, parts->world, view);
  std::weak_ptr<plat::di::LifetimeScope> scope = gameObject().GetComponent<InGameLifeTimeScope>();
  std::weak_ptr<UIInGame> weakView = view;
  view->OnInitializeGameAsync = [parts, scope, weakView](std::string before, std::string page, std::any parameter,
                                                          plat::CancellationToken token) {
    return StartGameAsync(parts, scope, weakView, std::move(before), std::move(page), std::move(parameter),
                          std::move(token));
  };
  view->OnTerminateGame = [weakView, parts] {
    auto live = weakView.lock();
    if (!live) return;
    if (auto controller = live->gameObject().GetComponent<InGameViewController>()) controller->TerminateScene();
    parts->util->Dispose();
    parts->commandUtil->Dispose();
  };
}

void InGameLifeTimeScope::OnDestroy() {
  InGameUISeam::Reset();
  LifetimeScope::OnDestroy();
}

void InGameComponentRegistry::RegisterAll() {
  plat::ComponentRegistry::Register<UIInGame>("UIInGame", [](UIInGame& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    const auto link = [&j](const char* key, auto& field) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) field.SetPath(it->template get<std::string>());
    };
    link("timeText", ui.timeText);
    link("txtUsd", ui.txtUsd);
    link("quickAndAutoZavoObj", ui.quickAndAutoZavoObj);
    link("quickZavoObj", ui.quickZavoObj);
    link("autoZavoObj", ui.autoZavoObj);
    link("autoZavoLevelTxt", ui.autoZavoLevelTxt);
  });
  plat::ComponentRegistry::Register<UIInGameSetDisplay>("UIInGameSetDisplay", [](UIInGameSetDisplay& view,
                                                                                const nlohmann::json& j) {
    const auto link = [&j](const char* key, auto& field) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) field.SetPath(it->template get<std::string>());
    };
    link("tabButton", view.tabButton);
    link("tackleDetailInfo", view.tackleDetailInfo);
    link("landDetailInfo", view.landDetailInfo);
    link("itemDetailInfo", view.itemDetailInfo);
    link("bonusValueText", view.bonusValueText);
    link("autoRepairValueText", view.autoRepairValueText);
    link("shieldValueText", view.shieldValueText);
    link("reelValueText", view.reelValueText);
    link("lureValueText", view.lureValueText);
    link("revivalValueText", view.revivalValueText);
    link("statusObject", view.statusObject);
    link("skillObject", view.skillObject);
    link("loadingObject", view.loadingObject);
  });
  plat::ComponentRegistry::Register<UIInGameConfirmationDisplay>(
      "UIInGameConfirmationDisplay", [](UIInGameConfirmationDisplay&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<InGameLifeTimeScope>("InGameLifeTimeScope",
                                                         [](InGameLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
