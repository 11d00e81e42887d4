/*
 * Two ways of playing meet in PlayCutSceneAsync: a direct call awaits one cut scene, and the
 * machine's play state awaits it once for each queued request. Players, request queue and a second
 * reference to the machine live in the shared runtime state, while the job itself keeps the
 * current kind. Initialization fills the player entries, subscribes to events and creates the
 * machine, which starts only at the post-init event and advances with each UpdateSystem call.
 * Without a machine the state helpers do nothing, so they can be called before initialization and
 * after termination.
 */
#include "game/ingame/job/InGamePlayCutSceneActionJobSystem.h"

#include <string>
#include <utility>

#include "framework/core/event/KivEvent.h"
#include "framework/core/log/KivLog.h"
#include "framework/logic/actionstate/KivActionState.h"
#include "game/ingame/event/InGameEvent.h"

namespace nerolu {

namespace {

using CutSceneStateConst = InGamePlayCutSceneActionJobSystemStateConst;

// Used only in log text; a kind outside the two that get players falls through to the last string.
const char* CutSceneKindName(InGameCutSceneKind kind) {
  return kind == InGameCutSceneKind::AllSkillEffect     ? "AllSkillEffect"
         : kind == InGameCutSceneKind::AllItemUseEffect ? "AllItemUseEffect"
                                                        : "another kind";
}

}  // namespace

InGamePlayCutSceneActionJobSystem::InGamePlayCutSceneActionJobSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                                                     std::shared_ptr<InGameActionWorld> actionWorld,
                                                                     ActionLoader loader)
    : inGameRuntimeState_(std::move(runtimeState)),
      inGameActionWorld_(std::move(actionWorld)),
      loader_(std::move(loader)) {}

InGamePlayCutSceneActionJobSystem::~InGamePlayCutSceneActionJobSystem() = default;

void InGamePlayCutSceneActionJobSystem::RegisterStateFunctions(
    kiv::FunctionStateTable<InGamePlayCutSceneActionJobSystem>& table) {
  table.Add("State_PlayWait", &InGamePlayCutSceneActionJobSystem::State_PlayWait);
  table.Add("State_PlayCutScene", &InGamePlayCutSceneActionJobSystem::State_PlayCutScene);
}

// None bounds the valid range, so playable kinds must be declared before it: an index of -1 or one
// equal to None gives null. The pointer refers into the runtime state's array and must not outlive
// that state.
InGameCutSceneData* InGamePlayCutSceneActionJobSystem::Entry(InGameCutSceneKind kind) const noexcept {
  const auto index = static_cast<std::int32_t>(kind);
  if (!inGameRuntimeState_ || index < 0 || index >= static_cast<std::int32_t>(InGameCutSceneKind::None)) return nullptr;
  return &inGameRuntimeState_->CutSceneDataArray[static_cast<std::size_t>(index)];
}

// The entry's pointer is cast down to this job's player type, so null covers an invalid kind, an
// entry never filled and a player of another type alike.
std::shared_ptr<InGamePlayCutSceneActionJobSystem::CutScenePlayer> InGamePlayCutSceneActionJobSystem::Player(
    InGameCutSceneKind kind) const {
  const InGameCutSceneData* entry = Entry(kind);
  return entry ? std::dynamic_pointer_cast<CutScenePlayer>(entry->CutScenePlayer) : nullptr;
}

plat::Task<> InGamePlayCutSceneActionJobSystem::InitializeSystemAsync(plat::CancellationToken token) {
  const auto self = std::static_pointer_cast<InGamePlayCutSceneActionJobSystem>(kiv::IDisposeObject::shared_from_this());
  // The kinds are loaded one after the other, and a missing asset skips only its own kind.
  for (const InGameCutSceneKind kind : {InGameCutSceneKind::AllSkillEffect, InGameCutSceneKind::AllItemUseEffect}) {
    std::shared_ptr<kiv::ActionStateSettings> settings;
    if (loader_) settings = co_await loader_(kind, token);
    if (!settings) {
      kiv::KivLog::WarningLog([kind] {
        return std::string("cut scene ") + CutSceneKindName(kind) + " has no action asset; it completes unplayed";
      });
      continue;
    }
    // The template arguments must stay those of CutScenePlayer; otherwise the cast in Player would
    // give null and the scene would complete unplayed.
    auto player = co_await kiv::KivActionState::CreateActionStatePlayerAsync<InGamePlayCutSceneActionJobSystem,
                                                                             InGameCutSceneParameter>(
        settings, kiv::KivActionState::GenUniq<InGamePlayCutSceneActionJobSystem>(kind), settings->FilePath, self,
        inGameActionWorld_, InGameActionWorld::GlobalVariables(), false, token);
    if (InGameCutSceneData* entry = Entry(kind)) entry->CutScenePlayer = std::move(player);
  }
  // Subscribing comes after the loop, so the players are already stored when this job begins to
  // receive events.
  SetEventEnable();
  InitState(token);
}

