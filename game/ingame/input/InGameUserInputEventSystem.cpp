/*
 * Gathers touches, footer and dialog clicks during a game and acts on them according to an input
 * flag and the current machine state. InitializeSystemAsync wires the callbacks and makes the
 * machine; game events then move it from the skill effect phase to the game play phase and switch
 * the flag. The state functions are empty, since the handlers only ask which state is current. A
 * selected deck cell ends as a published hit event, a miss penalty or an opened cell panel.
 * TerminateSystem ends the touch subscription and releases the machine.
 */
#include "game/ingame/input/InGameUserInputEventSystem.h"

#include <utility>

#include "framework/core/event/KivEvent.h"
#include "game/app/sound/CommonSoundEvent.h"
#include "game/deck/view/FishingDeck.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/fishing/InGameTackleStateControlSystem.h"
#include "game/ingame/frame/panels/UIInGamePanels.h"
#include "game/ingame/job/InGamePlayCutSceneActionJobSystem.h"
#include "framework/page/input/KivInput.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/ui/button/TouchUtil.h"
#include "game/deck/input/FishingDeckCellTaps.h"
#include "game/deck/settings/FishingDeckSettings.h"
#include "platform/engine/Time.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/ui/render/Camera.h"

namespace nerolu {

InGameUserInputEventSystem::InGameUserInputEventSystem(Services services) : services_(std::move(services)) {}

// Covers a system destroyed without TerminateSystem; if the machine is already gone, DisposeState
// returns at once.
InGameUserInputEventSystem::~InGameUserInputEventSystem() { DisposeState(); }

void InGameUserInputEventSystem::RegisterStateFunctions(kiv::FunctionStateTable<InGameUserInputEventSystem>& table) {
  table.Add("State_WaitStart", &InGameUserInputEventSystem::State_WaitStart);
  table.Add("State_CheckAllSkillEffectInput", &InGameUserInputEventSystem::State_CheckAllSkillEffectInput);
  table.Add("State_CheckGamePlayInput", &InGameUserInputEventSystem::State_CheckGamePlayInput);
}

plat::Task<> InGameUserInputEventSystem::State_WaitStart(Machine&, std::any, plat::CancellationToken) { co_return; }
plat::Task<> InGameUserInputEventSystem::State_CheckAllSkillEffectInput(Machine&, std::any, plat::CancellationToken) {
  co_return;
}
plat::Task<> InGameUserInputEventSystem::State_CheckGamePlayInput(Machine&, std::any, plat::CancellationToken) {
  co_return;
}

plat::Task<> InGameUserInputEventSystem::InitializeSystemAsync(plat::CancellationToken /*token*/) {
  SetEventEnable();
  // The callbacks are stored in view models and the touch source, which may outlive this system.
  // They hold it weakly, so they do not keep it alive, and lock it for the length of each call.
  const std::weak_ptr<kiv::IDisposeObject> weak = kiv::IDisposeObject::weak_from_this();
  auto self = [weak] { return std::static_pointer_cast<InGameUserInputEventSystem>(weak.lock()); };
  if (services_.fishingDeckViewModel) {
    services_.fishingDeckViewModel->OnSelectDeckCellAction = [self](DeckPosition position, bool isLongTap) {
      if (auto s = self()) s->OnSelectDeckCell(position, isLongTap);
    };
    services_.fishingDeckViewModel->OnUnSelectDeckCellAction = [self](bool isOtherCellSelect, DeckPosition position) {
      if (auto s = self()) s->OnUnSelectDeckCell(isOtherCellSelect, position);
    };
  }
  if (services_.confirmationDisplayViewModel) {
    services_.confirmationDisplayViewModel->OnClickContinueAction = [self] {
      if (auto s = self()) s->OnBackHomeContinueClick();
    };
    services_.confirmationDisplayViewModel->OnClickConfirmAction = [self] {
      if (auto s = self()) s->OnBackHomeConfirmClick();
    };
  }
  if (services_.pageFooterViewModel) {
    // Switched off while this system uses the footer's back button and switched on again in
    // TerminateSystem.
    services_.pageFooterViewModel->IsAutoClearCallback = false;
    services_.pageFooterViewModel->OnBackButtonAction = [self] {
      if (auto s = self()) s->OnBackButtonClick();
    };
  }
  // Input starts closed; OnStartGameEvent opens it.
  SetEnableInput(false);
  // There is room for one handle only, so a repeated initialisation must not subscribe again and
  // lose the first.
  if (!isTouchSubscribed_) {
    auto onTouch = [self](const kiv::TouchParameter& p) {
      if (auto s = self()) s->OnTouchGesture(p);
    };
    // The subscription goes to the given dispatcher, or to KivInput when there is none.
    // TerminateSystem makes the same choice to end it, so the dispatcher must not be exchanged in
    // between.
    touchHandle_ = services_.touchGestureDispatcher
                       ? services_.touchGestureDispatcher->Subscribe(std::move(onTouch), this, false, 0)
                       : kiv::KivInput::SubscribeTouchGesture(std::move(onTouch), this, false, 0);
    isTouchSubscribed_ = true;
  }
  const auto& settings = services_.runtimeState ? services_.runtimeState->InGameSettings : nullptr;
  // Without these settings no machine is made, CheckState is then false for every id, and cell
  // selections, the back button and the effect skip are refused.
  if (settings && settings->inGameUserInputStateSettings) {
    const auto owner = std::static_pointer_cast<InGameUserInputEventSystem>(kiv::IDisposeObject::shared_from_this());
    machine_ = Machine::Create(owner, {}, nullptr, false, {}, {}, 0, false, services_.runtimeState->PageCancelToken);
    machine_->LoadSettings(*settings->inGameUserInputStateSettings);
    // The runtime state shares ownership of the machine, so DisposeState has to reset both
    // pointers.
    services_.runtimeState->UserInputStateMachine = machine_;
  }
  co_return;
}

void InGameUserInputEventSystem::StopState() {
  if (machine_) machine_->Stop();
}

void InGameUserInputEventSystem::DisposeState() {
  if (!machine_) return;
  machine_->Dispose();
  machine_.reset();
  if (services_.runtimeState) services_.runtimeState->UserInputStateMachine.reset();
}

void InGameUserInputEventSystem::TerminateSystem() {
  InGameSystemBase::TerminateSystem();
  if (isTouchSubscribed_) {
    if (services_.touchGestureDispatcher) {
      services_.touchGestureDispatcher->UnSubscribe(touchHandle_);
    } else {
      kiv::KivInput::UnSubscribe(touchHandle_);
    }
    isTouchSubscribed_ = false;
  }
  if (services_.pageFooterViewModel) services_.pageFooterViewModel->IsAutoClearCallback = true;
  // Stopping has to come first, as DisposeState clears the pointer StopState needs.
  StopState();
  DisposeState();
}

void InGameUserInputEventSystem::UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) {
  if (machine_) machine_->UpdateStateMachineRecursion(deltaTime);
}

