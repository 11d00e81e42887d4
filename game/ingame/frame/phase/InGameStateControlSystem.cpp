/*
 * Drives a fishing game from loading to its end by turning outside events into phase changes and
 * running each phase's work. Event handlers move the machine by state id, while a phase that
 * completes by itself fires a named event looked up in the current state's event map. InitState
 * must come first, since every later operation goes through the machine it makes. The longer
 * phases keep their work in a separate steps function, and the state function around it sorts
 * cancellation from failure. The shared runtime state carries the settings in, and the machine,
 * the end flag and the result kind out.
 */
#include "game/ingame/frame/phase/InGameStateControlSystem.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/page/facade/KivPage.h"
#include "framework/presentation/camera/CameraProvider.h"
#include "framework/ui/facade/KivUI.h"
#include "game/app/util/ProjectConst.h"
#include "game/deck/animal/AnimalObject.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/version/VersionInfo.h"
#include "game/ingame/command/InGameUtil.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/frame/view/UIInGame.h"
#include "game/ingame/stamina/UIInGameStaminaInfo.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/async/Awaitables.h"
#include "platform/async/WhenAll.h"
#include "platform/ui/render/Camera.h"

namespace nerolu {

using PhaseConst = InGameStateControlSystemStateConst;

namespace {

void PublishPhaseEvent(std::int64_t id) { kiv::KivEvent::Publish(id, InGameEvent::EventAtt); }

}  // namespace

// Each link may be null, and the camera then keeps the size it has. Static and fed by its
// arguments alone, so it needs neither a machine nor a live system.
void InGameStateControlSystem::ApplyDefaultCameraZoom(const std::shared_ptr<kiv::CameraProvider>& cameraProvider,
                                                      const std::shared_ptr<const ProjectSettings>& settings) {
  if (!cameraProvider || !settings) return;
  const auto camera = cameraProvider->GetDefaultCamera();
  if (!camera) return;
  if (const auto engineCamera = camera->EngineCamera()) engineCamera->set_orthographicSize(settings->cameraZoomDefault);
}

InGameStateControlSystem::InGameStateControlSystem(Services services) : services_(std::move(services)) {}

// The strings are the keys the functions are found by, separate from the C++ names: renaming a
// method leaves its key as it was, and changing a key breaks whatever looks it up.
void InGameStateControlSystem::RegisterStateFunctions(kiv::FunctionStateTable<InGameStateControlSystem>& table) {
  table.Add("State_WaitStart", &InGameStateControlSystem::State_WaitStart);
  table.Add("State_InitGame", &InGameStateControlSystem::State_InitGame);
  table.Add("State_StartStateSelect", &InGameStateControlSystem::State_StartStateSelect);
  table.Add("State_AllSkillDisplay", &InGameStateControlSystem::State_AllSkillDisplay);
  table.Add("State_StartGame", &InGameStateControlSystem::State_StartGame);
  table.Add("State_PlayGame", &InGameStateControlSystem::State_PlayGame);
  table.Add("State_FinishGame", &InGameStateControlSystem::State_FinishGame);
}

// Without a provider the page counts as a new game, so the first-fishing tips and the opening cut
// scenes stay possible.
InGameDisplayMode InGameStateControlSystem::DisplayMode() const {
  return services_.displayMode ? services_.displayMode() : InGameDisplayMode::GamePlay;
}

// --- lifecycle ------------------------------------------------------------------------------

plat::Task<> InGameStateControlSystem::InitializeSystemAsync(plat::CancellationToken token) {
  SetEventEnable();
  InitState(token);
  co_return;
}

// Stops before disposing. State_FinishGame has already stopped the machine when a game ran to its
// end, so Stop has to bear a second call.
void InGameStateControlSystem::TerminateSystem() {
  StopState();
  DisposeState();
}

void InGameStateControlSystem::UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) { UpdateState(deltaTime); }

// --- events ---------------------------------------------------------------------------------

void InGameStateControlSystem::OnPreInitGameEvent(const kiv::EventParameter& /*ep*/) {
  // InitState only builds the machine; it is started here, and that has to come before the first
  // phase change.
  StartState();
  ChangeState(PhaseConst::InitGame);
}

