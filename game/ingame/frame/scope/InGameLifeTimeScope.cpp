/*
 * Builds one in-game page in two stages and takes it down again. When the scope is configured, the
 * shared state, the worlds and the job systems are made, and the page view gets one callback that
 * starts a game and one that ends it. The start callback runs a coroutine that loads the settings,
 * makes the view model and the remaining systems around what already exists, fills the system
 * world and hands it to a controller component that opens the scene. Both callbacks share one
 * parts struct, so they work on the same objects. Apart from that, a registration step tells the
 * component registry how to fill the page's views from template JSON.
 */
#include "game/ingame/frame/scope/InGameLifeTimeScope.h"

#include <nlohmann/json.hpp>

#include <utility>

#include "framework/core/util/Kiv.h"
#include "framework/ui/base/UIBase.h"
#include "game/app/boot/ProjectLifeTimeScope.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/deck/animal/AnimalObject.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/game/GameInfo.h"
#include "game/app/asset/AssetLoader.h"
#include "game/ingame/action/InGameActionStateSystemFactory.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/command/InGameCommands.h"
#include "game/ingame/command/InGameUtil.h"
#include "game/ingame/frame/clock/InGameTimeEventSystem.h"
#include "game/ingame/frame/loop/InGameViewController.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/ingame/frame/scope/InGameFishingPageHooks.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ingame/frame/world/ProjectGameSystemWorld.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/ingame/fishing/InGameTackleStateControlSystem.h"
#include "game/ingame/input/InGameUserInputEventSystem.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "game/deck/view/FishingDeck.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ingame/frame/action/ProjectActionStateSystems.h"
#include "game/ingame/frame/job/InGameTackleActionJobs.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ingame/hitsign/InGameHitSignEffectControlSystem.h"
#include "game/ingame/job/InGamePlayCutSceneActionJobSystem.h"
#include "game/ingame/job/InGamePlayRandomJobSystem.h"
#include "game/ingame/job/InGamePlaySkillEffectActionJobSystem.h"
#include "game/ingame/random/InGameRandomEventSystem.h"
#include "game/ingame/random/InGameSignDraws.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "game/ingame/presentation/InGamePresentationServices.h"
#include "game/ingame/server/InGameServerRequestEventSystem.h"
#include "game/ingame/settings/InGameSettingsLoader.h"
#include "game/ingame/stamina/UIInGameStaminaInfoViewModel.h"
#include "game/ingame/state/InGameRandom.h"
#include "game/ingame/state/InGameRuntimeState.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/MaterialAsset.h"
#include "platform/ui/text/RichText.h"
#include "game/ingame/result/UIInGameResultLifeTimeScope.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

/// What one game is made of, kept by the page's start for the game's end.
struct InGameParts {
  // Shared with the systems made in both stages. StartGameAsync later stores the loaded settings
  // inside it, so systems made earlier find them through this same pointer.
  std::shared_ptr<InGameRuntimeState> runtimeState;
  std::shared_ptr<UIInGameStaminaInfoViewModel> staminaInfoViewModel;
  std::shared_ptr<InGameCommandCache> commandCache;
  std::shared_ptr<InGameCommandServer> commandServer;
  std::shared_ptr<ProjectGameSystemWorld> world;
  std::shared_ptr<InGameActionWorld> actionWorld;
  // Built over `world`, and `commandUtil` over the cache and the server, so those come first in
  // Configure. Both are disposed in the end callback, after the controller has ended the scene.
  std::shared_ptr<InGameUtil> util;
  std::shared_ptr<InGameCommandUtil> commandUtil;
  // The page-scope systems the action kinds and the other systems reach.
  std::shared_ptr<InGamePlayTackleActionJobSystem> tackleJob;
  std::shared_ptr<InGameTackleMultiHitActionJobSystem> multiHitJob;
  std::shared_ptr<InGamePlaySkillEffectActionJobSystem> skillEffectJob;
  std::shared_ptr<InGameRandomEventSystem> randomEvent;
  std::shared_ptr<InGamePlayRandomJobSystem> randomJob;
  std::shared_ptr<InGameHitSignEffectControlSystem> hitSign;
  std::shared_ptr<UIInGameZavoStatusViewModel> zavoStatusViewModel;
  // Null when neither the game-play container nor the root one can give a deck service. The code
  // that uses it here checks for that or goes through a weak pointer.
  std::shared_ptr<FishingDeckService> fishingDeckService;
};