bool InGameUserInputEventSystem::CheckState(std::int64_t stateId) const {
  return machine_ && machine_->CurrentStateId() == stateId;
}

void InGameUserInputEventSystem::ChangeState(std::int64_t stateId) {
  if (!machine_) return;
  // A local reference keeps the machine alive through the push, even if something run by the
  // change ends in DisposeState and clears machine_.
  const std::shared_ptr<Machine> keep = machine_;
  keep->PushNextStateName(stateId, {}, true, true, Machine::ExecMode::Exec, false, false, false);
}

void InGameUserInputEventSystem::SetEnableInput(bool isEnable) {
  // Stored before the deck is looked up, so the handlers obey the flag even when no deck is there
  // to be switched.
  isEnableInput_ = isEnable;
  if (!services_.fishingDeck) return;
  if (const std::shared_ptr<FishingDeck> deck = services_.fishingDeck()) {
    deck->SetEnableToucheCell(isEnable);
    deck->SetEnableToucheGesture(isEnable);
    deck->SetEnableToucheGestureFlickSwipe(false);  // the deck never moves during a game
  }
}

// --- phases ---------------------------------------------------------------------------------------

void InGameUserInputEventSystem::OnPreAllSkillEffectEvent(const kiv::EventParameter& /*ep*/) {
  // Started only if it is not running. OnStartGameEvent makes the same test, so a game without
  // this phase still gets a running machine.
  if (machine_ && !machine_->IsStart()) machine_->Start();
  if (services_.page.setSkipButtonActive) services_.page.setSkipButtonActive(true);
  ChangeState(StateConst::CheckAllSkillEffectInput);
}