void InGameStateControlSystem::OnPostPreStartGameEvent(const kiv::EventParameter& /*ep*/) {
  ChangeState(PhaseConst::StartGame);
}

void InGameStateControlSystem::OnFinishGameEvent(const kiv::EventParameter& /*ep*/) {
  ChangeState(PhaseConst::FinishGame);
}

void InGameStateControlSystem::OnEndLoadEvent(const kiv::EventParameter& /*ep*/) { kiv::KivUI::CloseLoading(false); }

// A resumed game (Restart) fails the first test, so it doesn't show the tips even if the flag was
// never set.
bool InGameStateControlSystem::ShouldShowFirstFishingStartTips() const {
  return DisplayMode() == InGameDisplayMode::GamePlay && VersionInfoUtil::IsTutorialEnable() &&
         !kiv::KivFlag::Is(ProjectFlagConst::DisplayFirstFishingStartTips);
}

plat::Task<> InGameStateControlSystem::OnPostInitGameEventAsync(const kiv::EventParameter& /*ep*/,
                                                                plat::CancellationToken token) {
  if (!ShouldShowFirstFishingStartTips()) co_return;
  if (services_.tipsDialogViewModel) services_.tipsDialogViewModel->DisplayMode = EUITipsDialogDisplayMode::FirstFishing;
  plat::Task<std::int64_t> tips = UIUtil::OpenTipsDialogAsync(token);
  (void)co_await tips;
  // Written only once the player has closed the tips: a cancelled page shows them again.
  plat::Task<> flag = kiv::KivFlag::SetAsync(ProjectFlagConst::DisplayFirstFishingStartTips, true);
  co_await flag;
}

// --- machine operations ---------------------------------------------------------------------

void InGameStateControlSystem::InitState(plat::CancellationToken token) {
  // If a link is missing, machine_ stays null. The operations below test for that and do nothing,
  // and CheckState answers false for every state.
  const auto& runtime = services_.runtimeState;
  if (!runtime || !runtime->InGameSettings || !runtime->InGameSettings->inGameStateSettings) return;
  // The machine takes a shared pointer to its owner, so this object must already be held by a
  // shared_ptr when it is initialised. The cast is needed because shared_from_this is the base
  // class's.
  auto self = std::static_pointer_cast<InGameStateControlSystem>(kiv::IDisposeObject::shared_from_this());
  machine_ = Machine::Create(self, {}, nullptr, false, {}, {}, 0, false, std::move(token));
  machine_->LoadSettings(*runtime->InGameSettings->inGameStateSettings);
  // Handed out only after the settings are loaded; if LoadSettings throws, the runtime state
  // doesn't receive a half-prepared machine.
  runtime->InGameStateMachine = machine_;
}

void InGameStateControlSystem::StartState() {
  if (machine_) machine_->Start();
}

void InGameStateControlSystem::StopState() {
  if (machine_) machine_->Stop();
}

void InGameStateControlSystem::DisposeState() {
  if (machine_) machine_->Dispose();
}

void InGameStateControlSystem::UpdateState(float deltaTime) {
  if (machine_) machine_->UpdateStateMachineRecursion(deltaTime);
}

bool InGameStateControlSystem::CheckState(std::int64_t state) const {
  return machine_ && machine_->CurrentStateId() == state;
}

// Goes straight to the state id without consulting the current state's event map, so callers can
// leave a phase from outside at any point, as the finish event does.
void InGameStateControlSystem::ChangeState(std::int64_t state, std::any parameter) {
  if (!machine_) return;
  machine_->PushNextStateName(state, std::move(parameter), true, true, Machine::ExecMode::Exec, false, false, false);
}

// The name is hashed to match the ids of the event map, so the same name can lead to different
// places: "next" leaves both InitGame and StartGame.
void InGameStateControlSystem::ExecStateEvent(std::string_view eventName, std::any parameter) {
  if (!machine_) return;
  machine_->PushNextState(kiv::Kiv::H(eventName), std::move(parameter), true, true, false, false, false);
}

void InGameStateControlSystem::PushState(std::int64_t state, std::any parameter) {
  if (machine_) machine_->PushStateStack(state, std::move(parameter));
}

