/*
 * Times a regular check over the deck cells and carries out what the sign rules answer for each,
 * as a state change, a shadow fade or a request to the tackle action job. The state functions do
 * the work of entering a state and keep the cell's IsExistZavo flag, which the next check reads
 * back. Per-cell entries live in the shared runtime state, while this system owns the machines
 * beside them. InitState has to make the machines before StartState or ChangeState can have an
 * effect, and TerminateSystem stops and releases them.
 */
#include "game/ingame/hitsign/InGameHitSignEffectControlSystem.h"

#include <utility>

#include "game/deck/util/FishingDeckUtil.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/time/DateTime.h"

namespace nerolu {

namespace {

using HitSignStateConst = InGameHitSignEffectControlSystemStateConst;

InGameHitSignEffectParameter SignParameter(const std::any& parameter) {
  // The pointer form of any_cast gives null for an empty or differently typed parameter instead of
  // throwing, so such a parameter becomes a default-constructed sign.
  if (const auto* typed = std::any_cast<InGameHitSignEffectParameter>(&parameter)) return *typed;
  return {};
}

}  // namespace

InGameHitSignEffectControlSystem::InGameHitSignEffectControlSystem(
    std::shared_ptr<InGameRuntimeState> runtimeState, std::shared_ptr<InGameSignDraws> randomGenerator,
    std::shared_ptr<FishingDeckService> fishingDeckService, std::shared_ptr<IInGameTackleActionRequests> tackleActionJob)
    : inGameRuntimeState_(std::move(runtimeState)),
      randomGenerator_(std::move(randomGenerator)),
      fishingDeckService_(std::move(fishingDeckService)),
      inGamePlayTackleActionJobSystem_(std::move(tackleActionJob)) {
  // The lambda captures the service rather than this object and asks for the deck on each call, so
  // a deck set later is still found. With no service or no deck the answer is false, and InitState
  // then makes no machine for the cell.
  IsEnableDeckCell = [service = fishingDeckService_](DeckPosition position) {
    const std::shared_ptr<FishingDeck> deck = service ? service->GetFishingDeck() : nullptr;
    return deck && deck->IsEnableDeckCell(position);
  };
}

void InGameHitSignEffectControlSystem::RegisterStateFunctions(
    kiv::FunctionStateTable<InGameHitSignEffectControlSystem>& table) {
  // The names registered here carry the State_ prefix, while the ids in the state constants are
  // hashed from the bare names, such as "NoSign".
  table.Add("State_StartGame", &InGameHitSignEffectControlSystem::State_StartGame);
  table.Add("State_NoSign", &InGameHitSignEffectControlSystem::State_NoSign);
  table.Add("State_ZavoShadow", &InGameHitSignEffectControlSystem::State_ZavoShadow);
  table.Add("State_ZavoPick", &InGameHitSignEffectControlSystem::State_ZavoPick);
}

InGameHitSignEffectStateData* InGameHitSignEffectControlSystem::Cell(DeckPosition position) const noexcept {
  // The range test comes before the index is used, so a position off the deck gives null instead
  // of a read outside the array. InitState pairs position 1 with slot 0, and the lookups rely on
  // Index() following the same pairing.
  if (!inGameRuntimeState_ || !InGameRuntimeState::IsDeckCell(position)) return nullptr;
  return &inGameRuntimeState_->HitSignEffectStateDataArray[static_cast<std::size_t>(position.Index())];
}

// The pointer returned does not own the machine; machines_ does. It is also null for a valid cell
// that was not enabled when InitState ran, which is how the other methods recognise cells without
// signs.
InGameHitSignEffectControlSystem::Machine* InGameHitSignEffectControlSystem::CellMachine(
    DeckPosition position) const noexcept {
  if (!InGameRuntimeState::IsDeckCell(position)) return nullptr;
  return machines_[static_cast<std::size_t>(position.Index())].get();
}

InGameTackleActionKind InGameHitSignEffectControlSystem::TackleAction(DeckPosition position) const {
  // Without a job system each cell reads as None, so callers need no null check of their own.
  return inGamePlayTackleActionJobSystem_ ? inGamePlayTackleActionJobSystem_->TackleActionStateKind(position)
                                          : InGameTackleActionKind::None;
}

// --- system operations ----------------------------------------------------------------------------

plat::Task<> InGameHitSignEffectControlSystem::InitializeSystemAsync(plat::CancellationToken /*token*/) {
  // Updates stay off while events are on, because the machines are made only when the post-init
  // event arrives.
  SetUpdateDisable();
  SetEventEnable();
  co_return;
}

plat::Task<> InGameHitSignEffectControlSystem::OnPostInitGameEventAsync(const kiv::EventParameter& /*ep*/,
                                                                        plat::CancellationToken token) {
  // The machines have to be made before StartState, which starts only those already in machines_.
  InitState(std::move(token));
  SetUpdateEnable();
  StartState();
  co_return;
}

plat::Task<> InGameHitSignEffectControlSystem::StartSystemAsync(plat::CancellationToken /*token*/) { co_return; }

void InGameHitSignEffectControlSystem::OnStartGameEvent(const kiv::EventParameter& /*ep*/) {
  SetUpdateEnable();
  const auto& settings = inGameRuntimeState_ ? inGameRuntimeState_->InGameSettings : nullptr;
  // Loading the timer with a full interval makes the first check run at once: with an interval of
  // 2.0, the first update of 0.016 brings it to 2.016, which is past the limit.
  timer_ = settings ? settings->hitSignEffectInterval : 0.0f;
  StartState();
  for (std::int32_t i = 1; i <= InGameRuntimeState::DeckCellCount; ++i) {
    const DeckPosition position(i);
    // The empty parameter is filled in by ChangeState with this cell's position, so State_NoSign
    // clears the flag of the right cell.
    if (CellMachine(position) != nullptr) ChangeState(position, HitSignStateConst::NoSign, {});
  }
}

void InGameHitSignEffectControlSystem::UpdateSystem(float deltaTime, plat::CancellationToken /*token*/) {
  CheckHitSignEffect(deltaTime);
}

void InGameHitSignEffectControlSystem::OnTimeUpEvent(const kiv::EventParameter& /*ep*/) {
  // The machines are only stopped here and stay allocated; TerminateSystem releases them later.
  StopState();
  FinishSystem();
}

void InGameHitSignEffectControlSystem::TerminateSystem() {
  InGameSystemBase::TerminateSystem();
  // Stopping comes before disposal, because DisposeState empties the slots StopState walks.
  StopState();
  DisposeState();
}

// --- the check ------------------------------------------------------------------------------------

void InGameHitSignEffectControlSystem::CheckHitSignEffect(float deltaTime) {
  const auto& settings = inGameRuntimeState_ ? inGameRuntimeState_->InGameSettings : nullptr;
  // Without settings or a generator the timer does not advance either, so no time builds up for a
  // later check.
  if (!settings || !randomGenerator_) return;
  timer_ += deltaTime;
  if (timer_ <= settings->hitSignEffectInterval) return;
  // The timer goes back to zero and any overshoot is dropped. With an interval of 1.0, a frame
  // that brings it to 3.4 causes one check, not three, and the next count starts from 0.
  timer_ = 0.0f;
  const InGameHitSignRates rates{.Interval = settings->hitSignEffectInterval,
                                 .ZavoShadowRate = settings->hitSignEffectZavoShadowRate,
                                 .ZavoShadowEndRate = settings->hitSignEffectZavoShadowEndRate,
                                 .ZavoPickRate = settings->hitSignEffectZavoPickRate,
                                 .ZavoPickEndRate = settings->hitSignEffectZavoPickEndRate};
  // The hits and the current time are read once for the whole pass, so all cells are judged
  // against the same result and the same moment.
  const std::vector<InGameHitSignEffectParameter> hits = inGameRuntimeState_->LatestPollingResult.GetHitSignEffectDataArray();
  const plat::DateTime now = plat::DateTime::UtcNow();
  for (std::int32_t i = 1; i <= InGameRuntimeState::DeckCellCount; ++i) {
    const DeckPosition position(i);
    InGameHitSignEffectStateData* entry = Cell(position);
    if (CellMachine(position) == nullptr || entry == nullptr) continue;
    InGameHitSignCell cell;
    cell.TackleAction = TackleAction(position);
    // Skipped cells never reach DecideHitSignStep and so draw nothing there. Moving these tests
    // below it would change which draws the later cells receive.
    if (!IsHitSignCheckedAction(cell.TackleAction)) continue;
    cell.State = CellState(position);
    cell.IsExistZavo = entry->IsExistZavo;
    const InGameHitSignEffectParameter* hit = nullptr;
    // The first hit naming this cell is used; further hits for the same cell are ignored in this
    // pass.
    for (const auto& candidate : hits) {
      if (candidate.DeckPosition == position) {
        hit = &candidate;
        break;
      }
    }
    // Positive before the hit and negative after it: a hit due in 5 seconds gives 5.0, one that
    // was due 2 seconds ago gives -2.0. With no hit for the cell the value stays empty.
    if (hit) cell.HitRemainSec = (hit->HitTime - now).TotalSeconds();
    switch (DecideHitSignStep(cell, rates, *randomGenerator_)) {
      case InGameHitSignStep::None:
        break;
      case InGameHitSignStep::ClearShadow:
        // The shadow goes and the state returns to NoSign while the tackle action is left alone,
        // unlike the Finish step, which ends and restarts it.
        HideShadow(position, entry->ZavoType);
        ChangeState(position, HitSignStateConst::NoSign, {});
        break;
      case InGameHitSignStep::ShowReal:
        // Both dereferences rely on the rules answering ShowReal only for a cell that was given a
        // hit.
        ShowRealHitSignEffect(position, *hit, *cell.HitRemainSec);
        break;
      case InGameHitSignStep::ShowFake:
        ShowFakeHitSignEffect(position);
        break;
      case InGameHitSignStep::ToPick:
        // The pick takes over the type stored when the sign was shown, so a fake sign keeps the
        // type that was drawn for it.
        ChangeState(position, HitSignStateConst::ZavoPick, InGameHitSignEffectParameter(position, entry->ZavoType));
        break;
      case InGameHitSignStep::Finish:
        FinishHitSignEffect(position);
        break;
    }
  }
}

void InGameHitSignEffectControlSystem::ShowRealHitSignEffect(DeckPosition position, const InGameHitSignEffectParameter& hit,
                                                             double remainTime) {
  InGameHitSignEffectStateData* entry = Cell(position);
  if (entry == nullptr) return;
  // Stored before the state changes, because later hides and default parameters read the type from
  // the entry rather than from the hit.
  entry->ZavoType = hit.ZavoType;
  // No null test is needed on the runtime state here: Cell returns an entry only when it is set.
  const auto& settings = inGameRuntimeState_->InGameSettings;
  const float interval = settings ? settings->hitSignEffectInterval : 0.0f;
  switch (DecideRealHitSign(CellState(position), TackleAction(position), remainTime, interval)) {
    case InGameRealHitSign::Shadow:
      ChangeState(position, HitSignStateConst::ZavoShadow, hit);
      break;
    case InGameRealHitSign::PickUnderTackle:
      // The display task is adopted and not awaited, so the change to ZavoPick follows at once
      // while the shadow is still being shown.
      Tasks().Adopt(FishingDeckUtil::DisplayZavoShadowUnderTackleAsync(position, hit.ZavoType, Tasks().Token()));
      ChangeState(position, HitSignStateConst::ZavoPick, hit);
      break;
    case InGameRealHitSign::Pick:
      ChangeState(position, HitSignStateConst::ZavoPick, hit);
      break;
  }
}

void InGameHitSignEffectControlSystem::ShowFakeHitSignEffect(DeckPosition position) {
  InGameHitSignEffectStateData* entry = Cell(position);
  if (entry == nullptr) return;
  const EZavoType zavoType = GetRandomZavoType();
  // The drawn type must be kept in the entry, since hiding the shadow and moving on to the pick
  // both read it from there. A second draw could name another type.
  entry->ZavoType = zavoType;
  ChangeState(position, HitSignStateConst::ZavoShadow, InGameHitSignEffectParameter(position, zavoType));
}

void InGameHitSignEffectControlSystem::FinishHitSignEffect(DeckPosition position) {
  InGameHitSignEffectStateData* entry = Cell(position);
  if (entry == nullptr) return;
  // The running action is ended before WaitZavo is requested below, so the request does not meet
  // the old action. Without a job system only the shadow and the state change.
  if (inGamePlayTackleActionJobSystem_) inGamePlayTackleActionJobSystem_->Finish(position);
  HideShadow(position, entry->ZavoType);
  if (inGamePlayTackleActionJobSystem_) {
    inGamePlayTackleActionJobSystem_->PlayAction(position, InGameTackleActionKind::WaitZavo, {}, true, false, false);
  }
  ChangeState(position, HitSignStateConst::NoSign, {});
}

void InGameHitSignEffectControlSystem::FinishHitSignEffectForce(DeckPosition position, bool isDeleteZavoShadow) {
  InGameHitSignEffectStateData* entry = Cell(position);
  if (entry == nullptr) return;
  if (inGamePlayTackleActionJobSystem_) {
    // Only a ZavoPick action is named for ending, and no WaitZavo is requested afterwards, so the
    // caller decides what the tackle does next.
    inGamePlayTackleActionJobSystem_->FinishActionIfPlaying(position, InGameTackleActionKind::ZavoPick);
  }
  if (isDeleteZavoShadow) {
    // This form returns no task and takes no token, so there is nothing to adopt; the other branch
    // starts the adopted hide that the regular finish uses.
    FishingDeckUtil::DisplayZavoShadow(position, entry->ZavoType, false);
  } else {
    HideShadow(position, entry->ZavoType);
  }
  ChangeState(position, HitSignStateConst::NoSign, {});
}

EZavoType InGameHitSignEffectControlSystem::GetRandomZavoType() {
  // Without a generator the type falls back to S, the same default ChangeState uses for a cell
  // without an entry.
  return randomGenerator_ ? static_cast<EZavoType>(randomGenerator_->FakeZavoType()) : EZavoType::S;
}

void InGameHitSignEffectControlSystem::HideShadow(DeckPosition position, EZavoType zavoType) {
  // Tasks() takes over the running hide and supplies its token, so callers can go on to NoSign
  // without waiting for it.
  Tasks().Adopt(FishingDeckUtil::DisplayZavoShadowAsync(position, zavoType, false, Tasks().Token()));
}

// --- the machines ---------------------------------------------------------------------------------

void InGameHitSignEffectControlSystem::InitState(plat::CancellationToken cancelToken) {
  const auto& settings = inGameRuntimeState_ ? inGameRuntimeState_->InGameSettings : nullptr;
  // Returning here leaves all slots of machines_ empty, and the start, stop and change methods
  // then do nothing.
  if (!settings || !settings->inGameHitSignEffectStateSettings) return;
  const auto self = std::static_pointer_cast<InGameHitSignEffectControlSystem>(kiv::IDisposeObject::shared_from_this());
  for (std::int32_t index = 0; index < InGameRuntimeState::DeckCellCount; ++index) {
    const DeckPosition position(index + 1);
    InGameHitSignEffectStateData& entry = inGameRuntimeState_->HitSignEffectStateDataArray[static_cast<std::size_t>(index)];
    // Written before the enabled test, so cells without a tackle also know their position.
    entry.DeckPosition = position;
    if (!IsEnableDeckCell || !IsEnableDeckCell(position)) continue;
    auto machine = Machine::Create(self, {}, nullptr, false, {}, {}, index, false, cancelToken);
    machine->LoadSettings(*settings->inGameHitSignEffectStateSettings);
    // The entry gets a copy first and the move follows; the other way round the entry would
    // receive an empty pointer. The runtime state therefore shares ownership, and DisposeState has
    // to reset both.
    entry.HitZavoSignStateMachine = machine;
    machines_[static_cast<std::size_t>(index)] = std::move(machine);
  }
}

void InGameHitSignEffectControlSystem::StartState() {
  for (const auto& machine : machines_) {
    // Empty slots are cells that were given no machine, so each walk over machines_ tests for
    // them.
    if (machine) machine->Start();
  }
}

void InGameHitSignEffectControlSystem::StopState() {
  for (const auto& machine : machines_) {
    if (machine) machine->Stop();
  }
}

void InGameHitSignEffectControlSystem::DisposeState() {
  // Walked by index because slot i of machines_ and entry i of the runtime state share one machine
  // and are released together.
  for (std::size_t i = 0; i < machines_.size(); ++i) {
    if (!machines_[i]) continue;
    machines_[i]->Dispose();
    machines_[i].reset();
    if (inGameRuntimeState_) inGameRuntimeState_->HitSignEffectStateDataArray[i].HitZavoSignStateMachine.reset();
  }
}

void InGameHitSignEffectControlSystem::UpdateState(float deltaTime) {
  for (const auto& machine : machines_) {
    if (machine) machine->UpdateStateMachineRecursion(deltaTime);
  }
}

void InGameHitSignEffectControlSystem::ChangeState(DeckPosition position, std::int64_t state, std::any parameter) {
  Machine* machine = CellMachine(position);
  // A change for a cell without a machine is dropped silently, so callers may pass any position.
  if (machine == nullptr) return;
  // Every state learns its cell from the parameter.
  if (!parameter.has_value()) {
    // The default parameter repeats the type last stored for the cell, so a change made with {}
    // still names the right cell and type.
    const InGameHitSignEffectStateData* entry = Cell(position);
    parameter = InGameHitSignEffectParameter(position, entry ? entry->ZavoType : EZavoType::S);
  }
  machine->PushNextStateName(state, std::move(parameter), true, true, Machine::ExecMode::Exec, false, false, false);
}

bool InGameHitSignEffectControlSystem::CheckState(DeckPosition position, std::int64_t state) const {
  const Machine* machine = CellMachine(position);
  return machine != nullptr && machine->CurrentStateId() == state;
}

InGameHitSignState InGameHitSignEffectControlSystem::CellState(DeckPosition position) const {
  if (CheckState(position, HitSignStateConst::NoSign)) return InGameHitSignState::NoSign;
  if (CheckState(position, HitSignStateConst::ZavoShadow)) return InGameHitSignState::ZavoShadow;
  if (CheckState(position, HitSignStateConst::ZavoPick)) return InGameHitSignState::ZavoPick;
  // Everything outside the three states tested above counts as StartGame.
  return InGameHitSignState::StartGame;
}

plat::Task<> InGameHitSignEffectControlSystem::State_StartGame(Machine& /*machine*/, std::any /*parameter*/,
                                                               plat::CancellationToken /*token*/) {
  co_return;
}

plat::Task<> InGameHitSignEffectControlSystem::State_NoSign(Machine& /*machine*/, std::any parameter,
                                                            plat::CancellationToken /*token*/) {
  // Clearing the flag on entry covers each way into NoSign: the start of the game, a cleared
  // shadow, a regular finish and a forced one.
  if (InGameHitSignEffectStateData* entry = Cell(SignParameter(parameter).DeckPosition)) entry->IsExistZavo = false;
  co_return;
}

plat::Task<> InGameHitSignEffectControlSystem::State_ZavoShadow(Machine& /*machine*/, std::any parameter,
                                                                plat::CancellationToken /*token*/) {
  const InGameHitSignEffectParameter sign = SignParameter(parameter);
  // The fade-in is adopted and the flag is set straight after, not when the fade ends, so a check
  // made during the fade already counts the sign.
  Tasks().Adopt(FishingDeckUtil::DisplayZavoShadowAsync(sign.DeckPosition, sign.ZavoType, true, Tasks().Token()));
  if (InGameHitSignEffectStateData* entry = Cell(sign.DeckPosition)) entry->IsExistZavo = true;
  co_return;
}

plat::Task<> InGameHitSignEffectControlSystem::State_ZavoPick(Machine& /*machine*/, std::any parameter,
                                                              plat::CancellationToken token) {
  const InGameHitSignEffectParameter sign = SignParameter(parameter);
  const InGameTackleActionKind action = TackleAction(sign.DeckPosition);
  // A pick may begin only while the tackle waits or plays a missed tap. In other actions the
  // function ends here, leaving the flag and the running action as they were.
  if (action != InGameTackleActionKind::WaitZavo && action != InGameTackleActionKind::MissTap) co_return;
  // Held across the approach: the machine holds its owner weakly.
  const auto self = std::static_pointer_cast<InGameHitSignEffectControlSystem>(kiv::IDisposeObject::shared_from_this());
  if (InGameHitSignEffectStateData* entry = Cell(sign.DeckPosition)) entry->IsExistZavo = true;
  // The flag is set before this wait, so checks made during the approach already see the sign, and
  // the ZavoPick action is requested only once the approach is done.
  co_await FishingDeckUtil::ApproachZavoShadowAsync(sign.DeckPosition, token);
  if (inGamePlayTackleActionJobSystem_) {
    inGamePlayTackleActionJobSystem_->PlayAction(sign.DeckPosition, InGameTackleActionKind::ZavoPick, {}, true, false,
                                                 false);
  }
}

}  // namespace nerolu