// Looks a service up outside this page's own container. The result may be null, so callers pass it
// on as optional or test it.
template <class T>
std::shared_ptr<T> FromGamePlay() {
  // A current game-play container gives the final answer: if it has no T, the null is returned and
  // the root is not asked. The root is asked only when there is no such container.
  if (auto container = GamePlayLifeTimeScope::CurrentContainer()) return container->TryResolve<T>();
  if (auto root = ProjectLifeTimeScope::Current(); root && root->container()) return root->container()->TryResolve<T>();
  return nullptr;
}

// The loader is taken by value so that the coroutine frame owns a reference while the load is
// suspended. The lambdas that call this function hold their own copy, and they may be destroyed
// before the load ends. The four loaders below work the same way for their own kinds.
plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadCutSceneAsync(std::shared_ptr<AssetLoader> loader,
                                                                        InGameCutSceneKind kind,
                                                                        plat::CancellationToken token) {
  // Without an asset loader the result is a null action, not an exception, so the job that asked
  // has to cope with null.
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

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadSkillEffectActionAsync(std::shared_ptr<AssetLoader> loader,
                                                                                 ETackleSkillEffectType type,
                                                                                 plat::CancellationToken token) {
  if (!loader) co_return nullptr;
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> load = loader->LoadInGameTackleSkillActionAsync(type, token);
  co_return co_await load;
}

plat::Task<std::shared_ptr<kiv::ActionStateSettings>> LoadRandomActionAsync(std::shared_ptr<AssetLoader> loader,
                                                                           InGameRandomActionKind kind,
                                                                           plat::CancellationToken token) {
  if (!loader) co_return nullptr;
  plat::Task<std::shared_ptr<kiv::ActionStateSettings>> load = loader->LoadInGameRandomActionAsync(kind, token);
  co_return co_await load;
}

// Bridges the phase machine's cut-scene hook to the cut-scene job. The hook holds both objects
// weakly, but once they are locked here the frame keeps them alive until the clip has ended.
plat::Task<> PlayOpeningCutSceneAsync(std::weak_ptr<InGamePlayCutSceneActionJobSystem> weakJob,
                                      std::weak_ptr<InGameRuntimeState> weakState, InGameCutSceneKind kind,
                                      plat::CancellationToken token) {
  auto job = weakJob.lock();
  auto state = weakState.lock();
  // With either one gone the task finishes at once, which the phase machine sees as a cut scene
  // that is already over.
  if (!job || !state) co_return;
  InGameCutSceneParameter parameter;
  // Read when the clip starts, not when the hook is made, so the clip gets whatever the state
  // holds at that moment.
  parameter.SkillEffectParameterContainer = state->SkillEffectParameterContainer;
  parameter.ItemUseEffectParameter = state->ItemUseEffectParameter;
  plat::Task<> play = job->PlayCutSceneAsync(kind, std::move(parameter), {}, token);
  co_await play;
}

/// What the phase machine's InitGame sets up besides the stamina panel: the footer, the
/// deck and the three panels, then the deck's look, then the deck and footer shown.
void AddPageParts(InGameStateControlSystem::Services& services, std::function<void()>& prepareParts,
                  std::function<void()>& showParts, UIInGame& view,
                  std::shared_ptr<FishingDeckService> deckService,
                  std::shared_ptr<UIInGameZavoStatusViewModel> zavoStatusViewModel,
                  std::shared_ptr<UIInGameSetDisplayViewModel> setDisplayViewModel) {
  const std::shared_ptr<UIInGameZavoStatus> zavoStatus = view.zavoStatus.Get(view);
  const std::shared_ptr<UIInGameSetDisplay> setDisplay = view.setDisplay.Get(view);
  const std::shared_ptr<UIInGameConfirmationDisplay> confirmation = view.confirmationDisplay.Get(view);
  // The view models are put in before the panels' InitializeAsync steps can run, as those steps
  // are only queued below. The pointer is moved, so the parameter is empty afterwards.
  if (zavoStatus) zavoStatus->_viewModel = std::move(zavoStatusViewModel);
  if (setDisplay) setDisplay->_viewModel = std::move(setDisplayViewModel);
  // A confirmation model that is already there is kept. StartGameAsync reads this same pointer
  // later for the input system, so the panel and the input share one model.
  if (confirmation && !confirmation->_viewModel) {
    confirmation->_viewModel = std::make_shared<UIInGameConfirmationDisplayViewModel>();
  }
  // The steps below outlive this call, so they hold the panels and the deck weakly. A step whose
  // target has gone completes without doing anything.
  std::weak_ptr<UIInGameZavoStatus> weakZavo = zavoStatus;
  std::weak_ptr<UIInGameSetDisplay> weakSet = setDisplay;
  std::weak_ptr<UIInGameConfirmationDisplay> weakConfirmation = confirmation;
  std::weak_ptr<FishingDeckService> weakDeck = deckService;
  // The footer is looked up when the step runs, not now, so a footer that appears in between is
  // still initialized.
  services.parts.push_back([](plat::CancellationToken token) -> plat::Task<> {
    if (const auto footer = UIUtil::GetPageFooter()) {
      plat::Task<> init = footer->InitializeAsync(token);
      co_await init;
    }
  });
  // The capture lives in the stored closure, not in the coroutine frame, so the closure must stay
  // alive until the body has locked it. The locked pointer is a local and keeps the deck service
  // alive through the await.
  services.parts.push_back([weakDeck](plat::CancellationToken token) -> plat::Task<> {
    if (const auto deck = weakDeck.lock()) {
      plat::Task<> init = deck->InitializeDeckAsync(token);
      co_await init;
    }
  });
  services.parts.push_back([weakZavo](plat::CancellationToken token) -> plat::Task<> {
    if (const auto panel = weakZavo.lock()) {
      plat::Task<> init = panel->InitializeAsync(token);
      co_await init;
    }
  });
  services.parts.push_back([weakSet](plat::CancellationToken token) -> plat::Task<> {
    if (const auto panel = weakSet.lock()) {
      plat::Task<> init = panel->InitializeAsync(token);
      co_await init;
    }
  });
  services.parts.push_back([weakConfirmation](plat::CancellationToken token) -> plat::Task<> {
    if (const auto panel = weakConfirmation.lock()) {
      plat::Task<> init = panel->InitializeAsync(token);
      co_await init;
    }
  });
  // Sets the look after the steps above. The set panel goes to its loading state even when the
  // deck service is gone; the deck part is skipped then.
  prepareParts = [weakSet, weakDeck] {
    if (const auto panel = weakSet.lock()) panel->SetLoading();
    const auto service = weakDeck.lock();
    if (!service) return;
    // Without deck settings the rate becomes 0; with them it is their default, so a default of 0.5
    // gives a rate of 0.5.
    service->SetLandDistanceRate(service->_deckSettings ? service->_deckSettings->landDistanceDefault : 0.0f);
    if (const auto deck = service->GetFishingDeck()) {
      deck->UpdateToucheEventTrigger(true);
      deck->UpdateLandDisplayMode();
    }
  };
  // The deck and the footer are tested separately, so one of them missing does not keep the other
  // from being shown.
  showParts = [weakDeck] {
    if (const auto service = weakDeck.lock()) service->OpenForce();
    if (const auto footer = UIUtil::GetPageFooter()) {
      footer->OpenForce();
      footer->PlayExistAnimation({}).Forget();  // forget: the footer's own clip, not awaited
    }
  };
}

// The second stage, run when the page view asks for a game. All arguments are taken by value
// because the coroutine suspends and the callback's own arguments are gone by the time it resumes.
// The view comes in weakly, so a load that is still running does not keep a closed page alive.
plat::Task<> StartGameAsync(std::shared_ptr<InGameParts> parts, std::weak_ptr<plat::di::LifetimeScope> scope,
                            std::weak_ptr<UIInGame> weakView, std::string beforePageName, std::string pageName,
                            std::any parameter, plat::CancellationToken token) {
  plat::Task<std::shared_ptr<InGameSettings>> load = LoadInGameSettingsAsync(kInGameSettingsAddress, token);
  // Comes before the view model and the remaining systems are made, so they are built with the
  // settings already in the runtime state.
  parts->runtimeState->InGameSettings = co_await load;
  // Locked only after the await, because the page may have closed during the load. In that case no
  // system or controller is made. Otherwise this strong pointer holds the view until the coroutine
  // ends.
  auto view = weakView.lock();
  if (!view) co_return;

  UIInGameViewModel::Services services;
  services.runtimeState = parts->runtimeState;
  services.commandCache = parts->commandCache;
  services.commandServer = parts->commandServer;
  services.gameInfoService = FromGamePlay<GameInfoService>();
  services.staminaInfoViewModel = parts->staminaInfoViewModel;
  services.zavoStatusViewModel = parts->zavoStatusViewModel;
  services.fishingDeckService = parts->fishingDeckService;
  services.pointIconAndValueViewModel = std::make_shared<UIPointIconAndValueViewModel>();
  services.cloudFadeViewModel = FromGamePlay<UICloudFadeViewModel>();
  // One instance goes to both the page's view model and, through AddPageParts, the set panel, so
  // what the one writes the other shows.
  auto setDisplayViewModel = std::make_shared<UIInGameSetDisplayViewModel>();
  services.setDisplayViewModel = setDisplayViewModel;
  services.uiInGame = view;
  auto assetLoader = FromGamePlay<AssetLoader>();
  // The job made by MakePageSystems, not a new one: the view model, the world, the hit signs and
  // the tackle machines must all speak to the same instance.
  auto tackleJob = parts->tackleJob;
  services.tackleActionJob = tackleJob;
  // Moves the services out, so `services` must not be read after this line. The view model has to
  // exist before the server-request system, the fishing page hooks and the controller, which take
  // it below.
  auto viewModel = UIInGameViewModel::Create(std::move(services), kiv::Kiv::IsOnline());

  // Made here and not in MakePageSystems. It is shared by the phase machine's hook, the world and
  // the input system.
  auto cutSceneJob = std::make_shared<InGamePlayCutSceneActionJobSystem>(
      parts->runtimeState, parts->actionWorld, [assetLoader](InGameCutSceneKind kind, plat::CancellationToken token) {
        return LoadCutSceneAsync(assetLoader, kind, std::move(token));
      });
  std::weak_ptr<InGamePlayCutSceneActionJobSystem> weakJob = cutSceneJob;
  std::weak_ptr<InGameRuntimeState> weakState = parts->runtimeState;

  std::weak_ptr<UIInGameViewModel> weakModel = viewModel;
  // Filled by position, so the order must follow the fields of the struct. The empty braces leave
  // their fields at the default, and the fields set by name afterwards complete it.
  InGameStateControlSystem::Services phaseServices{
      parts->runtimeState,
      [weakModel] {
        auto model = weakModel.lock();
        // If the view model is gone, the phase machine is told the normal game-play mode.
        return model ? model->DisplayMode : InGameDisplayMode::GamePlay;
      },
      view, {}, parts->staminaInfoViewModel, {},
      [weakJob, weakState](InGameCutSceneKind kind, plat::CancellationToken token) {
        return PlayOpeningCutSceneAsync(weakJob, weakState, kind, std::move(token));
      }};
  // Looked up once and given to both the phase machine and the controller, so the two work with
  // the same objects.
  const auto projectSettings = FromGamePlay<ProjectSettings>();
  const auto cameraProvider = FromGamePlay<kiv::CameraProvider>();
  phaseServices.animalService = FromGamePlay<AnimalService>();
  phaseServices.animatablePageObject = parts->fishingDeckService;
  phaseServices.projectSettings = projectSettings;
  phaseServices.cameraProvider = cameraProvider;
  phaseServices.tipsDialogViewModel = FromGamePlay<UITipsDialogViewModel>();
  std::function<void()> prepareParts;
  std::function<void()> showParts;
  // Adds its steps to `phaseServices.parts` and fills the two functions, so it has to run before
  // `phaseServices` is moved into the phase machine.
  AddPageParts(phaseServices, prepareParts, showParts, *view, parts->fishingDeckService, parts->zavoStatusViewModel,
               setDisplayViewModel);
  auto stateControl = std::make_shared<InGameStateControlSystem>(std::move(phaseServices));
  // The prepare and show functions are not part of the services struct and are handed over
  // separately, before the scene is opened.
  stateControl->SetPartSteps(std::move(prepareParts), std::move(showParts));
  using Place = ProjectGameSystemWorld::Place;
  // Each system goes into a named place in the world. All of them must be in before
  // InitializeSceneAsync at the end of this function, since the controller gets the world there.
  parts->world->SetSystem(Place::ServerRequestEvent,
                          std::make_shared<InGameServerRequestEventSystem>(parts->runtimeState, viewModel));
  parts->world->SetSystem(Place::TimeEvent, std::make_shared<InGameTimeEventSystem>(parts->runtimeState,
                                                                                   parts->staminaInfoViewModel, view));
  parts->world->SetSystem(Place::StateControl, stateControl);
  parts->world->SetSystem(Place::PlayCutSceneActionJob, cutSceneJob);
  parts->world->SetSystem(Place::PlayLandActionJob, std::make_shared<InGamePlayLandActionJobSystem>());
  // From here to the hit signs the systems are those MakePageSystems made in Configure. They join
  // the world only now, although the container has been able to hand out the skill effect and hit
  // sign systems since then.
  parts->world->SetSystem(Place::PlayTackleActionJob, tackleJob);
  parts->world->SetSystem(Place::TackleMultiHitActionJob, parts->multiHitJob);
  parts->world->SetSystem(Place::PlaySkillEffectActionJob, parts->skillEffectJob);
  parts->world->SetSystem(Place::RandomEvent, parts->randomEvent);
  parts->world->SetSystem(Place::PlayRandomJob, parts->randomJob);
  parts->world->SetSystem(Place::HitSignEffectControl, parts->hitSign);
  // The per-cell fishing machines and the player's input.
  auto deckService = parts->fishingDeckService;
  // Made from the same deck service as in MakePageSystems, so the cell test used by the fishing
  // machines agrees with the one the jobs use.
  const InGameTackleJobDeck deck = InGameTackleJobDeck::From(deckService);
  InGameTackleStateControlSystem::Services tackleServices;
  tackleServices.runtimeState = parts->runtimeState;
  tackleServices.tackleActionJob = tackleJob;
  tackleServices.multiHitActionJob = parts->multiHitJob;
  tackleServices.isEnableDeckCell = deck.IsEnableDeckCell;
  tackleServices.hitSignEffectControlSystem = parts->hitSign;
  // One set of hooks is copied into both the tackle machines and the input system, so both reach
  // the same panel, pop-up and skip button.
  const InGameFishingPage fishingPage = MakeInGameFishingPage(view, viewModel, deckService);
  tackleServices.page = fishingPage;
  // Must come before the input system, which takes it as a service.
  auto tackleState = std::make_shared<InGameTackleStateControlSystem>(std::move(tackleServices));
  parts->world->SetSystem(Place::TackleStateControl, tackleState);
  InGameUserInputEventSystem::Services inputServices;
  inputServices.runtimeState = parts->runtimeState;
  inputServices.tackleStateControlSystem = tackleState;
  inputServices.cutSceneActionJobSystem = cutSceneJob;
  inputServices.fishingDeckViewModel = deckService ? deckService->_viewModel : nullptr;
  // Asks the service on each call, so the input system gets the deck the service holds at that
  // time and not the one from page start. Without a service it gets null.
  inputServices.fishingDeck = [deckService] { return deckService ? deckService->GetFishingDeck() : nullptr; };
  inputServices.pageFooterViewModel = FromGamePlay<UIPageFooterViewModel>();
  // Relies on AddPageParts having run, as that is where the panel gets its view model. Without the
  // panel the service stays unset.
  if (const auto confirmation = view->confirmationDisplay.Get(*view)) {
    inputServices.confirmationDisplayViewModel = confirmation->_viewModel;
  }
  inputServices.requestDeckDetail = MakeInGameDeckDetailRequest(viewModel);
  if (deckService) inputServices.touchGestureDispatcher = deckService->_touchGestureDispatcher;
  inputServices.page = fishingPage;
  auto input = std::make_shared<InGameUserInputEventSystem>(std::move(inputServices));
  // Taken before `input` is moved into the world at the end of this block. The view's button
  // action holds the system weakly, so the view does not keep it alive, and a press after the
  // world has let it go does nothing.
  std::weak_ptr<InGameUserInputEventSystem> weakInput = input;
  view->OnClickAllEffectSkipButtonAction = [weakInput] {
    if (const auto live = weakInput.lock()) live->OnAllEffectSkip();
  };
  parts->world->SetSystem(Place::UserInputEvent, std::move(input));

  // Put on the page's own object, which is where the end callback looks for it to terminate the
  // scene.
  auto controller = view->gameObject().AddComponent<InGameViewController>();
  // Filled by position like the phase services. The scope is passed as a weak pointer, so the
  // controller does not keep its own page's scope alive.
  controller->Construct(InGameViewController::Services{parts->runtimeState, viewModel, parts->world, parts->actionWorld,
                                                       parts->commandServer, stateControl, scope, {}, deckService,
                                                       projectSettings, cameraProvider});
  plat::Task<> open = controller->InitializeSceneAsync(std::move(beforePageName), std::move(pageName),
                                                       std::move(parameter), token);
  // The page's start task ends only when the scene has been opened, and the token passed in above
  // reaches that opening too.
  co_await open;
}

/// The page's job and sign systems, made with the scope so that the action kinds can take
/// them from it; the in-game input and the per-cell tackle machines are made elsewhere.
void MakePageSystems(InGameParts& parts, const std::shared_ptr<InGameRandom>& random) {
  // Runs inside Configure, before any settings are loaded, so a constructor called here gets a
  // runtime state that StartGameAsync has not yet completed. Needs `runtimeState`, `actionWorld`
  // and `fishingDeckService` to be set in `parts` already.
  auto assetLoader = FromGamePlay<AssetLoader>();
  auto deckService = parts.fishingDeckService;
  const InGameTackleJobDeck deck = InGameTackleJobDeck::From(deckService);
  // The lambda gives the job a way to load an action by kind, so the job needs no knowledge of the
  // asset loader. A null loader is captured as it is and makes every load return null.
  parts.tackleJob = std::make_shared<InGamePlayTackleActionJobSystem>(
      parts.runtimeState, parts.actionWorld,
      [assetLoader](InGameTackleActionKind kind, plat::CancellationToken token) {
        return LoadTackleActionAsync(assetLoader, kind, std::move(token));
      },
      deck);
  parts.multiHitJob = std::make_shared<InGameTackleMultiHitActionJobSystem>(
      parts.runtimeState, parts.actionWorld,
      [assetLoader](InGameTackleMultiHitActionKind kind, plat::CancellationToken token) {
        return LoadTackleMultiHitActionAsync(assetLoader, kind, std::move(token));
      },
      deck);
  parts.skillEffectJob = std::make_shared<InGamePlaySkillEffectActionJobSystem>(
      parts.runtimeState, parts.actionWorld,
      [assetLoader](ETackleSkillEffectType type, plat::CancellationToken token) {
        return LoadSkillEffectActionAsync(assetLoader, type, std::move(token));
      },
      deckService, FromGamePlay<kiv::CameraProvider>());
  // One draw source over the page's single random object, used by both the random events and the
  // hit signs. Their draws therefore come from one sequence: an extra draw in one of them shifts
  // what the other gets next.
  auto draws = std::make_shared<InGameRandomSignDraws>(random);
  parts.randomEvent = std::make_shared<InGameRandomEventSystem>(parts.runtimeState, draws);
  parts.randomJob = std::make_shared<InGamePlayRandomJobSystem>(
      parts.runtimeState, parts.actionWorld, [assetLoader](InGameRandomActionKind kind, plat::CancellationToken token) {
        return LoadRandomActionAsync(assetLoader, kind, std::move(token));
      });
  // Last, because it takes the tackle job made above.
  parts.hitSign = std::make_shared<InGameHitSignEffectControlSystem>(parts.runtimeState, draws, deckService,
                                                                     parts.tackleJob);
}

}  // namespace