void InGameUserInputEventSystem::OnPostAllSkillEffectEvent(const kiv::EventParameter& /*ep*/) {
  services_.page.OpenFooter(Tasks());
  if (services_.page.setSkipButtonActive) services_.page.setSkipButtonActive(false);
  // Only the machine moves on here; the input flag keeps its value, and cell taps need both.
  ChangeState(StateConst::CheckGamePlayInput);
}

void InGameUserInputEventSystem::OnStartGameEvent(const kiv::EventParameter& /*ep*/) {
  if (machine_ && !machine_->IsStart()) machine_->Start();
  SetEnableInput(true);
  ChangeState(StateConst::CheckGamePlayInput);
}

// A cut scene closes the flag alone and leaves the machine in its state, so play resumes in the
// same phase when the flag opens again.
void InGameUserInputEventSystem::OnStartPlayCutScene(const kiv::EventParameter& /*ep*/) { SetEnableInput(false); }
void InGameUserInputEventSystem::OnEndPlayCutScene(const kiv::EventParameter& /*ep*/) { SetEnableInput(true); }

void InGameUserInputEventSystem::OnTimeUpEvent(const kiv::EventParameter& /*ep*/) {
  StopState();
  FinishSystem();
  SetEnableInput(false);
}

// --- input ----------------------------------------------------------------------------------------

bool InGameUserInputEventSystem::AcceptsGamePlayInput() const {
  // The flag closes input during cut scenes and after time is up, while the state test closes it
  // during the skill effect phase. Either alone would let taps through at the wrong time.
  return isEnableInput_ && !IsDisposed() && CheckState(StateConst::CheckGamePlayInput);
}

void InGameUserInputEventSystem::OnAllEffectSkip() {
  if (IsDisposed() || !CheckState(StateConst::CheckAllSkillEffectInput) || !services_.runtimeState) return;
  // Recorded before the job is looked at, so the skip is remembered even when no cut scene is
  // there to cancel.
  services_.runtimeState->IsAllEffectSkipped = true;
  const auto& job = services_.cutSceneActionJobSystem;
  if (!job) return;
  const InGameCutSceneKind kind = job->GetCurrentPlayCutSceneKind();
  // Only these two kinds are cancelled by a skip; any other cut scene plays on.
  if (kind == InGameCutSceneKind::AllSkillEffect || kind == InGameCutSceneKind::AllItemUseEffect) {
    job->CancelCurrentPlayCutScene(kind);
  }
}

