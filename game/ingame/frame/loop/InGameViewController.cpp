/*
 * Prepares a fishing game, runs its frames and chooses the page that follows. The scene start
 * builds up the services in a fixed sequence, then gives the loop its own copy of Services and a
 * shared LoopState, so the loop uses no controller member. Failures from the loop body and from
 * the phase machine meet in that LoopState, where the first one stays, while IsGameLoopEnd in the
 * runtime state stops the frames. A normal or failed end goes through EndGame; a cancelled token
 * terminates the systems and changes no page.
 */
#include "game/ingame/frame/loop/InGameViewController.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/core/util/KivException.h"
#include "framework/core/variable/KivVariable.h"
#include "framework/core/variable/VariableService.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "framework/ui/loading/UILoadingProvider.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/pages/UIInGameResultPageParameter.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/frame/phase/InGameStateControlSystem.h"
#include "game/ingame/frame/viewmodel/UIInGameViewModel.h"
#include "game/ingame/frame/world/SystemGroupName.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Time.h"
#include "platform/native/ScreenSleep.h"

namespace nerolu {

namespace {

void SetLoadingDisplay(bool isEnable) {
  if (auto loading = kiv::KivUI::LoadingProvider()) loading->SetLoadingDisplayEnable(isEnable);
}

void FireEndPageEvent(const InGameViewController::Services& services, const std::string& event,
                std::shared_ptr<kiv::IPageParameter> parameter) {
  // An injected callback replaces the KivPage call completely, and the parameter is moved into
  // whichever of the two runs.
  if (services.changePage) {
    services.changePage(event, std::move(parameter));
    return;
  }
  kiv::KivPage::ChangePage(event, std::move(parameter), true, false, false);
}

// An exception_ptr can be read only by rethrowing it. The pointer must not be null, which EndGame
// ensures by testing loop.failure first.
std::string FailureText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown failure";
  }
}

/// A failure whose error the framework has shown already.
bool IsReportedAlready(const std::exception_ptr& failure) {
  // Only a KivException with the cancel-handler id counts as shown. Other failures, including ones
  // not derived from std::exception, give false and so reach the error display.
  try {
    std::rethrow_exception(failure);
  } catch (const kiv::KivException& e) {
    return e.ErrorId() == kiv::KivException::CancelExceptionHandler;
  } catch (...) {
    return false;
  }
}

}  // namespace

