/*
 * Plays tackle actions per deck cell in two parallel jobs, one for the tackle's own state and one
 * for multi-hits. Both build their players when the post-init event arrives and only then turn
 * their updates on. PlayAction merely records a request in the cell; PlayTackle, run by the next
 * update or at once on demand, compares it with the current kind and switches players. The
 * action's parameter travels through the runtime state's tackle data, not through the cell.
 */
#include "game/ingame/frame/job/InGameTackleActionJobs.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "framework/logic/actionstate/KivActionState.h"
#include "game/deck/cell/FishingDeckCell.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/deck/view/FishingDeck.h"
#include "platform/async/Awaitables.h"

namespace nerolu {

namespace {

// The value of None serves as the number of real kinds, so None must stay behind them all and they
// must run from 0 without gaps. A kind placed after None would get no player.
constexpr std::size_t kTackleKindCount = static_cast<std::size_t>(InGameTackleActionKind::None);
constexpr std::size_t kMultiHitKindCount = static_cast<std::size_t>(InGameTackleMultiHitActionKind::None);

// Turns a deck position into its cell, or null when the index lies outside the array, which lets
// the public methods accept a bad position and do nothing. The loops below pair cells_[index] with
// DeckPosition{index + 1}, so position 1 has to map to index 0 here.
template <class TCell, std::size_t N>
TCell* TackleJobCellAt(std::array<TCell, N>& cells, DeckPosition position) noexcept {
  const std::int32_t index = position.Index();
  return index >= 0 && index < static_cast<std::int32_t>(N) ? &cells[static_cast<std::size_t>(index)] : nullptr;
}

/// Makes the player of one kind on `cell`'s view; throws when the kind's graph is missing.
/// The job class's full name followed by the kind's name.
template <class TJob, class TKind>
std::string TacklePlayerUniq(TKind kind) {
  // The name table is indexed by the enumerator's value, so its order must match the enum. Having
  // the job in the key keeps equally named kinds of the two jobs apart.
  return kiv::KivActionState::GenUniq<TJob>() + std::string(EnumTraits<TKind>::names[static_cast<std::size_t>(kind)]);
}

// Loads the settings of one kind and builds its player for the owner cell in the given world. A
// missing loader and a loader that returns null are treated alike: both throw. The exception
// leaves through the awaiting post-init handler, which then never reaches its SetUpdateEnable, so
// the job stays without updates.
template <class TJob, class TKind, class TLoader>
plat::Task<std::shared_ptr<InGameTackleActionPlayer>> MakeTacklePlayer(const TLoader& loader, TKind kind,
                                                                       std::shared_ptr<FishingDeckCell> owner,
                                                                       std::shared_ptr<InGameActionWorld> world,
                                                                       plat::CancellationToken token) {
  std::shared_ptr<kiv::ActionStateSettings> settings;
  if (loader) settings = co_await loader(kind, token);
  if (!settings) {
    throw std::runtime_error("the tackle action " + TacklePlayerUniq<TJob>(kind) + " has no action asset");
  }
  // Copied before the call because settings is moved in the same argument list; reading the path
  // there could hit an already emptied pointer.
  std::string filePath = settings->FilePath;
  co_return co_await kiv::KivActionState::CreateActionStatePlayerAsync<FishingDeckCell, InGameTackleActionParameter>(
      std::move(settings), TacklePlayerUniq<TJob>(kind), std::move(filePath), std::move(owner),
      std::move(world), InGameActionWorld::GlobalVariables(), false, std::move(token));
}

}  // namespace

// Wraps the service in the two lookups the jobs need, so that they don't depend on it directly.
// The lambdas hold the service by shared pointer and thus keep it alive as long as the deck object
// or a copy of it exists. The view is fetched again on each call, so a view that appears or
// changes later is picked up; without one, a cell counts as disabled and GetCell gives null.
InGameTackleJobDeck InGameTackleJobDeck::From(std::shared_ptr<FishingDeckService> service) {
  InGameTackleJobDeck deck;
  deck.IsEnableDeckCell = [service](DeckPosition position) {
    const std::shared_ptr<FishingDeck> view = service ? service->GetFishingDeck() : nullptr;
    return view && view->IsEnableDeckCell(position);
  };
  deck.GetCell = [service](DeckPosition position) -> std::shared_ptr<FishingDeckCell> {
    const std::shared_ptr<FishingDeck> view = service ? service->GetFishingDeck() : nullptr;
    return view ? view->GetCell(position) : nullptr;
  };
  return deck;
}

// ---------------------------------------------------------------------------------------------
// Tackle job

InGamePlayTackleActionJobSystem::InGamePlayTackleActionJobSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                                                 std::shared_ptr<InGameActionWorld> actionWorld,
                                                                 ActionLoader loader, InGameTackleJobDeck deck)
    : inGameRuntimeState_(std::move(runtimeState)),
      inGameActionWorld_(std::move(actionWorld)),
      loader_(std::move(loader)),
      deck_(std::move(deck)) {}