void InGameLifeTimeScope::Awake() {
  // A parent set before the object woke (the game-play scope) is kept; else the root's.
  if (!parent()) {
    if (auto root = ProjectLifeTimeScope::Current()) set_parent(root);
  }
  // Called after the parent is settled, so the base class wakes with the final parent.
  LifetimeScope::Awake();
}

// The first stage: makes what does not need the loaded settings, registers it and sets the view's
// two callbacks. It does not wait for anything; loading is left to the start callback.
void InGameLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  auto parts = std::make_shared<InGameParts>();
  parts->runtimeState = std::make_shared<InGameRuntimeState>();
  parts->staminaInfoViewModel = std::make_shared<UIInGameStaminaInfoViewModel>();
  parts->commandCache = std::make_shared<InGameCommandCache>();
  parts->commandServer = std::make_shared<InGameCommandServer>();
  parts->world = std::make_shared<ProjectGameSystemWorld>();
  // Gets the project's factory directly, so this world does not depend on the default maker that
  // RegisterAll installs.
  parts->actionWorld = std::make_shared<InGameActionWorld>(std::make_shared<ProjectActionStateSystemFactory>());
  parts->util = std::make_shared<InGameUtil>(parts->world);
  parts->commandUtil = std::make_shared<InGameCommandUtil>(parts->commandCache, parts->commandServer);
  parts->zavoStatusViewModel = std::make_shared<UIInGameZavoStatusViewModel>();
  // May be null. The page is then still configured, and the deck is left out of the container
  // below.
  parts->fishingDeckService = FromGamePlay<FishingDeckService>();
  auto random = std::make_shared<InGameRandom>();
  // Has to follow the assignments above, since the systems copy the state, the action world and
  // the deck service out of `parts`.
  MakePageSystems(*parts, random);
  runtimeState_ = parts->runtimeState;
  // The open-game command sets the page's deck up (injected from here) and its zavo status
  // (the page view model's, registered with the presentation services).
  if (parts->fishingDeckService) builder.RegisterInstance(parts->fishingDeckService);
  builder.RegisterInstance(parts->world);
  builder.RegisterInstance(parts->actionWorld);
  builder.RegisterInstance(parts->runtimeState);
  builder.RegisterInstance(parts->staminaInfoViewModel);
  builder.RegisterInstance(parts->commandCache);
  builder.RegisterInstance(parts->commandServer);
  // The same object that feeds the sign draws, so whatever resolves it from this container shares
  // their sequence.
  builder.RegisterInstance(random);
  // What the action kinds take from the page's scope.
  builder.RegisterInstance(parts->skillEffectJob);
  builder.RegisterInstance(parts->hitSign);

  auto view = gameObject().GetComponent<UIInGame>();
  // Without the page view the registrations above still stand, but the presentation services are
  // not registered and no game can be started through the callbacks.
  if (!view) return;
  RegisterInGamePresentationServices(builder, parts->world, view);
  // Fetched through the object's components to get an owning handle to this scope, which is then
  // kept weakly.
  std::weak_ptr<plat::di::LifetimeScope> scope = gameObject().GetComponent<InGameLifeTimeScope>();
  std::weak_ptr<UIInGame> weakView = view;
  // The view stores this closure, so it captures the view weakly; a strong pointer would make the
  // view own itself and never be freed. `parts` is held strongly and lives at least as long as the
  // view keeps either callback.
  view->OnInitializeGameAsync = [parts, scope, weakView](std::string before, std::string page, std::any parameter,
                                                          plat::CancellationToken token) {
    return StartGameAsync(parts, scope, weakView, std::move(before), std::move(page), std::move(parameter),
                          std::move(token));
  };
  view->OnTerminateGame = [weakView, parts] {
    auto live = weakView.lock();
    // With the view gone, nothing below runs, the two Dispose calls included.
    if (!live) return;
    // The scene ends first, while the helpers over the world and the commands are still usable;
    // then they are disposed. If the start never got as far as adding a controller, for instance
    // because the settings load was cancelled, only the helpers are disposed.
    if (auto controller = live->gameObject().GetComponent<InGameViewController>()) controller->TerminateScene();
    parts->util->Dispose();
    parts->commandUtil->Dispose();
  };
}