void InGameUserInputEventSystem::OnSelectDeckCell(DeckPosition position, bool isLongTap) {
  if (!AcceptsGamePlayInput() || !services_.runtimeState) return;
  InGameRuntimeState& state = *services_.runtimeState;
  const bool hasBite = state.IsDeckHitFinish(position);
  if (!isLongTap) {
    // When a cell has both a finished hit and a finished multi hit, the plain hit wins, as the
    // event published below shows.
    if (hasBite || state.IsDeckMultiHitFinish(position)) {
      Tasks().Adopt(CommonSoundEvent::PlayAsync(CommonSoundEventEnum::TapHitSE, Tasks().Token()));
      kiv::KivEvent::Publish(
          InGameEventParameter(hasBite ? InGameEvent::TapHitZavoDeck : InGameEvent::TapMultiHitZavoDeck, position));
      return;
    }
    // A short tap on a cell with nothing to catch counts as a miss and goes to the tackle state
    // control.
    if (services_.tackleStateControlSystem) services_.tackleStateControlSystem->TryStartMissTapPenalty(position);
    return;
  }
  const InGameTackleStateData* cell = state.TackleStateData(position);
  // The long tap opens details only for a cell that has tackle data, plays no fishing action and
  // has no bite.
  if (cell == nullptr || cell->IsPlayingFishingAction || hasBite) return;
  if (services_.requestDeckDetail) services_.requestDeckDetail(position);
  state.CurrentSelectedDeckPosition = position;
  const bool shown = services_.page.isCellPanelShown && services_.page.isCellPanelShown();
  // With the panel already open only the detail request and the selected position change; the
  // panel is not opened again and the footer exit is not replayed.
  if (!shown) {
    if (services_.page.openCellPanel) services_.page.openCellPanel(position);
    services_.page.PlayFooterExit(Tasks());
  }
}

void InGameUserInputEventSystem::OnTouchGesture(const kiv::TouchParameter& touchParameter) {
  // With input closed the deck is null, yet the gesture is still passed on below, so deckCellTaps_
  // hears of each touch. The camera is looked up only when there is a deck.
  const std::shared_ptr<FishingDeck> deck = isEnableInput_ && services_.fishingDeck ? services_.fishingDeck() : nullptr;
  const std::shared_ptr<plat::Camera> camera =
      !deck ? nullptr : services_.camera ? services_.camera() : plat::Camera::main();
  FishingDeckCellTaps::Rules rules;
  const auto& deckSettings = services_.fishingDeckViewModel ? services_.fishingDeckViewModel->deckSettings : nullptr;
  // The setting is in milliseconds and the rule in seconds: 500 becomes 0.5. Dividing by 1000.0
  // keeps the fraction, which whole-number division would drop.
  rules.longTapSeconds = deckSettings ? deckSettings->longTapCheckTimeMilliSeconds / 1000.0 : 0.0;
  rules.tapDistanceRate = services_.touchGestureDispatcher ? services_.touchGestureDispatcher->TapEnableDistanceRate()
                                                           : kiv::TouchGestureDispatcher::DefaultTapEnableDistanceRate;
  // The two local shared pointers keep the deck and the camera alive while the raw pointers are in
  // use.
  deckCellTaps_.OnTouchGesture(touchParameter, deck.get(), camera.get(), rules);
}

void InGameUserInputEventSystem::OnUnSelectDeckCell(bool isOtherCellSelect, DeckPosition /*position*/) {
  if (!AcceptsGamePlayInput() || !services_.runtimeState) return;
  // Position -1 marks that no cell is selected.
  services_.runtimeState->CurrentSelectedDeckPosition = DeckPosition(-1);
  // When another cell takes over the selection, the panel stays open and the footer stays away,
  // which avoids closing and reopening them.
  if (isOtherCellSelect) return;
  if (services_.page.closeCellPanel) services_.page.closeCellPanel();
  services_.page.OpenFooter(Tasks());
}

void InGameUserInputEventSystem::OnBackButtonClick() {
  if (!AcceptsGamePlayInput()) return;
  if (services_.page.showBackHomeConfirmation) services_.page.showBackHomeConfirmation();
  services_.page.PlayFooterExit(Tasks());
}

void InGameUserInputEventSystem::OnBackHomeContinueClick() {
  // Not tied to AcceptsGamePlayInput, so the confirmation can still be closed if input was
  // switched off after it opened.
  if (services_.page.hideBackHomeConfirmation) services_.page.hideBackHomeConfirmation();
  services_.page.OpenFooter(Tasks());
}

void InGameUserInputEventSystem::OnBackHomeConfirmClick() {
  // Leaving for home is published as TimeUp, so it takes the same route as a game whose time has
  // run out.
  kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
}

}  // namespace nerolu