InGamePlayTackleActionJobSystem::~InGamePlayTackleActionJobSystem() = default;

plat::Task<> InGamePlayTackleActionJobSystem::InitializeSystemAsync(plat::CancellationToken /*token*/) {
  // Updates stay off until the players exist; events must be on, as the post-init event is what
  // creates them.
  SetUpdateDisable();
  SetEventEnable();
  co_return;
}

// Prepares each enabled cell to start in WaitZavo and loads one player per kind, one after the
// other. Since the loads suspend, other code can run between them while some cells are ready and
// others are not.
plat::Task<> InGamePlayTackleActionJobSystem::OnPostInitGameEventAsync(const kiv::EventParameter& /*ep*/,
                                                                       plat::CancellationToken token) {
  for (std::int32_t index = 0; index < InGameRuntimeState::DeckCellCount; ++index) {
    const DeckPosition position{index + 1};
    // A skipped cell never gets a player map, so UpdateSystem passes over it from then on.
    if (!deck_.IsEnableDeckCell || !deck_.IsEnableDeckCell(position)) continue;
    Cell& cell = cells_[static_cast<std::size_t>(index)];
    // Current and requested kind both start as WaitZavo, which PlayTackle would take as nothing to
    // do. The forced change makes the first update play it anyway.
    cell.IsForceChange = true;
    cell.RequestTackleActionStateKind = InGameTackleActionKind::WaitZavo;
    cell.PrevTackleActionStateKind = InGameTackleActionKind::None;
    cell.TackleActionStateKind = InGameTackleActionKind::WaitZavo;
    std::shared_ptr<FishingDeckCell> owner = deck_.GetCell ? deck_.GetCell(position) : nullptr;
    // Filled locally and handed to the cell only when complete, so the cell never holds a
    // half-loaded map during the awaits. Each player sits at the index of its kind, which
    // ReloadAction relies on.
    std::vector<std::shared_ptr<InGameTackleActionPlayer>> players(kTackleKindCount);
    for (std::size_t kind = 0; kind < kTackleKindCount; ++kind) {
      players[kind] = co_await MakeTacklePlayer<InGamePlayTackleActionJobSystem>(
          loader_, static_cast<InGameTackleActionKind>(kind), owner, inGameActionWorld_, token);
    }
    cell.ActionPlayerMap = std::move(players);
  }
  // Reached only after all enabled cells are loaded, so the initial WaitZavo actions start
  // together in the first update.
  SetUpdateEnable();
}

// Applies the pending request of each loaded cell. Calling it with nothing pending is cheap,
// because PlayTackle returns early when the kind is unchanged and not forced.
void InGamePlayTackleActionJobSystem::UpdateSystem(float /*deltaTime*/, plat::CancellationToken /*token*/) {
  for (std::int32_t index = 0; index < InGameRuntimeState::DeckCellCount; ++index) {
    if (cells_[static_cast<std::size_t>(index)].HasPlayerMap()) PlayTackle(DeckPosition{index + 1});
  }
}

const InGamePlayTackleActionJobSystem::Cell* InGamePlayTackleActionJobSystem::CellData(
    DeckPosition position) const noexcept {
  // The cast lets one lookup template serve const and non-const callers; the result is const
  // again, so the cells are not changed through it.
  return TackleJobCellAt(const_cast<std::array<Cell, InGameRuntimeState::DeckCellCount>&>(cells_), position);
}

