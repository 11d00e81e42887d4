#pragma once
// InGamePlayRandomJobSystem: the two seagull players (entry-and-exit, crossing), each of
// its action asset, owned by the job, with the global variables as parent. EntrySeagull
// starts a visit, or, while the visiting seagull is in its Entry or Fly state, writes 10
// into the player's "AdditionalTime" float, which the seagull action lengthens its flight
// by; CrossSeagull starts (or restarts) the crossing. A kind whose asset is missing has no
// player and its events are logged and dropped. Main thread only.

#include <functional>
#include <memory>

#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

class InGamePlayRandomJobSystem final : public InGameSystemBase {
 public:
  using RandomPlayer = kiv::ActionStatePlayer<InGamePlayRandomJobSystem>;
  /// Loads a kind's action settings (AssetLoader::LoadInGameRandomActionAsync in the
  /// game); null when the asset is missing.
  using ActionLoader = std::function<plat::Task<std::shared_ptr<kiv::ActionStateSettings>>(InGameRandomActionKind,
                                                                                         plat::CancellationToken)>;
  /// The seconds one further entry adds to a flight.
  static constexpr float AdditionalFlyTimeSec = 10.0f;

  InGamePlayRandomJobSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                            std::shared_ptr<InGameActionWorld> actionWorld, ActionLoader loader);

  /// Makes the two players, then subscribes; a load or parse failure reaches the caller.
  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void OnEntrySeagullEvent(const kiv::EventParameter& ep) override;
  void OnCrossSeagullEvent(const kiv::EventParameter& ep) override;

  /// The kind's player; null for a kind without one.
  [[nodiscard]] std::shared_ptr<RandomPlayer> Player(InGameRandomActionKind kind) const;

 private:
  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  std::shared_ptr<InGameActionWorld> inGameActionWorld_;
  ActionLoader loader_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
