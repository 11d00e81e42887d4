#pragma once
// InGameHitSignEffectControlSystem: the hit signs on the deck cells. Every cell that holds
// a tackle has a small machine (StartGame, NoSign, ZavoShadow, ZavoPick); once every
// hitSignEffectInterval all cells are checked in position order, each drawing at most
// once from the page's generator (InGameSignRules): real signs lead up to the announced
// hits, fake ones start and end at random. Shadows fade through FishingDeckUtil without
// being awaited; picks and waits go to the tackle action job. Without its state-settings
// asset no machine is made and no sign shows. Main thread only.

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "framework/logic/statemachine/FunctionStateMachine.h"
#include "game/deck/service/FishingDeckService.h"
#include "game/ingame/event/InGameSystemBase.h"
#include "game/ingame/job/IInGameTackleActionRequests.h"
#include "game/ingame/random/InGameSignDraws.h"
#include "game/ingame/random/InGameSignRules.h"
#include "game/ingame/state/InGameHitSignEffectParameter.h"
#include "game/ingame/state/InGameRuntimeState.h"

namespace nerolu {

class InGameHitSignEffectControlSystemStateConst {
 public:
  static constexpr const char* FileAddress =
      "Assets/Project/Runtime/Asset/Local/Page/InGame/State/InGameHitSignEffectStateSettings.asset";
  static constexpr std::int64_t StartGame = kiv::Kiv::H("StartGame");
  static constexpr std::int64_t NoSign = kiv::Kiv::H("NoSign");
  static constexpr std::int64_t ZavoShadow = kiv::Kiv::H("ZavoShadow");
  static constexpr std::int64_t ZavoPick = kiv::Kiv::H("ZavoPick");
  static constexpr std::int64_t InitState = StartGame;
  struct StartGameEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
  struct NoSignEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
  struct ZavoShadowEvent {
    static constexpr std::int64_t Next = kiv::Kiv::H("next");
  };
};

class InGameHitSignEffectControlSystem final : public InGameSystemBase {
 public:
  using Machine = kiv::FunctionStateMachine<InGameHitSignEffectControlSystem>;

  InGameHitSignEffectControlSystem(std::shared_ptr<InGameRuntimeState> runtimeState,
                                   std::shared_ptr<InGameSignDraws> randomGenerator,
                                   std::shared_ptr<FishingDeckService> fishingDeckService,
                                   std::shared_ptr<IInGameTackleActionRequests> tackleActionJob);

  plat::Task<> InitializeSystemAsync(plat::CancellationToken token) override;
  plat::Task<> OnPostInitGameEventAsync(const kiv::EventParameter& ep, plat::CancellationToken token) override;
  plat::Task<> StartSystemAsync(plat::CancellationToken token) override;
  void OnStartGameEvent(const kiv::EventParameter& ep) override;
  void UpdateSystem(float deltaTime, plat::CancellationToken token) override;
  void OnTimeUpEvent(const kiv::EventParameter& ep) override;
  void TerminateSystem() override;

  void CheckHitSignEffect(float deltaTime);
  void ShowRealHitSignEffect(DeckPosition position, const InGameHitSignEffectParameter& hit, double remainTime);
  void ShowFakeHitSignEffect(DeckPosition position);
  void FinishHitSignEffect(DeckPosition position);
  void FinishHitSignEffectForce(DeckPosition position, bool isDeleteZavoShadow);
  [[nodiscard]] EZavoType GetRandomZavoType();

  void InitState(plat::CancellationToken cancelToken);
  void StartState();
  void StopState();
  void DisposeState();
  void UpdateState(float deltaTime);
  void ChangeState(DeckPosition position, std::int64_t state, std::any parameter);
  [[nodiscard]] bool CheckState(DeckPosition position, std::int64_t state) const;
  /// The cell's state as the rules see it (StartGame for a cell without a machine).
  [[nodiscard]] InGameHitSignState CellState(DeckPosition position) const;

  /// Whether the cell holds a tackle and gets a machine (the deck view's
  /// IsEnableDeckCell unless a test replaces it).
  std::function<bool(DeckPosition)> IsEnableDeckCell;

  static void RegisterStateFunctions(kiv::FunctionStateTable<InGameHitSignEffectControlSystem>& table);

 private:
  plat::Task<> State_StartGame(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_NoSign(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ZavoShadow(Machine& machine, std::any parameter, plat::CancellationToken token);
  plat::Task<> State_ZavoPick(Machine& machine, std::any parameter, plat::CancellationToken token);
  [[nodiscard]] InGameHitSignEffectStateData* Cell(DeckPosition position) const noexcept;
  [[nodiscard]] Machine* CellMachine(DeckPosition position) const noexcept;
  [[nodiscard]] InGameTackleActionKind TackleAction(DeckPosition position) const;
  void HideShadow(DeckPosition position, EZavoType zavoType);

  std::shared_ptr<InGameRuntimeState> inGameRuntimeState_;
  std::shared_ptr<InGameSignDraws> randomGenerator_;
  std::shared_ptr<FishingDeckService> fishingDeckService_;
  std::shared_ptr<IInGameTackleActionRequests> inGamePlayTackleActionJobSystem_;
  float timer_ = 0.0f;
  std::array<std::shared_ptr<Machine>, InGameRuntimeState::DeckCellCount> machines_{};
  kiv::OwnerGuard ownerGuard_{this};  // last: the owner ends before its members do
};

}  // namespace nerolu