void InGameStateControlSystem::PopState() {
  if (machine_) machine_->PopStateStack();
}

void InGameStateControlSystem::AllPopState() {
  if (machine_) machine_->AllPopStackState({});
}

void InGameStateControlSystem::SetEndState() {
  if (machine_) machine_->SetCurrentStateEnd(true);
}

// Expects a non-null failure, because rethrowing a null exception_ptr is undefined; the callers
// test it first. Without a handler the exception leaves through the state's own coroutine.
void InGameStateControlSystem::Fail(std::exception_ptr failure) {
  if (failureHandler_) {
    failureHandler_(std::move(failure));
    return;
  }
  std::rethrow_exception(failure);
}

// --- states ---------------------------------------------------------------------------------

plat::Task<> InGameStateControlSystem::State_WaitStart(Machine&, std::any, plat::CancellationToken) { co_return; }

plat::Task<> InGameStateControlSystem::State_InitGame(Machine&, std::any, plat::CancellationToken token) {
  // The failure is kept and passed on after the catch block, so the handler runs once the
  // exception handling is over. Cancellation has its own catch ahead of the general one; otherwise
  // closing the page would be reported as a failed game.
  std::exception_ptr failure;
  try {
    plat::Task<> steps = InitGameSteps(token);
    co_await steps;
  } catch (const plat::OperationCanceledException&) {
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) Fail(failure);
}

plat::Task<> InGameStateControlSystem::InitGameSteps(plat::CancellationToken token) {
  // The steps follow the page's token rather than the state's; the state's token serves only when
  // there is no runtime state.
  const plat::CancellationToken pageToken = services_.runtimeState ? services_.runtimeState->PageCancelToken : token;
  plat::Task<> initGame = kiv::KivEvent::PublishAsync(InGameEvent::InitGameAsync, pageToken, InGameEvent::EventAtt);
  co_await initGame;

  // The InitGameAsync event has been awaited by now, so parts can build on its results. They can't
  // build on each other, as they are awaited as one group with no order between them.
  std::vector<plat::Task<>> parts;
  if (auto staminaInfo = services_.staminaInfo.lock()) {
    parts.push_back(staminaInfo->InitializeAsync(services_.staminaInfoViewModel, pageToken));
  }
  for (const PartInitializer& part : services_.parts) {
    if (part) parts.push_back(part(pageToken));
  }
  plat::Task<> together = plat::WhenAll(std::move(parts));
  co_await together;

  if (services_.animalService) {
    plat::Task<> seagulls = AnimalUtil::ActiveAnimalAsync(services_.animalService, ProjectConst::AnimalSeagullGroup,
                                                          glm::vec3(0.0f, SeagullOffsetY, 0.0f), pageToken);
    co_await seagulls;
  }
  if (services_.animatablePageObject) kiv::KivPage::SetAnimatablePageObject(services_.animatablePageObject);
  ApplyDefaultCameraZoom(services_.cameraProvider, services_.projectSettings);
  if (prepareParts_) prepareParts_();

  // Comes after all preparation, so both showParts_ and the PostInitGame listeners find the event
  // system switched on.
  InGameUtil::SetEnableEventSystem(true);
  if (showParts_) showParts_();
  PublishPhaseEvent(InGameEvent::PostInitGame);
  plat::Task<> postInitGame =
      kiv::KivEvent::PublishAsync(InGameEvent::PostInitGameAsync, pageToken, InGameEvent::EventAtt);
  co_await postInitGame;
  // OnEndLoadEvent answers this by closing the loading display, so it has to precede the fade-in.
  // It also waits for PostInitGameAsync, which means slow work awaited there delays the first view
  // of the game.
  PublishPhaseEvent(InGameEvent::EndLoad);
  plat::Task<> fadeIn = kiv::KivUI::FadeInAllAsync({}, 0.0f, 1.0f, {}, pageToken);
  co_await fadeIn;
  PublishPhaseEvent(InGameEvent::PostFadeIn);
  // Must stay last: the transition runs inside this call, so the next phases begin before this
  // function returns. An exception from it still reaches State_InitGame's catch.
  ExecStateEvent(PhaseConst::InitGameEvent::Next);
}