void InGamePlayCutSceneActionJobSystem::OnPostInitGameEvent(const kiv::EventParameter& /*ep*/) { StartState(); }

void InGamePlayCutSceneActionJobSystem::UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) {
  UpdateState(deltaTime);
}

// The machine is stopped before it is disposed. Afterwards PlayCutScene takes its branch without a
// machine and completes the caller at once.
void InGamePlayCutSceneActionJobSystem::TerminateSystem() {
  InGameSystemBase::TerminateSystem();
  StopState();
  DisposeState();
}

plat::Task<> InGamePlayCutSceneActionJobSystem::PlayCutSceneAsync(InGameCutSceneKind kind,
                                                                  InGameCutSceneParameter parameter,
                                                                  std::function<void()> onComplete,
                                                                  plat::CancellationToken cancelToken) {
  currentPlayCutSceneKind_ = kind;
  const std::shared_ptr<CutScenePlayer> player = Player(kind);
  if (!player) {
    kiv::KivLog::WarningLog(
        [kind] { return std::string("cut scene ") + CutSceneKindName(kind) + " cannot play; it completes unplayed"; });
    // Cleared before the callback, so a callback that asks for the current kind sees None, and one
    // that starts another scene does not have its kind overwritten here.
    currentPlayCutSceneKind_ = InGameCutSceneKind::None;
    if (onComplete) onComplete();
    co_return;
  }
  // The callback is handed over to the player here, while the branch above calls it directly; it
  // must not be called again after the wait. The local shared pointer keeps the player alive
  // across the suspension.
  player->Play(std::move(parameter), std::move(onComplete), false);
  co_await player->WaitCompleteAsync(std::move(cancelToken));
  currentPlayCutSceneKind_ = InGameCutSceneKind::None;
}

void InGamePlayCutSceneActionJobSystem::PlayCutScene(InGameCutSceneKind kind, InGameCutSceneParameter parameter,
                                                     std::function<void()> onComplete) {
  if (!machine_) {
    kiv::KivLog::WarningLog([kind] {
      return std::string("cut scene ") + CutSceneKindName(kind) + " queued without the cut-scene machine; it completes unplayed";
    });
    if (onComplete) onComplete();
    return;
  }
  currentPlayCutSceneKind_ = kind;
  if (inGameRuntimeState_) {
    // Queued before the state change, so the play state finds the request however soon it runs.
    inGameRuntimeState_->CutScenePlayRequestQueue.push_back({kind, std::move(parameter), std::move(onComplete)});
  }
  ChangeState(CutSceneStateConst::PlayCutScene);
}

void InGamePlayCutSceneActionJobSystem::CancelCurrentPlayCutScene(InGameCutSceneKind kind) {
  // A cancel that arrives after the scene has completed finds None and leaves the player alone.
  if (currentPlayCutSceneKind_ == InGameCutSceneKind::None) return;
  if (const auto player = Player(kind)) player->FinishCancel();
  currentPlayCutSceneKind_ = InGameCutSceneKind::None;
}

plat::Task<> InGamePlayCutSceneActionJobSystem::ReloadAction(InGameCutSceneKind kind,
                                                             plat::CancellationToken cancelToken) {
  const std::shared_ptr<CutScenePlayer> player = Player(kind);
  if (!player) co_return;
  co_await player->ReloadAsync(std::move(cancelToken));
}

// --- the machine ---------------------------------------------------------------------------------