plat::Task<> InGameViewController::InitializeSceneAsync(std::string beforePageName, std::string pageName,
                                                        std::any parameter, plat::CancellationToken token) {
  // The base receives copies here, because beforePageName and parameter are moved into the view
  // model's load further down.
  plat::Task<> base = PageSceneViewControllerBase::InitializeSceneAsync(beforePageName, pageName, parameter, token);
  co_await base;
  // The scope is held weakly; if it has already ended, neither server is given one and the start
  // goes on.
  if (auto scope = services_.lifetimeScope.lock()) {
    if (services_.commandServer) services_.commandServer->SetCommandInjectLifeTimeScope(scope);
    if (services_.actionWorld) services_.actionWorld->SetSystemInjectLifeTimeScope(scope);
  }
  if (services_.viewModel) {
    plat::Task<> load = services_.viewModel->LoadAsync(std::move(beforePageName), std::move(parameter), token);
    co_await load;
  }
  if (auto footer = UIUtil::GetPageFooter()) footer->SetOpenAnimationEnable(false);
  if (services_.fishingDeckService) {
    if (const auto deck = services_.fishingDeckService->GetFishingDeck()) deck->SetEnableToucheGesture(false);
  }
  if (services_.runtimeState && services_.runtimeState->InGameSettings) {
    StoreZavoFightVariables(*services_.runtimeState->InGameSettings);
  }

  // The groups have to exist before InitializeSystemAsync calls AddSystemAll, which adds the
  // systems to them.
  if (services_.world) {
    kiv::SystemGroupBase& root = services_.world->SystemGroup();
    root.AddSystemGroup(std::make_shared<kiv::SystemGroup>(SystemGroupName::Event));
    root.AddSystemGroup(std::make_shared<kiv::SystemGroup>(SystemGroupName::Job));
    root.AddSystemGroup(std::make_shared<kiv::SystemGroup>(SystemGroupName::Control));
    // Of the three groups, only Event is switched on here.
    root.SetEnableRecursive(SystemGroupName::Event, true);
  }
  plat::Task<> systems = InitializeSystemAsync(token);
  co_await systems;
  // Set after the systems are initialised, so a start that throws earlier leaves the phone's sleep
  // setting alone.
  plat::native::ScreenSleep::set_sleepTimeout(plat::native::ScreenSleep::NeverSleep);

  // A new LoopState for each scene start makes Failure() null again until this game fails.
  loop_ = std::make_shared<LoopState>();
  if (services_.stateControlSystem) {
    std::weak_ptr<LoopState> weakLoop = loop_;
    std::weak_ptr<InGameRuntimeState> weakState = services_.runtimeState;
    // The handler does not throw into the loop: it stores the failure and raises the end flag,
    // which the loop sees at its next check. Weak pointers keep the phase machine from holding the
    // game's state alive, and a report arriving after either object is gone is dropped.
    services_.stateControlSystem->SetFailureHandler([weakLoop, weakState](std::exception_ptr failure) {
      auto loop = weakLoop.lock();
      auto state = weakState.lock();
      if (!loop || !state) return;
      if (!loop->failure) loop->failure = std::move(failure);
      state->IsGameLoopEnd = true;
    });
  }
  // Adopted last, when the groups, systems and failure handler are in place. The task scope owns
  // the loop from here until OnDestroy disposes it.
  tasks_.Adopt(RunGameLoopAsync(services_, loop_, token));
}

plat::Task<> InGameViewController::InitializeSystemAsync(plat::CancellationToken token) {
  if (services_.world) {
    services_.world->AddSystemAll();
    plat::Task<> initialize = services_.world->InitializeAsync(token);
    co_await initialize;
  }
  // Reached only if every initialisation succeeded; a throwing one leaves the display as it was.
  SetLoadingDisplay(false);
}

void InGameViewController::StoreZavoFightVariables(const InGameSettings& settings) {
  kiv::VariableService* service = kiv::KivVariable::Service();
  const auto& global = service ? service->GlobalContainer() : nullptr;
  if (!global) return;
  // A constant is never overwritten: the first game's bounds stay.
  if (!settings.zavoFightRandomTimeMinName.empty()) {
    global->Set(kiv::Kiv::H(settings.zavoFightRandomTimeMinName), settings.zavoFightRandomTimeMin, true);
  }
  if (!settings.zavoFightRandomTimeMaxName.empty()) {
    global->Set(kiv::Kiv::H(settings.zavoFightRandomTimeMaxName), settings.zavoFightRandomTimeMax, true);
  }
}

void InGameViewController::TerminateSystem(const Services& services) {
  // Undoes the switch-off made in InitializeSystemAsync, so that overlays opened from now on are
  // visible again.
  SetLoadingDisplay(true);
  if (services.world) services.world->Terminate();
  if (services.actionWorld) services.actionWorld->TerminateWorld();
}

