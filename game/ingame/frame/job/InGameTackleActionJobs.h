#pragma once
// The tackle action jobs of a fishing game ("Job" group).
//
// InGamePlayTackleActionJobSystem: one action-state player per tackle action kind
// (WaitZavo .. Test) on every cell the deck reports enabled, made once when the game is
// prepared (PostInitGame). InGameTackleMultiHitActionJobSystem: one MultiHit player on
// every cell. A caller requests a kind for a cell (PlayAction); the job applies it at its
// next update, or at once with update-now: the preceding action is ended when asked
// (tackle job: HitZavo and ZavoPick are finished, the others stopped; multi-hit job: the
// previous kind is stopped) and the new kind is played with the cell's shared
// TackleActionParameter. A request for the kind already current is applied only with
// force-change; between preparation and the first update requests pile up, the last wins.
//
// The per-cell kinds and flags live in the job (InGameTackleActionCell); the parameter
// both jobs hand to their players is the cell's InGameTackleStateData::TackleActionParameter.
// A cell without players (not enabled, or set-up not finished) is skipped by the update and
// by the finish and cancel calls. A failing asset load or player creation fails the
// preparation task; the update then stays off. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/logic/actionstate/ActionStateSettings.h"
#include "game/app/asset/AssetKinds.h"
#include "game/ingame/action/InGameActionPlayers.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/job/IInGameTackleActionRequests.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

class FishingDeckService;

/// One cell's bookkeeping in one tackle job: its players by kind (empty: no player map),
/// the current, requested and previous kinds and the request's flags.
template <class TKind>
struct InGameTackleActionCell {
  std::vector<std::shared_ptr<InGameTackleActionPlayer>> ActionPlayerMap;
  TKind TackleActionStateKind = TKind::None;
  TKind RequestTackleActionStateKind = TKind::None;
  TKind PrevTackleActionStateKind = TKind::None;
  bool IsForceChange = false;
  bool IsStopPreAction = false;

  [[nodiscard]] bool HasPlayerMap() const noexcept { return !ActionPlayerMap.empty(); }
  /// The player of `kind`; null without one.
  [[nodiscard]] InGameTackleActionPlayer* Player(TKind kind) const noexcept {
    const auto index = static_cast<std::size_t>(kind);
    return index < ActionPlayerMap.size() ? ActionPlayerMap[index].get() : nullptr;
  }
};

/// What the jobs ask of the deck view: whether a cell holds a tackle, and the cell view
/// that owns the cell's players.
struct InGameTackleJobDeck {
  std::function<bool(DeckPosition)> IsEnableDeckCell;
  std::function<std::shared_ptr<FishingDeckCell>(DeckPosition)> GetCell;

  /// The two through the deck view of `service` (false / null while it has none).
  [[nodiscard]] static InGameTackleJobDeck From(std::shared_ptr<FishingDeckService> service);
};

class InGamePlayTackleActionJobSystem final : public InGameSystemBase, public IInGameTackleActionRequests {
 public:
  using Cell = InGameTackleActionCell<InGameTackleActionKind>;
  /// Loads a kind's graph (AssetLoader::LoadInGameTackleActionAsync in the game); a
  /// missing asset (null) fails the set-up.
  using ActionLoader = std::function<plat::Task<std::shared_ptr<kiv::ActionStateSettings>>(InGameTackleActionKind,
                                                                                         plat::CancellationToken)>;

  InGamePlayTackleActionJobSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                  std::shared_ptr<InGameActionWorld> actionWorld, ActionLoader loader,
                                  InGameTackleJobDeck deck);
  ~InGamePlayTackleActionJobSystem() override;

  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  /// Makes the players of every enabled cell, then switches the update on.
  plat::Task<> OnPostInitGameEventAsync(const kiv::EventParameter& ep, plat::CancellationToken token) override;

  [[nodiscard]] InGameTackleActionKind TackleActionStateKind(DeckPosition position) const override {
    return GetCurrentAction(position);
  }
  void PlayAction(DeckPosition position, InGameTackleActionKind actionKind, InGameTackleActionParameter parameter,
                  bool isStopPre, bool isForceChange, bool isForceUpdate) override;
  /// Applies the cell's request.
  void PlayTackle(DeckPosition position);
  [[nodiscard]] bool IsPlaying(DeckPosition position, InGameTackleActionKind kind) const;
  /// Completes at the first frame update at which that player is not playing.
  plat::Task<> WaitPlayEndAsync(DeckPosition position, InGameTackleActionKind kind, plat::CancellationToken token);
  [[nodiscard]] InGameTackleActionKind GetCurrentAction(DeckPosition position) const;
  [[nodiscard]] InGameTackleActionKind GetPrevAction(DeckPosition position) const override;
  void FinishSuccess(DeckPosition position);
  void FinishFailed(DeckPosition position);
  void Cancel(DeckPosition position);
  void Finish(DeckPosition position) override;
  void FinishActionIfPlaying(DeckPosition position, InGameTackleActionKind actionKind) override;
  plat::Task<> ReloadAction(DeckPosition position, InGameTackleActionKind kind, plat::CancellationToken token);
  plat::Task<> ReloadAllAction(plat::CancellationToken token);

  /// The cell's bookkeeping; null outside 1..16.
  [[nodiscard]] const Cell* CellData(DeckPosition position) const noexcept;

 private:
  [[nodiscard]] Cell* MutableCell(DeckPosition position) noexcept;
  [[nodiscard]] InGameTackleActionPlayer* CurrentPlayer(DeckPosition position) const noexcept;

  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  std::shared_ptr<InGameActionWorld> inGameActionWorld_;
  ActionLoader loader_;
  InGameTackleJobDeck deck_;
  std::array<Cell, InGameRuntimeState::DeckCellCount> cells_{};
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

class InGameTackleMultiHitActionJobSystem final : public InGameSystemBase {
 public:
  using Cell = InGameTackleActionCell<InGameTackleMultiHitActionKind>;
  using ActionLoader = std::function<plat::Task<std::shared_ptr<kiv::ActionStateSettings>>(
      InGameTackleMultiHitActionKind, plat::CancellationToken)>;

  InGameTackleMultiHitActionJobSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                      std::shared_ptr<InGameActionWorld> actionWorld, ActionLoader loader,
                                      InGameTackleJobDeck deck);
  ~InGameTackleMultiHitActionJobSystem() override;

  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void TerminateSystem() override {}
  plat::Task<> StartSystemAsync(plat::CancellationToken token) override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  /// Makes every cell's MultiHit player, then switches the update on.
  plat::Task<> OnPostInitGameEventAsync(const kiv::EventParameter& ep, plat::CancellationToken token) override;

  /// Ignores a position outside 1..16.
  void PlayAction(DeckPosition position, InGameTackleMultiHitActionKind actionKind,
                  InGameTackleActionParameter parameter, bool isStopPre, bool isForceChange, bool isForceUpdate);
  void PlayTackle(DeckPosition position);
  [[nodiscard]] bool IsPlaying(DeckPosition position, InGameTackleMultiHitActionKind kind) const;
  plat::Task<> WaitPlayEndAsync(DeckPosition position, InGameTackleMultiHitActionKind kind,
                                plat::CancellationToken token);
  [[nodiscard]] InGameTackleMultiHitActionKind GetCurrentAction(DeckPosition position) const;
  void FinishSuccess(DeckPosition position);
  void FinishFailed(DeckPosition position);
  void Cancel(DeckPosition position);
  void Finish(DeckPosition position);
  plat::Task<> ReloadAllAction(plat::CancellationToken token);

  [[nodiscard]] const Cell* CellData(DeckPosition position) const noexcept;

 private:
  [[nodiscard]] Cell* MutableCell(DeckPosition position) noexcept;
  [[nodiscard]] InGameTackleActionPlayer* CurrentPlayer(DeckPosition position) const noexcept;

  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  std::shared_ptr<InGameActionWorld> inGameActionWorld_;
  ActionLoader loader_;
  InGameTackleJobDeck deck_;
  std::array<Cell, InGameRuntimeState::DeckCellCount> cells_{};
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
