#pragma once
// InGamePlayCutSceneActionJobSystem: the opening cut scenes of a game (all item-use
// effects, all skill effects), each an action-state player of its action asset owned by
// the job. PlayCutSceneAsync plays one and completes when its player stops (finished or
// cancelled); it publishes no event. PlayCutScene queues one for the job's machine, whose
// PlayCutScene state publishes StartPlayCutScene, plays the queue dry (requests made
// meanwhile included), fires "end" back to PlayWait and publishes EndPlayCutScene: only
// such a pass gates the page's input.
//
// A kind whose action asset is missing has no player, and without the state-settings
// asset there is no machine: a request that would need either is logged and its caller
// completed at once, with nothing played. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/logic/actionstate/ActionStatePlayer.h"
#include "framework/logic/actionstate/ActionStateSettings.h"
#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/ingame/action/InGameActionWorld.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

class InGamePlayCutSceneActionJobSystemStateConst {
 public:
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/InGame/State/InGameCutSceneStateSettings.asset";
  static constexpr std::int64_t PlayWait = kiv::Kiv::H("PlayWait");
  static constexpr std::int64_t PlayCutScene = kiv::Kiv::H("PlayCutScene");
  static constexpr std::int64_t InitState = PlayWait;
  struct PlayCutSceneEvent {
    static constexpr std::int64_t End = kiv::Kiv::H("end");
  };
};

class InGamePlayCutSceneActionJobSystem final : public InGameSystemBase {
 public:
  using Machine = kiv::FunctionStateMachine<InGamePlayCutSceneActionJobSystem>;
  using CutScenePlayer = kiv::ActionStatePlayer<InGamePlayCutSceneActionJobSystem, InGameCutSceneParameter>;
  /// Loads a kind's action settings (AssetLoader::LoadInGameCutSceneActionAsync in the
  /// game); null when the asset is missing.
  using ActionLoader = std::function<plat::Task<std::shared_ptr<kiv::ActionStateSettings>>(InGameCutSceneKind,
                                                                                         plat::CancellationToken)>;

  InGamePlayCutSceneActionJobSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                    std::shared_ptr<InGameActionWorld> actionWorld, ActionLoader loader);
  ~InGamePlayCutSceneActionJobSystem() override;

  /// Makes the players of AllSkillEffect and AllItemUseEffect, subscribes, makes the machine.
  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void OnPostInitGameEvent(const kiv::EventParameter& ep) override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  void TerminateSystem() override;

  /// Plays one cut scene; completes when its player has stopped. A failure or cancel of
  /// the wait passes to the caller (the current kind then stays).
  plat::Task<> PlayCutSceneAsync(InGameCutSceneKind kind, InGameCutSceneParameter parameter,
                                 std::function<void()> onComplete, plat::CancellationToken cancelToken);
  /// Queues a cut scene for the machine and returns at once.
  void PlayCutScene(InGameCutSceneKind kind, InGameCutSceneParameter parameter, std::function<void()> onComplete);
  /// Cancels the cut scene of `kind` when one is current (FinishCancel on its player).
  void CancelCurrentPlayCutScene(InGameCutSceneKind kind);
  [[nodiscard]] InGameCutSceneKind GetCurrentPlayCutSceneKind() const noexcept { return currentPlayCutSceneKind_; }
  plat::Task<> ReloadAction(InGameCutSceneKind kind, plat::CancellationToken cancelToken);

  void InitState(plat::CancellationToken cancelToken);
  void StartState();
  void StopState();
  void DisposeState();
  void UpdateState(float deltaTime);
  void ChangeState(std::int64_t state);
  void ExecStateEvent(std::int64_t eventId);
  [[nodiscard]] bool CheckState(std::int64_t state) const;

  /// The kind's player; null for a kind without one.
  [[nodiscard]] std::shared_ptr<CutScenePlayer> Player(InGameCutSceneKind kind) const;

  static void RegisterStateFunctions(kiv::FunctionStateTable<InGamePlayCutSceneActionJobSystem>& table);

 private:
  plat::Task<> State_PlayWait(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_PlayCutScene(Machine& machine, std::any parameter, plat::CancellationToken token);
  [[nodiscard]] InGameCutSceneData* Entry(InGameCutSceneKind kind) const noexcept;

  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  std::shared_ptr<InGameActionWorld> inGameActionWorld_;
  ActionLoader loader_;
  InGameCutSceneKind currentPlayCutSceneKind_ = InGameCutSceneKind::AllSkillEffect;
  std::shared_ptr<Machine> machine_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

/// The land actions' job: it exists in the world and does nothing.
class InGamePlayLandActionJobSystem final : public InGameSystemBase {
 public:
  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void UpdateSystem(float /*deltaTime*/, plat::CancellationToken /*token*/) override {}

 private:
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