InGamePlayTackleActionJobSystem::Cell* InGamePlayTackleActionJobSystem::MutableCell(DeckPosition position) noexcept {
  return TackleJobCellAt(cells_, position);
}

InGameTackleActionPlayer* InGamePlayTackleActionJobSystem::CurrentPlayer(DeckPosition position) const noexcept {
  const Cell* cell = CellData(position);
  return cell ? cell->Player(cell->TackleActionStateKind) : nullptr;
}

// Records what the cell should play next. There is one request per cell and no queue: of two calls
// before the next update, only the second is played. With isForceUpdate the switch happens inside
// this call, so the player is already started when it returns.
void InGamePlayTackleActionJobSystem::PlayAction(DeckPosition position, InGameTackleActionKind actionKind,
                                                 InGameTackleActionParameter parameter, bool isStopPre,
                                                 bool isForceChange, bool isForceUpdate) {
  Cell* cell = MutableCell(position);
  if (!cell) return;
  if (InGameTackleStateData* data = inGameRuntimeState_ ? inGameRuntimeState_->TackleStateData(position) : nullptr) {
    // Stored in the runtime state and read back by PlayTackle when the action starts. The
    // multi-hit job writes the same field, so with a shared runtime state the latest writer's
    // parameter is the one used.
    data->TackleActionParameter = std::move(parameter);
  }
  cell->IsStopPreAction = isStopPre;
  cell->IsForceChange = isForceChange;
  cell->RequestTackleActionStateKind = actionKind;
  if (isForceUpdate) PlayTackle(position);
}

// Carries out the cell's request. For example, with WaitZavo current and HitZavo requested with
// isStopPre, the WaitZavo player is stopped, WaitZavo becomes the previous kind, HitZavo the
// current one, and its player starts with the stored parameter.
void InGamePlayTackleActionJobSystem::PlayTackle(DeckPosition position) {
  Cell* cell = MutableCell(position);
  if (!cell) return;
  // A repeated request for the current kind is dropped unless forced, even if that action has
  // already ended, since the end of an action does not reset the cell's kind.
  if (!cell->IsForceChange && cell->TackleActionStateKind == cell->RequestTackleActionStateKind) return;
  // Cleared before playing so that one forced request restarts the action once and not on each
  // update.
  cell->IsForceChange = false;
  if (cell->IsStopPreAction && cell->TackleActionStateKind != InGameTackleActionKind::None) {
    if (InGameTackleActionPlayer* previous = cell->Player(cell->TackleActionStateKind)) {
      // HitZavo and ZavoPick are ended through Finish, all other kinds through Stop. A newly added
      // kind gets Stop unless it is listed here.
      if (cell->TackleActionStateKind == InGameTackleActionKind::HitZavo ||
          cell->TackleActionStateKind == InGameTackleActionKind::ZavoPick) {
        previous->Finish();
      } else {
        previous->Stop();
      }
    }
    cell->IsStopPreAction = false;
  }
  // The old kind has to be saved before the next line overwrites it. On a forced replay of the
  // same kind, previous and current become equal.
  cell->PrevTackleActionStateKind = cell->TackleActionStateKind;
  cell->TackleActionStateKind = cell->RequestTackleActionStateKind;
  // The kinds above have changed even if there is no player to start, so GetCurrentAction reports
  // the requested kind either way.
  if (InGameTackleActionPlayer* player = cell->Player(cell->TackleActionStateKind)) {
    const InGameTackleStateData* data = inGameRuntimeState_ ? inGameRuntimeState_->TackleStateData(position) : nullptr;
    player->Play(data ? data->TackleActionParameter : InGameTackleActionParameter{}, nullptr, false);
  }
}

// Asks the player of the given kind, which need not be the cell's current one: an action replaced
// without isStopPre can still be running.
bool InGamePlayTackleActionJobSystem::IsPlaying(DeckPosition position, InGameTackleActionKind kind) const {
  const Cell* cell = CellData(position);
  const InGameTackleActionPlayer* player = cell ? cell->Player(kind) : nullptr;
  return player && player->IsPlaying();
}