void InGamePlayCutSceneActionJobSystem::InitState(plat::CancellationToken cancelToken) {
  // The conditional yields a temporary, not a reference into the runtime state; binding it to a
  // const reference keeps it alive to the end of the function.
  const auto& settings = inGameRuntimeState_ ? inGameRuntimeState_->InGameSettings : nullptr;
  if (!settings || !settings->inGameCutSceneStateSettings) return;
  const auto self = std::static_pointer_cast<InGamePlayCutSceneActionJobSystem>(kiv::IDisposeObject::shared_from_this());
  machine_ = Machine::Create(self, {}, nullptr, false, {}, {}, 0, true, std::move(cancelToken));
  machine_->LoadSettings(*settings->inGameCutSceneStateSettings);
  // A machine exists only when the runtime state does. This shared reference has to be dropped
  // together with machine_, as DisposeState does.
  inGameRuntimeState_->CutSceneStateMachine = machine_;
}

void InGamePlayCutSceneActionJobSystem::StartState() {
  if (machine_) machine_->Start();
}

void InGamePlayCutSceneActionJobSystem::StopState() {
  if (machine_) machine_->Stop();
}

void InGamePlayCutSceneActionJobSystem::DisposeState() {
  if (!machine_) return;
  machine_->Dispose();
  machine_.reset();
  if (inGameRuntimeState_) inGameRuntimeState_->CutSceneStateMachine.reset();
}

void InGamePlayCutSceneActionJobSystem::UpdateState(float deltaTime) {
  if (machine_) machine_->UpdateStateMachineRecursion(deltaTime);
}

void InGamePlayCutSceneActionJobSystem::ChangeState(std::int64_t state) {
  if (machine_) machine_->PushNextStateName(state, {}, true, true, Machine::ExecMode::Exec, false, false, false);
}

// Pushes an event id and leaves the target to the machine's transitions, whereas ChangeState names
// the target state itself.
void InGamePlayCutSceneActionJobSystem::ExecStateEvent(std::int64_t eventId) {
  if (machine_) machine_->PushNextState(eventId, {}, true, true, false, false, false);
}

bool InGamePlayCutSceneActionJobSystem::CheckState(std::int64_t state) const {
  return machine_ && machine_->CurrentStateId() == state;
}

// Idle state: it finishes at once, and PlayCutScene moves the machine on through ChangeState.
plat::Task<> InGamePlayCutSceneActionJobSystem::State_PlayWait(Machine& /*machine*/, std::any /*parameter*/,
                                                               plat::CancellationToken /*token*/) {
  co_return;
}

plat::Task<> InGamePlayCutSceneActionJobSystem::State_PlayCutScene(Machine& /*machine*/, std::any /*parameter*/,
                                                                   plat::CancellationToken token) {
  // Held for the pass: the machine holds its owner weakly.
  const auto self = std::static_pointer_cast<InGamePlayCutSceneActionJobSystem>(kiv::IDisposeObject::shared_from_this());
  kiv::KivEvent::Publish(InGameEvent::StartPlayCutScene, InGameEvent::EventAtt);
  while (inGameRuntimeState_ && !inGameRuntimeState_->CutScenePlayRequestQueue.empty()) {
    // The request is moved out and popped before the wait, so the queue can grow meanwhile. With A
    // and B queued and C added while A plays, the loop runs A, B, C between one start and one end
    // event.
    InGameCutSceneRequest request = std::move(inGameRuntimeState_->CutScenePlayRequestQueue.front());
    inGameRuntimeState_->CutScenePlayRequestQueue.pop_front();
    co_await PlayCutSceneAsync(request.Kind, std::move(request.Parameter), std::move(request.OnComplete), token);
  }
  // Pushed before the end event is published, so a listener that queues another scene pushes its
  // state change after this one.
  ExecStateEvent(CutSceneStateConst::PlayCutSceneEvent::End);
  kiv::KivEvent::Publish(InGameEvent::EndPlayCutScene, InGameEvent::EventAtt);
}

// Completes without calling SetEventEnable or creating a machine.
plat::Task<> InGamePlayLandActionJobSystem::InitializeSystemAsync(plat::CancellationToken /*token*/) { co_return; }

}  // namespace nerolu
