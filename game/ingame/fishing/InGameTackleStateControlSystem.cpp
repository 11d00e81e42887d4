/*
 * Runs the fishing of the deck's cells with two state machines per cell: one for bite, fight and
 * result, and one for a further bite while the first is busy. Each update compares the polled hits
 * with the clock and publishes events; the event handlers change states, and the state functions
 * play actions and sounds and work the page. Catch results wait in a queue per cell and are shown
 * one at a time, stacked on FightResult. The current state ids are copied into the shared cell
 * data, so a state change has to be followed by SyncStateIds.
 */
#include "game/ingame/fishing/InGameTackleStateControlSystem.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/presentation/vibration/KivVibration.h"
#include "game/app/sound/CommonSoundEvent.h"
#include "game/deck/util/FishingDeckUtil.h"
#include "game/ingame/event/InGameEvent.h"
#include "game/ingame/frame/job/InGameTackleActionJobs.h"
#include "game/protocol/DeckRecords.h"
#include "game/ingame/hitsign/InGameHitSignEffectControlSystem.h"
#include "platform/text/Format.h"
#include "platform/time/DateTime.h"

namespace nerolu {

namespace {

using TackleConst = InGameTackleStateControlSystemStateConst;
using MultiConst = InGameTackleStateControlSystemMultiHitStateConst;
using Kind = InGameTackleActionKind;

// The pointer form of any_cast gives null for an empty or differently typed value instead of
// throwing. The caller then gets a default parameter, which without a CatchZavoParameter counts as
// a tapped result and leaves the hearts unchanged.
InGameTackleActionParameter TackleParameterOf(const std::any& parameter) {
  if (const auto* typed = std::any_cast<InGameTackleActionParameter>(&parameter)) return *typed;
  return {};
}

// These are the states run by PlayCatchPresentationAsync. Callers pass the id from ShownState,
// because a queued presentation lies on top of FightResult and CurrentStateId would not show it.
bool IsPresentation(std::int64_t stateId) {
  return stateId == TackleConst::Win || stateId == TackleConst::Lose || stateId == TackleConst::Break ||
         stateId == TackleConst::Revival;
}

// True for the parameter that OnTapMissEvent builds when a missed bite broke or revived the
// tackle. It selects the no-tap variants of the Break and Revival actions.
bool IsNoTap(const InGameTackleActionParameter& parameter) {
  return parameter.CatchZavoParameter &&
         parameter.CatchZavoParameter->DisplayMode == UIInGameGetCutSceneDisplayMode::TackleBreakNoTapMode;
}

/// The line-break rate text as a number; nullopt when it is empty or not a number.
std::optional<float> ParseLineBreakRate(const std::string& text) {
  if (text.empty()) return std::nullopt;
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12.5" gives 12.5 but "12.5%" is refused. The finite check
  // is needed because from_chars also accepts words such as "inf" and "nan".
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

/// The bookkeeping of one catch presentation that must happen however it ends (its
/// task may be cancelled or fail): its own entry of the cut-scene request queue goes, and
/// a result taken from the cell's queue stops being counted.
class CatchPresentationEnd {
 public:
  // The state is held weakly, so a presentation that outlives the game's state does not keep it
  // alive; both clean-up steps then do nothing.
  CatchPresentationEnd(std::weak_ptr<InGameRuntimeState> state, DeckPosition position, bool isQueued)
      : state_(std::move(state)), position_(position), isQueued_(isQueued) {}
  // Not copyable, because each copy would remove a queue entry and lower the count again in its
  // destructor.
  CatchPresentationEnd(const CatchPresentationEnd&) = delete;
  CatchPresentationEnd& operator=(const CatchPresentationEnd&) = delete;
  // Runs on normal return, cancellation and exceptions alike. Steps already done by hand are
  // skipped through their flags, so the normal path can do them earlier, in the order it needs.
  ~CatchPresentationEnd() {
    RemoveEntry();
    Uncount();
  }
  /// Removes the entry now (later calls do nothing); true when the queue is then empty.
  bool RemoveEntry() {
    // A second call answers false even if the queue is empty, so the "now empty" answer is given
    // at most once and must be kept by the caller.
    if (removed_) return false;
    removed_ = true;
    const std::shared_ptr<InGameRuntimeState> state = state_.lock();
    if (!state) return false;
    auto& queue = state->TackleCutSceneRequestQueue;
    // The queue is shared by all cells, so the entry is found by position and not taken from the
    // front: another cell's presentation may have begun earlier and still be running.
    const auto own = std::find_if(queue.begin(), queue.end(), [this](const auto& entry) { return entry.first == position_; });
    if (own != queue.end()) queue.erase(own);
    return queue.empty();
  }
  /// Lowers the cell's count once for a result taken from its queue; never below 0.
  void Uncount() {
    if (uncounted_) return;
    uncounted_ = true;
    const std::shared_ptr<InGameRuntimeState> state = state_.lock();
    InGameTackleStateData* cell = state ? state->TackleStateData(position_) : nullptr;
    // A no-tap presentation never raised the count, so it must not lower it. The test for above 0
    // matters because ExecFightResult may have set the count to 0 in the meantime.
    if (isQueued_ && cell != nullptr && cell->FightZavoCount > 0) --cell->FightZavoCount;
  }

 private:
  std::weak_ptr<InGameRuntimeState> state_;
  DeckPosition position_;
  bool isQueued_ = false;
  bool removed_ = false;
  bool uncounted_ = false;
};

}  // namespace

InGameTackleStateControlSystem::InGameTackleStateControlSystem(Services services) : services_(std::move(services)) {}

InGameTackleStateControlSystem::~InGameTackleStateControlSystem() { DisposeMachines(); }

// One table serves both kinds of machine. The State_End_ functions run as a state is left and
// receive the next state, while the OnPop function runs when a stacked state has been taken off
// FightResult.
void InGameTackleStateControlSystem::RegisterStateFunctions(kiv::FunctionStateTable<InGameTackleStateControlSystem>& table) {
  using Self = InGameTackleStateControlSystem;
  table.Add("State_WaitZavo", &Self::State_WaitZavo);
  table.Add("State_HitZavo", &Self::State_HitZavo);
  table.Add("State_End_HitZavo", &Self::State_End_HitZavo);
  table.Add("State_Fight", &Self::State_Fight);
  table.Add("State_FightResult", &Self::State_FightResult);
  table.Add("State_OnPop_FightResult", &Self::State_OnPop_FightResult);
  table.Add("State_Win", &Self::State_Win);
  table.Add("State_Lose", &Self::State_Lose);
  table.Add("State_Break", &Self::State_Break);
  table.Add("State_Revival", &Self::State_Revival);
  table.Add("State_MissTap", &Self::State_MissTap);
  table.Add("State_End_MissTap", &Self::State_End_MissTap);
  table.Add("State_Idle", &Self::State_Idle);
  table.Add("State_MultiHit", &Self::State_MultiHit);
  table.Add("State_End_MultiHit", &Self::State_End_MultiHit);
}

// --- lookups --------------------------------------------------------------------------------------

InGameTackleStateData* InGameTackleStateControlSystem::Cell(DeckPosition position) const noexcept {
  // Null without a runtime state, so callers that can run before set-up or after the end test the
  // result.
  return services_.runtimeState ? services_.runtimeState->TackleStateData(position) : nullptr;
}

// Null for a position outside the deck and also for a cell that got no machine, because it is not
// enabled or the settings are absent. Callers treat both cases as "nothing to do".
InGameTackleStateControlSystem::Machine* InGameTackleStateControlSystem::TackleMachine(DeckPosition position) const noexcept {
  if (!InGameRuntimeState::IsDeckCell(position)) return nullptr;
  return tackleMachines_[static_cast<std::size_t>(position.Index())].get();
}

InGameTackleStateControlSystem::Machine* InGameTackleStateControlSystem::MultiHitMachine(
    DeckPosition position) const noexcept {
  if (!InGameRuntimeState::IsDeckCell(position)) return nullptr;
  return multiHitMachines_[static_cast<std::size_t>(position.Index())].get();
}

// Turns the zero-based index given to the machine at creation into the one-based deck position:
// index 0 is DeckPosition(1), index 2 is DeckPosition(3). The state functions learn their cell
// this way, since one system object serves all machines.
DeckPosition InGameTackleStateControlSystem::PositionOf(const Machine& machine) noexcept {
  return DeckPosition(machine.Index + 1);
}

// Copies both machines' ids into the shared cell data, with 0 where there is no machine. The id is
// the one beneath any stacked state, so while a queued Win is shown the cell data says
// FightResult.
void InGameTackleStateControlSystem::SyncStateIds(DeckPosition position) noexcept {
  InGameTackleStateData* cell = Cell(position);
  if (cell == nullptr) return;
  const Machine* tackle = TackleMachine(position);
  const Machine* multi = MultiHitMachine(position);
  cell->TackleStateId = tackle ? tackle->CurrentStateId() : 0;
  cell->TackleMultiHitStateId = multi ? multi->CurrentStateId() : 0;
}

// Compares the state beneath the stack. During a queued Win this is true for FightResult and false
// for Win; use ShownState to ask what is on top.
bool InGameTackleStateControlSystem::CheckState(DeckPosition position, std::int64_t stateId) const {
  const Machine* machine = TackleMachine(position);
  return machine != nullptr && machine->CurrentStateId() == stateId;
}

bool InGameTackleStateControlSystem::CheckMultiHitState(DeckPosition position, std::int64_t stateId) const {
  const Machine* machine = MultiHitMachine(position);
  return machine != nullptr && machine->CurrentStateId() == stateId;
}

// Gives the topmost state, stacked ones included, or 0 without a machine.
std::int64_t InGameTackleStateControlSystem::ShownState(DeckPosition position) const {
  const Machine* machine = TackleMachine(position);
  return machine ? machine->GetCurrentStateIdWidthStack() : 0;
}

void InGameTackleStateControlSystem::ChangeState(DeckPosition position, std::int64_t stateId, std::any parameter) {
  Machine* machine = TackleMachine(position);
  if (machine == nullptr) return;
  // A state function run by the push may lead to DisposeMachines, which empties the array entry.
  // This extra reference keeps the machine alive until the call has returned.
  const std::shared_ptr<Machine> keep = tackleMachines_[static_cast<std::size_t>(position.Index())];
  machine->PushNextStateName(stateId, std::move(parameter), true, true, Machine::ExecMode::Exec, false, false, false);
  SyncStateIds(position);
}

void InGameTackleStateControlSystem::ChangeMultiHitState(DeckPosition position, std::int64_t stateId,
                                                         std::any parameter) {
  Machine* machine = MultiHitMachine(position);
  if (machine == nullptr) return;
  const std::shared_ptr<Machine> keep = multiHitMachines_[static_cast<std::size_t>(position.Index())];
  machine->PushNextStateName(stateId, std::move(parameter), true, true, Machine::ExecMode::Exec, false, false, false);
  SyncStateIds(position);
}

// --- set-up and end -------------------------------------------------------------------------------

plat::Task<> InGameTackleStateControlSystem::InitializeSystemAsync(plat::CancellationToken /*token*/) {
  // Updates stay off until OnPostInitGameEventAsync has built the machines; events are already let
  // through, because that set-up is itself started by one.
  SetUpdateDisable();
  SetEventEnable();
  if (services_.runtimeState) {
    // Marks that no vibration is running, so that OnTimeUpEvent does not try to stop a handle
    // nobody started.
    for (auto& cell : services_.runtimeState->TackleStateDataArray) cell.VibrationHandle = kiv::Handle::InvalidHandle;
  }
  co_return;
}

plat::Task<> InGameTackleStateControlSystem::OnPostInitGameEventAsync(const kiv::EventParameter& /*ep*/,
                                                                      plat::CancellationToken token) {
  const auto& state = services_.runtimeState;
  const auto settings = state ? state->InGameSettings : nullptr;
  // The machines need a shared pointer to this system as their owner, so the system must itself be
  // held by a shared_ptr when this runs.
  const auto self = std::static_pointer_cast<InGameTackleStateControlSystem>(kiv::IDisposeObject::shared_from_this());
  if (state) {
    for (std::int32_t index = 0; index < InGameRuntimeState::DeckCellCount; ++index) {
      InGameTackleStateData& cell = state->TackleStateDataArray[static_cast<std::size_t>(index)];
      // Set before the skips below, so a cell without a machine still knows its position.
      cell.DeckPosition = DeckPosition(index + 1);
      if (!settings || !settings->inGameTackleStateSettings) continue;
      // A missing callback counts as "not enabled". Such a cell keeps a null machine, and
      // UpdateSystem passes over it.
      if (!services_.isEnableDeckCell || !services_.isEnableDeckCell(cell.DeckPosition)) continue;
      // The index is what PositionOf later turns back into the cell's position, so it must match
      // the array slot.
      auto machine = Machine::Create(self, {}, nullptr, false, {}, {}, index, false, token);
      machine->LoadSettings(*settings->inGameTackleStateSettings);
      cell.TackleStateMachine = machine;
      cell.TackleActionParameter = {};
      cell.IsPlayingFishingAction = false;
      cell.FightResultDataQueue.clear();
      cell.FightZavoCount = 0;
      // The cell data got its copy of the pointer above, so this one can be moved. DisposeMachines
      // has to clear both places.
      tackleMachines_[static_cast<std::size_t>(index)] = std::move(machine);
    }
    if (settings && settings->inGameTackleMultiHitStateSettings) {
      // Unlike the loop above, this makes a machine for every deck cell, enabled or not.
      // UpdateSystem still looks for further bites just where a tackle machine exists.
      for (std::int32_t index = 0; index < InGameRuntimeState::DeckCellCount; ++index) {
        auto machine = Machine::Create(self, {}, nullptr, false, {}, {}, index, false, token);
        machine->LoadSettings(*settings->inGameTackleMultiHitStateSettings);
        state->TackleStateDataArray[static_cast<std::size_t>(index)].TackleMultiHitStateMachine = machine;
        multiHitMachines_[static_cast<std::size_t>(index)] = std::move(machine);
      }
    }
  }
  SetUpdateEnable();
  // Starting waits until both arrays are filled, so a start state that looks up either machine of
  // its cell finds it.
  for (const auto& machine : tackleMachines_) {
    if (machine) machine->Start();
  }
  for (const auto& machine : multiHitMachines_) {
    if (machine) machine->Start();
  }
  // Start does not go through ChangeState, so the first state ids are copied to the cells here.
  for (std::int32_t i = 1; i <= InGameRuntimeState::DeckCellCount; ++i) SyncStateIds(DeckPosition(i));
  co_return;
}

// Stops the machines but keeps them, so lookups still work afterwards; DisposeMachines is what
// releases them.
void InGameTackleStateControlSystem::StopMachines() {
  for (const auto& machine : tackleMachines_) {
    if (machine) machine->Stop();
  }
  for (const auto& machine : multiHitMachines_) {
    if (machine) machine->Stop();
  }
}

// Can be called repeatedly: TerminateSystem and the destructor both come here, and the second pass
// finds empty entries. The cells' pointers are reset as well, so the shared state does not go on
// naming a disposed machine.
void InGameTackleStateControlSystem::DisposeMachines() {
  for (std::size_t i = 0; i < tackleMachines_.size(); ++i) {
    // Both arrays are visited with the same index, which relies on their having the same type and
    // length.
    for (auto* machines : {&tackleMachines_, &multiHitMachines_}) {
      if (auto& machine = (*machines)[i]) {
        machine->Dispose();
        machine.reset();
      }
    }
    if (services_.runtimeState) {
      services_.runtimeState->TackleStateDataArray[i].TackleStateMachine.reset();
      services_.runtimeState->TackleStateDataArray[i].TackleMultiHitStateMachine.reset();
    }
  }
}

void InGameTackleStateControlSystem::TerminateSystem() {
  InGameSystemBase::TerminateSystem();
  StopMachines();
  DisposeMachines();
}

// Ends play on the whole deck: vibrations, tap sessions, gauges and rates go first, then the
// machines stop and the system finishes. The Break presentation publishes this event itself when
// the last tackle is gone, so a state function of one of these machines may be under way.
void InGameTackleStateControlSystem::OnTimeUpEvent(const kiv::EventParameter& /*ep*/) {
  if (services_.runtimeState) {
    for (auto& cell : services_.runtimeState->TackleStateDataArray) {
      if (cell.VibrationHandle.IsValid()) kiv::KivVibration::Stop(cell.VibrationHandle);
    }
    services_.runtimeState->ClearAllTapSessionHitIds();
  }
  FishingDeckUtil::HideAllTapGauge();
  FishingDeckUtil::HideAllHitRate();
  StopMachines();
  FinishSystem();
}

// --- the frame ------------------------------------------------------------------------------------

void InGameTackleStateControlSystem::UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) {
  if (!services_.runtimeState) return;
  for (std::int32_t i = 1; i <= InGameRuntimeState::DeckCellCount; ++i) {
    const DeckPosition position(i);
    Machine* tackle = TackleMachine(position);
    if (tackle == nullptr) continue;
    // The dereference rests on the two checks before it: the runtime state exists, and a cell with
    // a machine is a deck cell.
    InGameTackleStateData& cell = *Cell(position);
    if (cell.IsAutoFishingTimerActive) cell.AutoFishingTimer += deltaTime;
    // Read once, so at most one branch runs for a cell in each pass, even if a handler changes the
    // state at once. A fresh bite gets its expiry check no earlier than the next pass.
    const std::int64_t current = tackle->CurrentStateId();
    if (current == TackleConst::WaitZavo) {
      CheckHitZavo(position);
    } else if (current == TackleConst::HitZavo) {
      CheckTapHitZavo(position);
    } else if (current == TackleConst::MissTap) {
      // During the penalty a bite is not announced but used up, so it cannot start a fight.
      CheckHitZavoDuringMissTap(position);
    } else if (!CheckMultiHitState(position, MultiConst::MultiHit)) {
      CheckMultiHitZavo(position);
    }
    // Outside the chain, because a multi hit runs beside the tackle's own state and its tap time
    // must be watched in the same pass.
    if (CheckMultiHitState(position, MultiConst::MultiHit)) CheckTapMultiHitZavo(position);
  }
  for (std::size_t i = 0; i < tackleMachines_.size(); ++i) {
    // The copied pointer keeps the machine alive during its update, in which a state function may
    // cause the array entry to be reset.
    if (const std::shared_ptr<Machine> machine = tackleMachines_[i]) machine->UpdateStateMachine(deltaTime);
  }
  for (std::size_t i = 0; i < multiHitMachines_.size(); ++i) {
    if (const std::shared_ptr<Machine> machine = multiHitMachines_[i]) machine->UpdateStateMachine(deltaTime);
  }
  // The machines can also change state inside their own update, without ChangeState, so the ids of
  // all cells are copied once more at the end.
  for (std::int32_t i = 1; i <= InGameRuntimeState::DeckCellCount; ++i) SyncStateIds(DeckPosition(i));
}

// Runs the same checks as a frame as soon as a poll result is in, so a new bite need not wait for
// the next frame. The time step of 0 leaves the auto-fishing timers where they are.
void InGameTackleStateControlSystem::OnPollGameEvent(const kiv::EventParameter& /*ep*/) {
  if (IsDisposed()) return;
  UpdateSystem(0.0f, services_.runtimeState ? services_.runtimeState->PageCancelToken : plat::CancellationToken{});
}

// Looks for a polled bite whose hit time has come while the tackle waits. The id is copied and the
// entry marked as handled before publishing, so that the next pass does not announce the same bite
// again.
void InGameTackleStateControlSystem::CheckHitZavo(DeckPosition position) {
  InGameLatestPollingResult& hits = services_.runtimeState->LatestPollingResult;
  const std::int32_t index = hits.GetHitFinishPositionIndex(position, plat::DateTime::UtcNow());
  if (index < 0) return;
  std::string hitId(hits.GetHitIdForZavoDataArrayIndex(index));
  hits.SetDisableHitFinish(index);
  kiv::KivEvent::Publish(InGameEventParameter(InGameEvent::HitZavo, position, std::move(hitId)));
}

// Watches a bite that waits for its tap. Auto fishing goes first and may publish the tap in the
// player's place; otherwise a bite past its expiry is published as TapMiss, with its data so that
// OnTapMissEvent can see what happened to the tackle.
void InGameTackleStateControlSystem::CheckTapHitZavo(DeckPosition position) {
  if (TryExecAutoFishing(position, InGameEvent::TapHitZavoDeck)) return;
  InGameRuntimeState& state = *services_.runtimeState;
  // Views only: the frame copies no id until something happens.
  std::string_view hitId = state.GetTapSessionHitId(position);
  const plat::DateTime now = plat::DateTime::UtcNow();
  // Without an id stored for the tap session, the cell's current bite from the latest poll is
  // used.
  if (hitId.empty()) hitId = state.LatestPollingResult.GetHitId(position, now).HitId;
  if (hitId.empty()) return;
  if (!state.LatestPollingResult.IsExpiresTime(position, hitId, now)) return;
  InGameHitZavoData data = state.LatestPollingResult.GetZavoData(hitId);
  std::string id(hitId);
  kiv::KivEvent::Publish(InGameEventParameter(InGameEvent::TapMiss, position, std::move(id), std::move(data)));
}

// --- auto fishing ---------------------------------------------------------------------------------

float InGameTackleStateControlSystem::GetAutoFishingCheckInterval(std::int32_t level) noexcept {
  switch (level) {
    case 1:
      return 2.0f;
    case 2:
      return 1.5f;
    case 3:
      return 1.0f;
    case 4:
      return 0.5f;
    default:
      return 0.0f;
  }
}

void InGameTackleStateControlSystem::ResetAutoFishingTimer(DeckPosition position) {
  if (InGameTackleStateData* cell = Cell(position)) {
    cell->IsAutoFishingTimerActive = false;
    cell->AutoFishingTimer = 0;
  }
}

// Publishes the tap once the cell's timer reaches the interval; true tells the caller to skip its
// expiry check. At level 2 (1.5 s) with updates of 0.5 s, the first check starts the timer at 0,
// the next two see 0.5 and 1.0, and the fourth sees 1.5 and taps.
bool InGameTackleStateControlSystem::TryExecAutoFishing(DeckPosition position, std::int64_t eventId) {
  InGameTackleStateData* cell = Cell(position);
  if (cell == nullptr || !services_.runtimeState->IsAutoFishingOn) return false;
  const float timer = cell->AutoFishingTimer;
  if (!cell->IsAutoFishingTimerActive) {
    cell->IsAutoFishingTimerActive = true;
    cell->AutoFishingTimer = 0;
  }
  if (timer < GetAutoFishingCheckInterval(services_.runtimeState->AutoFishingLevel)) return false;
  // Reset before publishing, so the timer starts anew for the next bite and anything the event's
  // handlers start is not undone afterwards.
  ResetAutoFishingTimer(position);
  kiv::KivEvent::Publish(InGameEventParameter(eventId, position));
  return true;
}

bool InGameTackleStateControlSystem::IsAutoFishing(DeckPosition position) {
  return TryExecAutoFishing(position, InGameEvent::TapHitZavoDeck);
}

bool InGameTackleStateControlSystem::IsAutoFishingMultiHit(DeckPosition position) {
  return TryExecAutoFishing(position, InGameEvent::TapMultiHitZavoDeck);
}

// --- bites and taps -------------------------------------------------------------------------------

void InGameTackleStateControlSystem::ShowTapGauge(DeckPosition position, const InGameHitZavoData& hit) {
  // The time left is counted from now and not from the bite, so a bite noticed late gets a shorter
  // gauge.
  const double seconds = (hit.ExpiresTime - plat::DateTime::UtcNow()).TotalSeconds();
  // The tutorial form needs both the tap block and a grace within half a second of 10: 9.6
  // qualifies, while 9.5 does not, because the comparison is strict.
  const bool tutorial = services_.runtimeState->PreventTapWhileNotHit && std::abs(hit.OriginalGraceSeconds - 10.0) < 0.5;
  FishingDeckUtil::DisplayTapGauge(position, seconds, tutorial);
}

// Turns an announced bite into the HitZavo state. It gives up quietly when the cell has no
// machine, no id can be found, or the id has no hit data, so the state is entered only with a bite
// that can be tapped.
void InGameTackleStateControlSystem::OnHitZavoEvent(const InGameEventParameter& ep) {
  if (!services_.runtimeState || TackleMachine(ep.DeckPosition) == nullptr) return;
  InGameRuntimeState& state = *services_.runtimeState;
  std::string hitId = ep.HitId;
  if (hitId.empty()) hitId = std::string(state.LatestPollingResult.GetHitId(ep.DeckPosition, plat::DateTime::UtcNow()).HitId);
  if (hitId.empty()) return;
  const InGameHitZavoData& hit = state.LatestPollingResult.GetZavoData(hitId);
  if (hit.HitId.empty()) return;
  ShowTapGauge(ep.DeckPosition, hit);
  if (const std::optional<float> rate = ParseLineBreakRate(hit.LineBreakRate)) {
    // The text holds the chance of the line breaking, and the player sees the rest of 100: "12.5"
    // is shown as 87.5. The pattern keeps up to three decimals and drops trailing zeros.
    FishingDeckUtil::ShowSuccessRate(ep.DeckPosition, plat::Format("{0:0.###}", 100.0f - *rate));
  } else if (!hit.LineBreakRate.empty()) {
    kiv::KivLog::WarningLog([&] { return "the line-break rate \"" + hit.LineBreakRate + "\" is not a number"; });
  }
  // Stored before the state change, because State_HitZavo reads this id to choose the shadow.
  state.SetTapSessionHitId(ep.DeckPosition, hitId);
  ChangeState(ep.DeckPosition, TackleConst::HitZavo);
}

// Once a bite is tapped the player may not leave the page. The button comes back after the last
// running presentation or through OnTapMissEvent.
void InGameTackleStateControlSystem::OnTapHitZavoDeckEvent(const InGameEventParameter& /*ep*/) {
  services_.page.SetInteractiveBackButton(false);
}

// Ends the waiting for a tap. Timer, gauge and session id are cleared before the state changes, so
// nothing of this bite is left to be taken for the next one.
void InGameTackleStateControlSystem::OnTryCatchZavoEvent(const InGameEventParameter& ep) {
  if (!services_.runtimeState) return;
  ResetAutoFishingTimer(ep.DeckPosition);
  FishingDeckUtil::HideTapGauge(ep.DeckPosition);
  services_.runtimeState->ClearTapSessionHitId(ep.DeckPosition);
  ChangeState(ep.DeckPosition, TackleConst::Fight);
}

plat::Task<> InGameTackleStateControlSystem::State_WaitZavo(Machine& machine, std::any /*parameter*/,
                                                            plat::CancellationToken /*token*/) {
  const DeckPosition position = PositionOf(machine);
  if (InGameTackleStateData* cell = Cell(position)) cell->IsPlayingFishingAction = false;
  if (services_.tackleActionJob) services_.tackleActionJob->PlayAction(position, Kind::WaitZavo, {}, true, false, false);
  co_return;
}

plat::Task<> InGameTackleStateControlSystem::State_HitZavo(Machine& machine, std::any /*parameter*/,
                                                           plat::CancellationToken /*token*/) {
  const DeckPosition position = PositionOf(machine);
  InGameRuntimeState& state = *services_.runtimeState;
  const auto& sign = state.HitSignEffectStateDataArray[static_cast<std::size_t>(position.Index())];
  // A shadow already shown by the hit sign is kept. Otherwise one is drawn, with its type taken
  // from the tapped hit or, without an id, from the first hit-sign entry for this cell; if neither
  // gives a type, none is drawn.
  if (!sign.IsExistZavo) {
    const std::string& hitId = state.GetTapSessionHitId(position);
    std::optional<EZavoType> zavoType;
    if (!hitId.empty()) {
      zavoType = state.LatestPollingResult.GetZavoData(hitId).ZavoType;
    } else {
      for (const auto& entry : state.LatestPollingResult.GetHitSignEffectDataArray()) {
        if (entry.DeckPosition == position) {
          zavoType = entry.ZavoType;
          break;
        }
      }
    }
    if (zavoType) Tasks().Adopt(FishingDeckUtil::DisplayZavoShadowUnderTackleAsync(position, *zavoType, Tasks().Token()));
  }
  // Adopted by the system's tasks and not awaited, so the state is entered at once while the sound
  // plays on.
  Tasks().Adopt(CommonSoundEvent::PlayAsync(CommonSoundEventEnum::ZavoHitSE, Tasks().Token()));
  if (services_.tackleActionJob) services_.tackleActionJob->PlayAction(position, Kind::HitZavo, {}, true, false, false);
  services_.page.CloseCellPanels();
  services_.page.OpenFooter(Tasks());
  co_return;
}

// Going back to WaitZavo means the bite was missed, so the action ends as failed. Any other next
// state, and also none at all, ends it as a success.
void InGameTackleStateControlSystem::State_End_HitZavo(Machine& machine, const kiv::NextStateData* next) {
  if (!services_.tackleActionJob) return;
  const DeckPosition position = PositionOf(machine);
  if (next != nullptr && next->StateId == TackleConst::WaitZavo) {
    services_.tackleActionJob->FinishFailed(position);
  } else {
    services_.tackleActionJob->FinishSuccess(position);
  }
}

// Plays the fight and returns without waiting. The state lasts until a catch result arrives and
// FightResultQueueToState moves the cell on.
plat::Task<> InGameTackleStateControlSystem::State_Fight(Machine& machine, std::any /*parameter*/,
                                                         plat::CancellationToken /*token*/) {
  const DeckPosition position = PositionOf(machine);
  if (InGameTackleStateData* cell = Cell(position)) cell->IsPlayingFishingAction = true;
  if (services_.tackleActionJob) services_.tackleActionJob->PlayAction(position, Kind::Fight, {}, true, false, false);
  co_return;
}

// --- multi hits -----------------------------------------------------------------------------------

void InGameTackleStateControlSystem::CheckMultiHitZavo(DeckPosition position) {
  InGameLatestPollingResult& hits = services_.runtimeState->LatestPollingResult;
  const std::int32_t index = hits.GetHitFinishPositionIndex(position, plat::DateTime::UtcNow());
  if (index < 0) return;
  std::string hitId(hits.GetHitIdForZavoDataArrayIndex(index));
  hits.SetDisableHitFinish(index);
  kiv::KivEvent::Publish(InGameEventParameter(InGameEvent::MultiHitZavo, position, std::move(hitId)));
}

// Works as OnHitZavoEvent does, but changes the multi-hit machine and shows no success rate.
void InGameTackleStateControlSystem::OnMultiHitZavoEvent(const InGameEventParameter& ep) {
  if (!services_.runtimeState || MultiHitMachine(ep.DeckPosition) == nullptr) return;
  InGameRuntimeState& state = *services_.runtimeState;
  std::string hitId = ep.HitId;
  if (hitId.empty()) hitId = std::string(state.LatestPollingResult.GetHitId(ep.DeckPosition, plat::DateTime::UtcNow()).HitId);
  if (hitId.empty()) return;
  const InGameHitZavoData& hit = state.LatestPollingResult.GetZavoData(hitId);
  if (hit.HitId.empty()) return;
  ShowTapGauge(ep.DeckPosition, hit);
  state.SetTapSessionHitId(ep.DeckPosition, hitId);
  ChangeMultiHitState(ep.DeckPosition, MultiConst::MultiHit);
}

void InGameTackleStateControlSystem::CheckTapMultiHitZavo(DeckPosition position) {
  if (TryExecAutoFishing(position, InGameEvent::TapMultiHitZavoDeck)) return;
  InGameRuntimeState& state = *services_.runtimeState;
  std::string_view hitId = state.GetTapSessionHitId(position);
  const plat::DateTime now = plat::DateTime::UtcNow();
  if (hitId.empty()) hitId = state.LatestPollingResult.GetHitId(position, now).HitId;
  if (hitId.empty()) return;
  if (!state.LatestPollingResult.IsExpiresTime(position, hitId, now)) return;
  // A multi hit that runs out is ended right here without a TapMiss event. That event's handler
  // could send the tackle machine to another state, while the first catch is still in progress.
  FishingDeckUtil::HideTapGauge(position);
  state.ClearTapSessionHitId(position);
  ChangeMultiHitState(position, MultiConst::Idle);
}

void InGameTackleStateControlSystem::OnTapMultiHitZavoDeckEvent(const InGameEventParameter& /*ep*/) {
  services_.page.SetInteractiveBackButton(false);
}

// The tap has been made, so the multi-hit machine goes back to Idle and is free for another bite.
void InGameTackleStateControlSystem::OnTryMultiHitCatchZavoEvent(const InGameEventParameter& ep) {
  if (!services_.runtimeState) return;
  ResetAutoFishingTimer(ep.DeckPosition);
  FishingDeckUtil::HideTapGauge(ep.DeckPosition);
  services_.runtimeState->ClearTapSessionHitId(ep.DeckPosition);
  ChangeMultiHitState(ep.DeckPosition, MultiConst::Idle);
}

plat::Task<> InGameTackleStateControlSystem::State_Idle(Machine& /*machine*/, std::any /*parameter*/,
                                                        plat::CancellationToken /*token*/) {
  co_return;
}

plat::Task<> InGameTackleStateControlSystem::State_MultiHit(Machine& machine, std::any /*parameter*/,
                                                            plat::CancellationToken /*token*/) {
  Tasks().Adopt(CommonSoundEvent::PlayAsync(CommonSoundEventEnum::ZavoHitSE, Tasks().Token()));
  if (services_.multiHitActionJob) {
    services_.multiHitActionJob->PlayAction(PositionOf(machine), InGameTackleMultiHitActionKind::MultiHit, {}, true,
                                            false, true);
  }
  co_return;
}

// The action ends in the same way whether the bite was tapped or ran out.
void InGameTackleStateControlSystem::State_End_MultiHit(Machine& machine, const kiv::NextStateData* /*next*/) {
  if (services_.multiHitActionJob) services_.multiHitActionJob->FinishSuccess(PositionOf(machine));
}

// --- the miss-tap penalty -------------------------------------------------------------------------

bool InGameTackleStateControlSystem::TryStartMissTapPenalty(DeckPosition position) {
  if (!services_.runtimeState || services_.runtimeState->PreventTapWhileNotHit) return false;
  if (!CheckState(position, TackleConst::WaitZavo)) return false;
  ChangeState(position, TackleConst::MissTap);
  return true;
}

plat::Task<> InGameTackleStateControlSystem::State_MissTap(Machine& machine, std::any /*parameter*/,
                                                           plat::CancellationToken token) {
  const DeckPosition position = PositionOf(machine);
  // Held across the wait: the machine holds its owner weakly.
  const auto self = std::static_pointer_cast<InGameTackleStateControlSystem>(kiv::IDisposeObject::shared_from_this());
  const std::shared_ptr<Machine> keep = tackleMachines_[static_cast<std::size_t>(position.Index())];
  if (InGameTackleStateData* cell = Cell(position)) cell->IsPlayingFishingAction = true;
  ResetAutoFishingTimer(position);
  services_.page.CloseCellPanels();
  // The pop-up tells of a shadow that was scared away, so it needs a shadow on the cell. The flag
  // has to be read now, since CheckHitZavoDuringMissTap clears it in later passes.
  if (services_.runtimeState->HitSignEffectStateDataArray[static_cast<std::size_t>(position.Index())].IsExistZavo) {
    services_.page.PlayPopup();
  }
  services_.page.OpenFooter(Tasks());
  if (services_.tackleActionJob) {
    services_.tackleActionJob->PlayAction(position, Kind::MissTap, {}, true, false, true);
    plat::Task<> wait = services_.tackleActionJob->WaitPlayEndAsync(position, Kind::MissTap, token);
    co_await wait;
  }
  // After the wait the state may have been left already. Pushing the event then would move the
  // cell out of whatever state has followed.
  if (token.IsCancellationRequested() || !keep) co_return;
  // Names an event and not a target state, so the loaded settings decide where the penalty leads.
  // SyncStateIds follows because this push does not go through ChangeState.
  keep->PushNextState(TackleConst::MissTapEvent::Next, {}, true, true, false, false, false);
  SyncStateIds(position);
}

// The action is finished only on the way back to waiting; with another next state, or none, it is
// left as it is.
void InGameTackleStateControlSystem::State_End_MissTap(Machine& machine, const kiv::NextStateData* next) {
  if (services_.tackleActionJob && next != nullptr && next->StateId == TackleConst::WaitZavo) {
    services_.tackleActionJob->Finish(PositionOf(machine));
  }
}

// With the setting on and a shadow visible, the tap drives the zavo away even before its hit time.
// Otherwise the cell waits for the hit time and then drops the bite.
void InGameTackleStateControlSystem::CheckHitZavoDuringMissTap(DeckPosition position) {
  const auto& settings = services_.runtimeState->InGameSettings;
  if (settings && settings->missTapEscapesZavoShadow && TryMissTapCancelPendingHitWhileZavoShadowVisible(position)) {
    return;
  }
  ConsumeHitZavoAfterHitTimeDuringMissTap(position);
}

void InGameTackleStateControlSystem::EndHitSign(DeckPosition position) {
  ResetAutoFishingTimer(position);
  if (services_.hitSignEffectControlSystem) services_.hitSignEffectControlSystem->FinishHitSignEffectForce(position, false);
  // Cleared here even when there is no hit-sign system. If the flag stayed set, the cancelling
  // step would repeat in each pass and State_HitZavo would draw no shadow for the next bite.
  services_.runtimeState->HitSignEffectStateDataArray[static_cast<std::size_t>(position.Index())].IsExistZavo = false;
}

bool InGameTackleStateControlSystem::TryMissTapCancelPendingHitWhileZavoShadowVisible(DeckPosition position) {
  InGameRuntimeState& state = *services_.runtimeState;
  if (!state.HitSignEffectStateDataArray[static_cast<std::size_t>(position.Index())].IsExistZavo) return false;
  const std::int32_t pending =
      state.LatestPollingResult.FindPendingHitZavoIndexBeforeHitTimeForDeck(position, plat::DateTime::UtcNow());
  // There may be no pending hit, when its time has already come or it was never found. The shadow
  // is removed all the same and the pass counts as handled; the next one finds no shadow and goes
  // on to the hit-time check.
  if (pending >= 0) state.LatestPollingResult.SetExpires(pending);
  EndHitSign(position);
  return true;
}

void InGameTackleStateControlSystem::ConsumeHitZavoAfterHitTimeDuringMissTap(DeckPosition position) {
  InGameLatestPollingResult& hits = services_.runtimeState->LatestPollingResult;
  const std::int32_t index = hits.GetHitFinishPositionIndex(position, plat::DateTime::UtcNow());
  if (index < 0) return;
  // Marked as handled with no event published, so the bite is lost. Left unmarked, it would be
  // announced by CheckHitZavo as soon as the cell is back in WaitZavo.
  hits.SetDisableHitFinish(index);
  EndHitSign(position);
}

// --- catch results --------------------------------------------------------------------------------

void InGameTackleStateControlSystem::OnCatchZavoSuccessEvent(const InGameEventParameter& ep) {
  FightResultQueueToState(ep.DeckPosition, TackleConst::Win);
}
void InGameTackleStateControlSystem::OnCatchZavoFailedEvent(const InGameEventParameter& ep) {
  FightResultQueueToState(ep.DeckPosition, TackleConst::Lose);
}
void InGameTackleStateControlSystem::OnCatchZavoFailedAndBreakEvent(const InGameEventParameter& ep) {
  FightResultQueueToState(ep.DeckPosition, TackleConst::Break);
}
void InGameTackleStateControlSystem::OnCatchZavoFailedAndBreakAndRepairEvent(const InGameEventParameter& ep) {
  FightResultQueueToState(ep.DeckPosition, TackleConst::Revival);
}

// Say a Win and then a Lose arrive. The Win raises the count to 1 and is stacked on FightResult;
// the Lose raises it to 2 and waits. When the Win ends, the count falls to 1 and the pop stacks
// the Lose; after that the count is 0, the queue is empty and the cell returns to WaitZavo.
void InGameTackleStateControlSystem::FightResultQueueToState(DeckPosition position, std::int64_t stateId) {
  InGameTackleStateData* cell = Cell(position);
  if (cell == nullptr) return;
  ++cell->FightZavoCount;
  // The action parameter is copied into the entry, because the cell has just one and the next
  // catch may replace it before this result is shown.
  cell->FightResultDataQueue.push_back(FightResultData{position, stateId, cell->TackleActionParameter});
  // A presentation in progress takes the next result when it ends.
  if (IsPresentation(ShownState(position))) return;
  // The cell is already in FightResult with nothing stacked, so its state function will not run
  // again by itself and the queue is worked off directly.
  if (CheckState(position, TackleConst::FightResult)) {
    if (Machine* machine = TackleMachine(position)) ExecFightResult(*machine);
    return;
  }
  ChangeState(position, TackleConst::FightResult);
}

// Shows the next waiting result or, with none left, sends the cell back to waiting. It runs on
// entering FightResult, after each stacked presentation, and when a result arrives while
// FightResult is idle.
void InGameTackleStateControlSystem::ExecFightResult(Machine& machine) {
  const DeckPosition position = PositionOf(machine);
  InGameTackleStateData* cell = Cell(position);
  if (cell == nullptr) return;
  if (cell->FightResultDataQueue.empty()) {
    // Nothing waits: whatever the count says, the cell has nothing left to show.
    cell->FightZavoCount = 0;
    ChangeState(position, TackleConst::WaitZavo);
    return;
  }
  // Taken out of the queue before the push, because the pushed state can lead back to this queue
  // and must not find the same result again.
  FightResultData next = std::move(cell->FightResultDataQueue.front());
  cell->FightResultDataQueue.pop_front();
  const std::shared_ptr<Machine> keep = tackleMachines_[static_cast<std::size_t>(position.Index())];
  machine.PushStateStack(next.ResultStateId, std::move(next.TackleActionParameter));
}

plat::Task<> InGameTackleStateControlSystem::State_FightResult(Machine& machine, std::any /*parameter*/,
                                                               plat::CancellationToken /*token*/) {
  ExecFightResult(machine);
  co_return;
}

// Reached when PlayCatchPresentationAsync pops its state. This is the step that links one result
// to the next.
void InGameTackleStateControlSystem::State_OnPop_FightResult(Machine& machine, const std::any& /*popParameter*/,
                                                             const std::string& /*poppedName*/) {
  // FightResult being left pops its stack: the waiting results stay queued for later.
  if (machine.IsCurrentStateEnd()) return;
  ExecFightResult(machine);
}

void InGameTackleStateControlSystem::ShowCellHitRate(DeckPosition position) {
  // Hidden first, so an old rate does not stay on the cell when the land has none.
  FishingDeckUtil::HideHitRate(position);
  const InGameLandData* land = services_.runtimeState->LandData(position);
  if (land == nullptr || !land->HitRate) return;
  const DeckHitRate& rate = *land->HitRate;
  FishingDeckUtil::ShowHitRate(position, rate.sRate.value_or(""), rate.mRate.value_or(""), rate.lRate.value_or(""),
                               rate.xRate.value_or(""));
}

// Shared by the four result states: registers the cut-scene request, plays the action to its end,
// then updates hearts, back button and cell before moving on. Any exit after the request is queued
// leaves the queue and the count in order through CatchPresentationEnd.
plat::Task<> InGameTackleStateControlSystem::PlayCatchPresentationAsync(Machine& machine, std::int64_t stateId,
                                                                        std::any parameter,
                                                                        plat::CancellationToken token) {
  const DeckPosition position = PositionOf(machine);
  // Held across the wait: the machine holds its owner weakly.
  const auto self = std::static_pointer_cast<InGameTackleStateControlSystem>(kiv::IDisposeObject::shared_from_this());
  const std::shared_ptr<Machine> keep = tackleMachines_[static_cast<std::size_t>(position.Index())];
  const std::shared_ptr<InGameRuntimeState> state = services_.runtimeState;
  InGameTackleStateData* cell = Cell(position);
  if (!keep || cell == nullptr) co_return;
  // A result taken from the queue is stacked on FightResult; a no-tap Break or Revival
  // replaces the current state and was never counted.
  const bool isQueued = keep->CurrentStateId() == TackleConst::FightResult;
  InGameTackleActionParameter action = TackleParameterOf(parameter);
  const bool noTap = IsNoTap(action);
  cell->IsPlayingFishingAction = true;
  // The request is queued before the action is played, so it can be found there from the start,
  // and the guard on the next line is built at once to make sure it goes again.
  state->TackleCutSceneRequestQueue.emplace_back(position, action);
  CatchPresentationEnd end(state, position, isQueued);

  // Win is the default; only Break and Revival have a no-tap variant, so a Win or Lose ignores
  // that mode.
  Kind kind = Kind::Win;
  if (stateId == TackleConst::Lose) kind = Kind::Lose;
  if (stateId == TackleConst::Break) kind = noTap ? Kind::BreakNoTap : Kind::Break;
  if (stateId == TackleConst::Revival) kind = noTap ? Kind::RevivalNoTap : Kind::Revival;
  if (kind == Kind::Win && action.CatchZavoParameter && action.CatchZavoParameter->IsTackleRevived) {
    services_.page.PlayRevivalEffect(position);
  }
  if (services_.tackleActionJob) {
    // Forced: a result right after one of the same kind (a multi hit's second catch) still
    // plays its own presentation instead of finding that kind current and ending at once.
    services_.tackleActionJob->PlayAction(position, kind, action, true, true, true);
    plat::Task<> wait = services_.tackleActionJob->WaitPlayEndAsync(position, kind, token);
    co_await wait;
  }
  // A cancelled presentation touches neither the page nor the cell's hearts and state; the guard's
  // destructor still removes the request and lowers the count.
  if (token.IsCancellationRequested()) co_return;
  // Removed here and not by the destructor, because the back button may return only when no
  // presentation of any cell is left.
  const bool queueEmpty = end.RemoveEntry();
  // Looked up again after the wait instead of relying on the pointer from before it.
  cell = Cell(position);
  // Must come before the check for a fully broken deck, which reads the hearts of all cells, this
  // one included.
  if (action.CatchZavoParameter) cell->PreDurabilityHearts = action.CatchZavoParameter->TackleHp;

  if (stateId == TackleConst::Break) {
    services_.page.ShowCellBroken(position);
    if (queueEmpty) {
      services_.page.SetInteractiveBackButton(true);
      // Asked only when no other presentation is running. If two tackles break together, the first
      // to end finds the other's request in the queue and leaves the question to the second.
      const bool allBroken = std::all_of(state->TackleStateDataArray.begin(), state->TackleStateDataArray.end(),
                                         [](const InGameTackleStateData& c) { return c.PreDurabilityHearts == 0; });
      if (allBroken) {
        kiv::KivEvent::Publish(InGameEvent::TimeUp, InGameEvent::EventAtt);
        // Returns at once, because the event ends play for the whole deck and there is no state to
        // go on to.
        co_return;
      }
    }
  } else if (queueEmpty) {
    services_.page.SetInteractiveBackButton(true);
  }
  ShowCellHitRate(position);
  cell->IsPlayingFishingAction = false;
  // Done before the pop, which may begin the next result right away; the count must by then no
  // longer include this one.
  end.Uncount();

  if (stateId == TackleConst::Break) co_return;  // the broken tackle takes no further part
  if (isQueued) {
    // Uncovers FightResult, whose OnPop function then shows the next result or goes back to
    // waiting.
    keep->PopStateStack();
  } else {
    // A no-tap revival: back to waiting, or on to the results that arrived meanwhile.
    ChangeState(position, cell->FightResultDataQueue.empty() ? TackleConst::WaitZavo : TackleConst::FightResult);
  }
  SyncStateIds(position);
}

// The four functions below only name their state and hand on the task, so their differences all
// lie in PlayCatchPresentationAsync.
plat::Task<> InGameTackleStateControlSystem::State_Win(Machine& machine, std::any parameter,
                                                       plat::CancellationToken token) {
  return PlayCatchPresentationAsync(machine, TackleConst::Win, std::move(parameter), std::move(token));
}
plat::Task<> InGameTackleStateControlSystem::State_Lose(Machine& machine, std::any parameter,
                                                        plat::CancellationToken token) {
  return PlayCatchPresentationAsync(machine, TackleConst::Lose, std::move(parameter), std::move(token));
}
plat::Task<> InGameTackleStateControlSystem::State_Break(Machine& machine, std::any parameter,
                                                         plat::CancellationToken token) {
  return PlayCatchPresentationAsync(machine, TackleConst::Break, std::move(parameter), std::move(token));
}
plat::Task<> InGameTackleStateControlSystem::State_Revival(Machine& machine, std::any parameter,
                                                           plat::CancellationToken token) {
  return PlayCatchPresentationAsync(machine, TackleConst::Revival, std::move(parameter), std::move(token));
}

// Clears the missed bite and decides how the cell goes on: without hit data straight back to
// waiting, with a broken or revived tackle to the no-tap presentation, and otherwise to waiting
// unless a catch is still to be shown.
void InGameTackleStateControlSystem::OnTapMissEvent(const InGameEventParameter& ep) {
  InGameTackleStateData* cell = Cell(ep.DeckPosition);
  if (cell == nullptr || !services_.runtimeState) return;
  ResetAutoFishingTimer(ep.DeckPosition);
  FishingDeckUtil::HideTapGauge(ep.DeckPosition);
  services_.runtimeState->ClearTapSessionHitId(ep.DeckPosition);
  if (!ep.HitZavoData) {
    services_.page.SetInteractiveBackButton(true);
    ChangeState(ep.DeckPosition, TackleConst::WaitZavo);
    return;
  }
  const InGameHitZavoData& hit = *ep.HitZavoData;
  // With both flags set, broken wins in each choice below. With 3 hearts before, a break goes from
  // 3 to 0 and ends in Break, while a revival stays at 3 and ends in Revival.
  if (hit.IsTackleBroken || hit.IsTackleRevived) {
    InGameTackleActionParameter action;
    action.CatchZavoParameter = std::make_shared<InGameCatchZavoParameter>();
    action.CatchZavoParameter->DisplayMode = UIInGameGetCutSceneDisplayMode::TackleBreakNoTapMode;
    action.CatchZavoParameter->TackleImageUrl = cell->TackleImageUrl;
    // A revived tackle keeps its hearts; a broken one has none left.
    action.CatchZavoParameter->TackleHp = hit.IsTackleBroken ? 0.0f : cell->PreDurabilityHearts;
    action.CatchZavoParameter->TacklePreHp = cell->PreDurabilityHearts;
    action.CatchZavoParameter->IsWhale = hit.ZavoType == EZavoType::W;
    // Changes the state directly and bypasses the result queue. PlayCatchPresentationAsync
    // therefore does not find FightResult beneath it and neither lowers the count nor pops a
    // state.
    ChangeState(ep.DeckPosition, hit.IsTackleBroken ? TackleConst::Break : TackleConst::Revival, std::move(action));
    return;
  }
  // A result still counted for this cell will enable the button and move the state itself when it
  // ends; doing so here would cut its presentation short.
  if (cell->FightZavoCount > 0) return;
  services_.page.SetInteractiveBackButton(true);
  ChangeState(ep.DeckPosition, TackleConst::WaitZavo);
  ChangeMultiHitState(ep.DeckPosition, MultiConst::Idle);
}

}  // namespace nerolu