void InGameComponentRegistry::RegisterAll() {
  // Every in-game action world made without a parent factory gets the project's kinds.
  InGameActionStateSystemFactory::SetDefaultParentMaker(
      [] { return std::make_shared<ProjectActionStateSystemFactory>(); });
  // The string is the type name that templates use, and the function copies JSON values into a
  // view. The keys below must match those in the templates, so renaming a C++ field must not
  // change its key.
  plat::ComponentRegistry::Register<UIInGame>("UIInGame", [](UIInGame& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // Stores a path and does not look the object up; that happens later through `Get(view)`, as
    // AddPageParts does for the panels. For example, "timeText": "Top/Time" sets the path
    // "Top/Time". A key that is missing or not a string leaves the field as it was, without an
    // error.
    const auto link = [&j](const char* key, auto& field) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) field.SetPath(it->template get<std::string>());
    };
    link("timeText", ui.timeText);
    link("txtUsd", ui.txtUsd);
    link("quickAndAutoZavoObj", ui.quickAndAutoZavoObj);
    link("quickZavoObj", ui.quickZavoObj);
    link("autoZavoObj", ui.autoZavoObj);
    link("autoZavoLevelTxt", ui.autoZavoLevelTxt);
    link("zavoStatus", ui.zavoStatus);
    link("setDisplay", ui.setDisplay);
    link("confirmationDisplay", ui.confirmationDisplay);
    link("setDisplayAnimationPlayer", ui.setDisplayAnimationPlayer);
    link("confirmationDisplayAnimationPlayer", ui.confirmationDisplayAnimationPlayer);
    link("autoZavoAnimationPlayer", ui.autoZavoAnimationPlayer);
    link("zavoStatusCountUp", ui.zavoStatusCountUp);
    link("zavoStatusCountUpAnimationPlayer", ui.zavoStatusCountUpAnimationPlayer);
    link("countUpAddPointText", ui.countUpAddPointText);
    link("adFadeCloudObj", ui.adFadeCloudObj);
    link("adFadeCloudAnimationPlayer", ui.adFadeCloudAnimationPlayer);
    link("popupImgObj", ui.popupImgObj);
    link("popupImgCanvasGroup", ui.popupImgCanvasGroup);
    link("popupImgRect", ui.popupImgRect);
    link("allEffectSkipButton", ui.allEffectSkipButton);
    link("staminaTMP", ui.staminaTMP);
    link("timeTMP", ui.timeTMP);
    // The material is written out inside the view's JSON as an object, so it is parsed here
    // instead of being linked by path. Without such an object the pointer stays unset.
    if (const auto it = j.find("blackOutlineWhiteMaterial"); it != j.end() && it->is_object()) {
      auto material = std::make_shared<plat::Material>();
      plat::from_json(*it, *material);
      ui.blackOutlineWhiteMaterial = std::move(material);
    }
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
    link("deckSetTitleText", view.deckSetTitleText);
    // The title is assigned only when the JSON has an object for it. Inside it the table and the
    // key are read independently: with {"key": "set_title"} alone, the key is set and the table
    // keeps its default.
    if (const auto it = j.find("deckSetLocalizeStringEvent"); it != j.end() && it->is_object()) {
      plat::LocalizeStringEvent title;
      if (const auto table = it->find("table"); table != it->end() && table->is_string())
        title.table = plat::TableReference::ByName(table->get<std::string>());
      if (const auto key = it->find("key"); key != it->end() && key->is_string()) title.key = key->get<std::string>();
      view.deckSetLocalizeStringEvent = std::move(title);
    }
  });
  plat::ComponentRegistry::Register<UIGetZavoStatus>("UIGetZavoStatus", [](UIGetZavoStatus& view,
                                                                          const nlohmann::json& j) {
    const auto link = [&j](const char* key, auto& field) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) field.SetPath(it->template get<std::string>());
    };
    link("imgZavoIconBg", view.imgZavoIconBg);
    link("imgZavoIconMain", view.imgZavoIconMain);
    link("txtZavoCount", view.txtZavoCount);
    link("txtPointValue", view.txtPointValue);
  });
  plat::ComponentRegistry::Register<UIInGameZavoStatus>("UIInGameZavoStatus", [](UIInGameZavoStatus& view,
                                                                                const nlohmann::json& j) {
    const auto link = [&j](const char* key, auto& field) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) field.SetPath(it->template get<std::string>());
    };
    // Four separate keys for four fixed fields, so a template that names fewer leaves the others
    // without a path.
    link("zavoStatus1", view.zavoStatus1);
    link("zavoStatus2", view.zavoStatus2);
    link("zavoStatus3", view.zavoStatus3);
    link("zavoStatus4", view.zavoStatus4);
  });
  // Registered with an empty reader so that templates can name the type although it takes nothing
  // from JSON. Its view model comes from AddPageParts.
  plat::ComponentRegistry::Register<UIInGameConfirmationDisplay>(
      "UIInGameConfirmationDisplay", [](UIInGameConfirmationDisplay&, const nlohmann::json&) {});
  // Reads nothing from JSON either: Awake settles the parent and Configure makes the parts.
  plat::ComponentRegistry::Register<InGameLifeTimeScope>("InGameLifeTimeScope",
                                                         [](InGameLifeTimeScope&, const nlohmann::json&) {});
  // The result page's components are registered along with these, so one call to RegisterAll
  // covers both.
  InGameResultComponentRegistry::RegisterAll();
}

}  // namespace nerolu