// Waits until the given kind no longer plays. A request still pending for the next update does not
// count as playing, so a caller that wants to wait for a fresh action should start it with
// isForceUpdate; otherwise the wait can end before the action begins.
plat::Task<> InGamePlayTackleActionJobSystem::WaitPlayEndAsync(DeckPosition position, InGameTackleActionKind kind,
                                                               plat::CancellationToken token) {
  // The predicate holds only a weak pointer, so a pending wait does not keep the job alive, and it
  // completes once the job is gone.
  const std::weak_ptr<kiv::IDisposeObject> weak = kiv::IDisposeObject::weak_from_this();
  auto wait = plat::WaitUntil(
      [weak, position, kind] {
        const auto self = std::static_pointer_cast<InGamePlayTackleActionJobSystem>(weak.lock());
        return !self || !self->IsPlaying(position, kind);
      },
      plat::PlayerLoopTiming::Update, std::move(token));
  co_await wait;
}

// Gives the kind last applied by PlayTackle, not a request still waiting for the update. A
// position outside the deck yields None.
InGameTackleActionKind InGamePlayTackleActionJobSystem::GetCurrentAction(DeckPosition position) const {
  const Cell* cell = CellData(position);
  return cell ? cell->TackleActionStateKind : InGameTackleActionKind::None;
}

InGameTackleActionKind InGamePlayTackleActionJobSystem::GetPrevAction(DeckPosition position) const {
  const Cell* cell = CellData(position);
  return cell ? cell->PrevTackleActionStateKind : InGameTackleActionKind::None;
}

// Like the three methods after it, this acts on the player of the current kind and leaves the
// cell's kinds alone. To play the same kind again afterwards, PlayAction needs isForceChange.
void InGamePlayTackleActionJobSystem::FinishSuccess(DeckPosition position) {
  if (InGameTackleActionPlayer* player = CurrentPlayer(position)) player->FinishSuccess();
}
void InGamePlayTackleActionJobSystem::FinishFailed(DeckPosition position) {
  if (InGameTackleActionPlayer* player = CurrentPlayer(position)) player->FinishFailed();
}
void InGamePlayTackleActionJobSystem::Cancel(DeckPosition position) {
  if (InGameTackleActionPlayer* player = CurrentPlayer(position)) player->Cancel();
}
void InGamePlayTackleActionJobSystem::Finish(DeckPosition position) {
  if (InGameTackleActionPlayer* player = CurrentPlayer(position)) player->Finish();
}

// Addresses a kind directly, so it also ends an action that is no longer the current one, and
// leaves a player that is not running untouched.
void InGamePlayTackleActionJobSystem::FinishActionIfPlaying(DeckPosition position, InGameTackleActionKind actionKind) {
  const Cell* cell = CellData(position);
  InGameTackleActionPlayer* player = cell ? cell->Player(actionKind) : nullptr;
  if (player && player->IsPlaying()) player->Finish();
}

plat::Task<> InGamePlayTackleActionJobSystem::ReloadAction(DeckPosition position, InGameTackleActionKind kind,
                                                           plat::CancellationToken token) {
  const Cell* cell = CellData(position);
  if (!cell || !cell->Player(kind)) co_return;
  // The local shared pointer keeps the player alive across the await, even if the cell's map is
  // replaced meanwhile. Indexing is valid because the check above found a player for this kind.
  const std::shared_ptr<InGameTackleActionPlayer> player = cell->ActionPlayerMap[static_cast<std::size_t>(kind)];
  co_await player->ReloadAsync(std::move(token));
}