plat::Task<> InGameStateControlSystem::State_StartStateSelect(Machine&, std::any, plat::CancellationToken) {
  const InGameDisplayMode mode = DisplayMode();
  // In other display modes no event is fired and the machine rests in this state until something
  // else moves it.
  if (mode != InGameDisplayMode::GamePlay && mode != InGameDisplayMode::Restart) co_return;
  std::exception_ptr failure;
  try {
    ExecStateEvent(PhaseConst::StartStateSelectEvent::PlayGame);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) Fail(failure);
}

plat::Task<> InGameStateControlSystem::State_AllSkillDisplay(Machine&, std::any, plat::CancellationToken token) {
  std::exception_ptr failure;
  try {
    plat::Task<> steps = AllSkillDisplaySteps(token);
    co_await steps;
  } catch (const plat::OperationCanceledException&) {
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) Fail(failure);
}

// Fires no state event of its own. The phase ends when PostPreStartGame arrives and
// OnPostPreStartGameEvent changes to StartGame.
plat::Task<> InGameStateControlSystem::AllSkillDisplaySteps(plat::CancellationToken token) {
  PublishPhaseEvent(InGameEvent::PreAllSkillEffect);
  const auto& runtime = services_.runtimeState;
  // On a restart, or without a cut-scene player, both scenes are left out but all three events are
  // still published, so listeners see the same sequence in either case.
  if (DisplayMode() == InGameDisplayMode::GamePlay && runtime && services_.playCutScene) {
    const auto& items = runtime->ItemUseEffectParameter;
    if (items && !items->ItemUseEffectDataArray.empty()) {
      plat::Task<> itemScene = services_.playCutScene(InGameCutSceneKind::AllItemUseEffect, token);
      co_await itemScene;
    }
    // Read after the item scene has ended, so a skip set while that scene plays also drops the
    // skill scene.
    if (!runtime->IsAllEffectSkipped) {
      plat::Task<> skillScene = services_.playCutScene(InGameCutSceneKind::AllSkillEffect, token);
      co_await skillScene;
    }
  }
  PublishPhaseEvent(InGameEvent::PostAllSkillEffect);
  PublishPhaseEvent(InGameEvent::PreStartGame);
}

plat::Task<> InGameStateControlSystem::State_StartGame(Machine&, std::any, plat::CancellationToken) {
  std::exception_ptr failure;
  try {
    StartGameSteps();
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) Fail(failure);
  co_return;
}

// The view is optional: if it is gone, only its set-up is left out and the game still moves on to
// the next phase.
void InGameStateControlSystem::StartGameSteps() {
  PublishPhaseEvent(InGameEvent::StartGame);
  const auto& runtime = services_.runtimeState;
  if (auto ui = services_.uiInGame.lock(); ui && runtime) {
    std::weak_ptr<InGameRuntimeState> weakRuntime = runtime;
    // Holds the runtime state weakly, so a button action left on the view neither keeps a finished
    // game's state alive nor touches a destroyed one.
    ui->OnClickAutoZavoButtonAction = [weakRuntime](bool isOn) {
      if (auto state = weakRuntime.lock()) state->SetEnableAutoFishing(isOn);
    };
    ui->SetQuickAndAutoZavoUI(runtime->IsQuickZavo, runtime->AutoFishingLevel, runtime->IsAutoFishingOn);
  }
  ExecStateEvent(PhaseConst::StartGameEvent::Next);
}

// Has no work of its own; the machine stays here until a change is asked for, normally by
// OnFinishGameEvent.
plat::Task<> InGameStateControlSystem::State_PlayGame(Machine&, std::any, plat::CancellationToken) { co_return; }

plat::Task<> InGameStateControlSystem::State_FinishGame(Machine&, std::any, plat::CancellationToken) {
  if (const auto& runtime = services_.runtimeState) {
    // The flag and result kind are set before the machine stops and the system finishes, so code
    // reacting to the finish already finds them.
    runtime->IsGameLoopEnd = true;
    runtime->GameResultKind = InGameResultKind::GameResult;
  }
  StopState();
  FinishSystem();
  co_return;
}

}  // namespace nerolu