plat::Task<> InGameViewController::RunGameLoopAsync(Services services, std::shared_ptr<LoopState> loop,
                                                    plat::CancellationToken token) {
  // The runtime state is required, unlike the other services the loop uses, which may be null. The
  // reference stays valid because the coroutine holds its own Services copy.
  InGameRuntimeState& state = *services.runtimeState;
  try {
    kiv::KivUI::OpenLoading();
    if (services.world) {
      plat::Task<> start = services.world->StartRecursiveAsync(token);
      co_await start;
    }
    state.InGameFrameCount = 0;
    while (!state.IsGameLoopEnd) {
      co_await plat::Yield(plat::PlayerLoopTiming::LateUpdate, token);
      // The flag can be raised while the loop waits for the frame, for example by the failure
      // handler. Without this second check one more frame would run on an ended game.
      if (state.IsGameLoopEnd) break;
      state.DeltaTime = plat::Time::deltaTime();
      if (services.world) services.world->UpdateRecursive(state.DeltaTime, token);
      if (services.actionWorld) {
        // Speed-up applies to the action world alone. With a time step of 0.02 the world and the
        // command server get 0.02 in quick-zavo mode too, and the action world gets 0.02 plus the
        // separate scale of 3.
        services.actionWorld->SetTimeScale(state.IsQuickZavo ? 3.0f : 1.0f);
        services.actionWorld->UpdateFrame(state.DeltaTime, token);
      }
      // The count is passed before it is raised, so the first frame is number 0 and the second
      // number 1.
      if (services.commandServer) services.commandServer->UpdateFrame(state.DeltaTime, state.InGameFrameCount, token);
      ++state.InGameFrameCount;
    }
  } catch (const plat::OperationCanceledException&) {
    // The page was left: no page change, but the systems end, so that their machines
    // let go of the game's state (they hold their owners).
    if (services.world) services.world->Terminate();
    if (services.actionWorld) services.actionWorld->TerminateWorld();
    co_return;
  } catch (...) {
    // A failure the phase machine has already stored is kept, as it came first.
    if (!loop->failure) loop->failure = std::current_exception();
  }
  EndGame(services, *loop);
}

// The systems are terminated before any page change, and a failure outranks whatever
// GameResultKind holds.
void InGameViewController::EndGame(const Services& services, const LoopState& loop) {
  TerminateSystem(services);
  if (services.viewModel && services.viewModel->CloudFadeViewModel) {
    services.viewModel->CloudFadeViewModel->IsDisplayCountDownEnable = false;
  }
  InGameRuntimeState& state = *services.runtimeState;
  if (loop.failure) {
    // The loop opened an overlay at its start, and a game that fails before the phase machine
    // closes it would otherwise leave it blocking input.
    kiv::KivUI::CloseLoading(true);
    kiv::KivLog::ErrorLog("the fishing game failed: " + FailureText(loop.failure));
    if (!IsReportedAlready(loop.failure)) {
      // If the exception from OnError escaped, the change to the home page below would never be
      // reached.
      try {
        kiv::KivEvent::OnError(GameFailureErrorCode, "InGameViewController", "", FailureText(loop.failure), false, "");
      } catch (const kiv::KivException&) {
        // OnError aborts its caller once the report is out.
      }
    }
    FireEndPageEvent(services, EventHome, nullptr);
    return;
  }
  switch (state.GameResultKind) {
    case InGameResultKind::GameResult: {
      auto parameter = std::make_shared<UIInGameResultPageParameter>();
      parameter->FinishGameApiResult = state.FinishGameApiResult;
      FireEndPageEvent(services, EventInGameResult, std::move(parameter));
      break;
    }
    case InGameResultKind::Home:
      FireEndPageEvent(services, EventHome, nullptr);
      break;
    // Any other result kind ends the game without a page change.
    default:
      break;
  }
}

// This override does not stop the loop itself; that happens through the loop's token, its end flag
// or OnDestroy.
void InGameViewController::TerminateScene() {
  PageSceneViewControllerBase::TerminateScene();
  plat::native::ScreenSleep::set_sleepTimeout(plat::native::ScreenSleep::SystemSetting);
  if (services_.fishingDeckService && services_.fishingDeckService->_viewModel) {
    services_.fishingDeckService->_viewModel->OnSelectDeckCellAction = nullptr;
  }
  InGameStateControlSystem::ApplyDefaultCameraZoom(services_.cameraProvider, services_.projectSettings);
  FishingDeckUtil::HideAllTapGauge();
  FishingDeckUtil::HideAllHitRate();
  kiv::KivEvent::OnLifeTimeInGameEnd();
}

void InGameViewController::OnDestroy() {
  // The scope goes first, so the loop is disposed before the base class is torn down.
  tasks_.Dispose();
  PageSceneViewControllerBase::OnDestroy();
}

}  // namespace nerolu
