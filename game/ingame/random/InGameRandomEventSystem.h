#pragma once
// InGameRandomEventSystem: the random seagull events of a game. From StartGame on, once
// every seagullRandomEventInterval its machine draws once (InGameSignRules) and publishes
// EntrySeagull and CrossSeagull ("InGame") as the draw says; the hits counted as near are
// the announced ones less than three intervals ahead. Before StartGame and after TimeUp
// nothing is drawn; without its state-settings asset there is no machine and no seagull.
// Main thread only.

#include <cstdint>
#include <memory>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/random/InGameSignDraws.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

class InGameRandomEventSystemStateConst {
 public:
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/InGame/State/InGameRandomEventStateSettings.asset";
  static constexpr std::int64_t WaitStart = kiv::Kiv::H("WaitStart");
  static constexpr std::int64_t GenEvent = kiv::Kiv::H("GenEvent");
  static constexpr std::int64_t GenSeagullEvent = kiv::Kiv::H("GenSeagullEvent");
  static constexpr std::int64_t InitState = WaitStart;
};

class InGameRandomEventSystem final : public InGameSystemBase {
 public:
  using Machine = kiv::FunctionStateMachine<InGameRandomEventSystem>;

  /// `draws`: the page's shared generator (InGameRandomSignDraws over InGameRandom).
  InGameRandomEventSystem(std::shared_ptr<InGameRuntimeState> runtimeState, std::shared_ptr<InGameSignDraws> draws);

  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  void OnStartGameEvent(const kiv::EventParameter& ep) override;
  void OnTimeUpEvent(const kiv::EventParameter& ep) override;
  void TerminateSystem() override;

  void CheckSeagullRandomEvent(float deltaTime);
  void InitState(plat::CancellationToken cancelToken);
  void StartState();
  void StopState();
  void DisposeState();
  void UpdateState(float deltaTime);
  void ChangeState(std::int64_t state);
  [[nodiscard]] bool CheckState(std::int64_t state) const;
  [[nodiscard]] float SeagullTimer() const noexcept { return seagullTimer_; }

  static void RegisterStateFunctions(kiv::FunctionStateTable<InGameRandomEventSystem>& table);

 private:
  plat::Task<> State_WaitStart(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_GenEvent(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_GenSeagullEvent(Machine& machine, std::any parameter, plat::CancellationToken token);
  [[nodiscard]] float Interval() const noexcept;

  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  std::shared_ptr<InGameSignDraws> randomGenerator_;
  float seagullTimer_ = 0.0f;
  std::shared_ptr<Machine> machine_;
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