// Reloads the players one at a time; cells without a map contribute nothing.
plat::Task<> InGamePlayTackleActionJobSystem::ReloadAllAction(plat::CancellationToken token) {
  for (const Cell& cell : cells_) {
    // A copy, so that the loop's iterators and the players stay valid if the cell gets a new map
    // while a reload is suspended.
    const std::vector<std::shared_ptr<InGameTackleActionPlayer>> players = cell.ActionPlayerMap;
    for (const auto& player : players) {
      if (player) co_await player->ReloadAsync(token);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Multi-hit job

InGameTackleMultiHitActionJobSystem::InGameTackleMultiHitActionJobSystem(
    std::shared_ptr<InGameRuntimeState> runtimeState, std::shared_ptr<InGameActionWorld> actionWorld,
    ActionLoader loader, InGameTackleJobDeck deck)
    : inGameRuntimeState_(std::move(runtimeState)),
      inGameActionWorld_(std::move(actionWorld)),
      loader_(std::move(loader)),
      deck_(std::move(deck)) {}

InGameTackleMultiHitActionJobSystem::~InGameTackleMultiHitActionJobSystem() = default;

plat::Task<> InGameTackleMultiHitActionJobSystem::InitializeSystemAsync(plat::CancellationToken /*token*/) {
  // Same order of life as the tackle job: no updates until the post-init handler has built the
  // players.
  SetUpdateDisable();
  SetEventEnable();
  co_return;
}

plat::Task<> InGameTackleMultiHitActionJobSystem::StartSystemAsync(plat::CancellationToken /*token*/) { co_return; }

// Unlike the tackle job, this one does not ask whether a cell is enabled, so every deck position
// gets a map and a player. All kinds start as None with no change forced here, so the updates have
// nothing to play until PlayAction is called.
plat::Task<> InGameTackleMultiHitActionJobSystem::OnPostInitGameEventAsync(const kiv::EventParameter& /*ep*/,
                                                                           plat::CancellationToken token) {
  for (std::int32_t index = 0; index < InGameRuntimeState::DeckCellCount; ++index) {
    const DeckPosition position{index + 1};
    Cell& cell = cells_[static_cast<std::size_t>(index)];
    cell.TackleActionStateKind = InGameTackleMultiHitActionKind::None;
    cell.RequestTackleActionStateKind = InGameTackleMultiHitActionKind::None;
    cell.PrevTackleActionStateKind = InGameTackleMultiHitActionKind::None;
    std::shared_ptr<FishingDeckCell> owner = deck_.GetCell ? deck_.GetCell(position) : nullptr;
    std::vector<std::shared_ptr<InGameTackleActionPlayer>> players(kMultiHitKindCount);
    // MultiHit is the one kind loaded, into slot 0, so its enumerator must be 0 for lookups by
    // kind to find it. Any further kind would leave its slot null until it is loaded here too.
    players[0] = co_await MakeTacklePlayer<InGameTackleMultiHitActionJobSystem>(
        loader_, InGameTackleMultiHitActionKind::MultiHit, std::move(owner), inGameActionWorld_, token);
    cell.ActionPlayerMap = std::move(players);
  }
  SetUpdateEnable();
}

void InGameTackleMultiHitActionJobSystem::UpdateSystem(float /*deltaTime*/, plat::CancellationToken /*token*/) {
  for (std::int32_t index = 0; index < InGameRuntimeState::DeckCellCount; ++index) {
    // The map check keeps updates away from cells whose players have not been built.
    if (cells_[static_cast<std::size_t>(index)].HasPlayerMap()) PlayTackle(DeckPosition{index + 1});
  }
}

const InGameTackleMultiHitActionJobSystem::Cell* InGameTackleMultiHitActionJobSystem::CellData(
    DeckPosition position) const noexcept {
  return TackleJobCellAt(const_cast<std::array<Cell, InGameRuntimeState::DeckCellCount>&>(cells_), position);
}

InGameTackleMultiHitActionJobSystem::Cell* InGameTackleMultiHitActionJobSystem::MutableCell(
    DeckPosition position) noexcept {
  return TackleJobCellAt(cells_, position);
}

InGameTackleActionPlayer* InGameTackleMultiHitActionJobSystem::CurrentPlayer(DeckPosition position) const noexcept {
  const Cell* cell = CellData(position);
  return cell ? cell->Player(cell->TackleActionStateKind) : nullptr;
}

// Follows the same contract as the tackle job's PlayAction: the last request before an update
// wins, an invalid position is ignored, and isForceUpdate starts the action within the call.
void InGameTackleMultiHitActionJobSystem::PlayAction(DeckPosition position, InGameTackleMultiHitActionKind actionKind,
                                                     InGameTackleActionParameter parameter, bool isStopPre,
                                                     bool isForceChange, bool isForceUpdate) {
  Cell* cell = MutableCell(position);
  if (!cell) return;
  if (InGameTackleStateData* data = inGameRuntimeState_ ? inGameRuntimeState_->TackleStateData(position) : nullptr) {
    data->TackleActionParameter = std::move(parameter);
  }
  cell->IsStopPreAction = isStopPre;
  cell->IsForceChange = isForceChange;
  cell->RequestTackleActionStateKind = actionKind;
  if (isForceUpdate) PlayTackle(position);
}

void InGameTackleMultiHitActionJobSystem::PlayTackle(DeckPosition position) {
  Cell* cell = MutableCell(position);
  if (!cell) return;
  // The cell stays on MultiHit after the action has played out, so a second hit on the same tackle
  // is played only if it is requested with isForceChange.
  if (!cell->IsForceChange && cell->TackleActionStateKind == cell->RequestTackleActionStateKind) return;
  cell->IsForceChange = false;
  if (cell->IsStopPreAction && cell->TackleActionStateKind != InGameTackleMultiHitActionKind::None) {
    if (InGameTackleActionPlayer* previous = cell->Player(cell->PrevTackleActionStateKind)) previous->Stop();
    cell->IsStopPreAction = false;
  }
  cell->PrevTackleActionStateKind = cell->TackleActionStateKind;
  cell->TackleActionStateKind = cell->RequestTackleActionStateKind;
  if (InGameTackleActionPlayer* player = cell->Player(cell->TackleActionStateKind)) {
    const InGameTackleStateData* data = inGameRuntimeState_ ? inGameRuntimeState_->TackleStateData(position) : nullptr;
    // Without tackle data for the position the action still plays, with a default-constructed
    // parameter.
    player->Play(data ? data->TackleActionParameter : InGameTackleActionParameter{}, nullptr, false);
  }
}

bool InGameTackleMultiHitActionJobSystem::IsPlaying(DeckPosition position, InGameTackleMultiHitActionKind kind) const {
  const Cell* cell = CellData(position);
  const InGameTackleActionPlayer* player = cell ? cell->Player(kind) : nullptr;
  return player && player->IsPlaying();
}

plat::Task<> InGameTackleMultiHitActionJobSystem::WaitPlayEndAsync(DeckPosition position,
                                                                   InGameTackleMultiHitActionKind kind,
                                                                   plat::CancellationToken token) {
  // Held weakly for the same reason as in the tackle job: the wait must end, not extend, the job's
  // life.
  const std::weak_ptr<kiv::IDisposeObject> weak = kiv::IDisposeObject::weak_from_this();
  auto wait = plat::WaitUntil(
      [weak, position, kind] {
        const auto self = std::static_pointer_cast<InGameTackleMultiHitActionJobSystem>(weak.lock());
        return !self || !self->IsPlaying(position, kind);
      },
      plat::PlayerLoopTiming::Update, std::move(token));
  co_await wait;
}

InGameTackleMultiHitActionKind InGameTackleMultiHitActionJobSystem::GetCurrentAction(DeckPosition position) const {
  const Cell* cell = CellData(position);
  return cell ? cell->TackleActionStateKind : InGameTackleMultiHitActionKind::None;
}

// The finishing calls here go to the current kind's player and, as in the tackle job, do not set
// the cell back to None.
void InGameTackleMultiHitActionJobSystem::FinishSuccess(DeckPosition position) {
  if (InGameTackleActionPlayer* player = CurrentPlayer(position)) player->FinishSuccess();
}
void InGameTackleMultiHitActionJobSystem::FinishFailed(DeckPosition position) {
  if (InGameTackleActionPlayer* player = CurrentPlayer(position)) player->FinishFailed();
}
void InGameTackleMultiHitActionJobSystem::Cancel(DeckPosition position) {
  if (InGameTackleActionPlayer* player = CurrentPlayer(position)) player->Cancel();
}
void InGameTackleMultiHitActionJobSystem::Finish(DeckPosition position) {
  if (InGameTackleActionPlayer* player = CurrentPlayer(position)) player->Finish();
}

plat::Task<> InGameTackleMultiHitActionJobSystem::ReloadAllAction(plat::CancellationToken token) {
  for (const Cell& cell : cells_) {
    // Copied for the suspension points below, during which the cell's own list may be replaced.
    const std::vector<std::shared_ptr<InGameTackleActionPlayer>> players = cell.ActionPlayerMap;
    for (const auto& player : players) {
      if (player) co_await player->ReloadAsync(token);
    }
  }
}

}  // namespace nerolu
