#pragma once
// InGameRuntimeState: everything the systems, commands and view model of one fishing game
// share: the loop's frame count and time step, the game's times and energy, the hits the
// server announced (LatestPollingResult), the per-cell tackle and land data, the catch
// cut scenes waiting to play, the adverts, and the state machines of the systems. One
// instance per in-game page, made by the in-game scope. Main thread only; nothing here
// is locked.

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/logic/statemachine/FunctionStateMachineBase.h"
#include "game/app/settings/InGameSettings.h"
#include "game/ingame/state/InGameCatchZavoParameter.h"
#include "game/ingame/state/InGameCutSceneData.h"
#include "game/ingame/state/InGameHitSignEffectStateData.h"
#include "game/ingame/state/InGameLatestPollingResult.h"
#include "game/ingame/state/InGameSkillEffectParameter.h"
#include "game/ingame/state/InGameSkillEffectStateData.h"
#include "game/ingame/state/InGameTackleStateData.h"
#include "game/protocol/FishingRecords.h"
#include "game/protocol/ValueObjects.h"
#include "platform/async/CancellationToken.h"
#include "platform/time/DateTime.h"

namespace nerolu {

/// Where the game goes when its loop ends.
enum class InGameResultKind : std::int32_t { GameResult = 0, Home = 1 };

class InGameRuntimeState {
 public:
  /// The number of deck cells.
  static constexpr std::int32_t DeckCellCount = 16;

  explicit InGameRuntimeState(std::shared_ptr<const ::nerolu::InGameSettings> settings = {})
      : InGameSettings(std::move(settings)) {}

  std::shared_ptr<const ::nerolu::InGameSettings> InGameSettings;
  std::int32_t InGameFrameCount = 0;
  float DeltaTime = 0;
  plat::CancellationToken PageCancelToken;
  Stamina GameStartStaminaValue;
  std::shared_ptr<kiv::FunctionStateMachineBase> InGameStateMachine;
  plat::DateTime GameEndTime = plat::DateTime::MinValue();
  /// willEndAt - now at the last start or poll result, in seconds.
  float GameTotalPlayTime = 0;
  float GameRemainingTime = 0;
  std::shared_ptr<kiv::FunctionStateMachineBase> InGameServerStateMachine;
  std::int32_t PollCount = 0;
  double PoolingIntervalTimeSec = 0;
  InGameLatestPollingResult LatestPollingResult;
  /// The hit id of the latest catch request (written by the catch delegate); empty: none.
  std::string HitId;
  bool PreventTapWhileNotHit = false;
  bool IsGameLoopEnd = false;
  InGameResultKind GameResultKind = InGameResultKind::GameResult;
  std::shared_ptr<::nerolu::FinishGameApiResult> FinishGameApiResult;
  std::shared_ptr<kiv::FunctionStateMachineBase> UserInputStateMachine;
  std::array<InGameTackleStateData, DeckCellCount> TackleStateDataArray{};
  std::deque<std::pair<DeckPosition, InGameTackleActionParameter>> TackleCutSceneRequestQueue;
  DeckPosition CurrentSelectedDeckPosition{-1};
  std::array<InGameLandData, DeckCellCount> LandDataArray{};
  std::int32_t AutoFishingLevel = 0;
  bool IsAutoFishingOn = true;
  bool IsQuickZavo = false;
  std::shared_ptr<::nerolu::InGameItemUseEffectParameter> ItemUseEffectParameter;
  bool IsAllEffectSkipped = false;
  std::shared_ptr<::nerolu::InGameSkillEffectParameterContainer> SkillEffectParameterContainer;
  std::shared_ptr<kiv::FunctionStateMachineBase> CutSceneStateMachine;
  /// The cut-scene job's players by InGameCutSceneKind (the last entry stays empty).
  std::array<InGameCutSceneData, 3> CutSceneDataArray{};
  /// Cut scenes queued for the cut-scene job's machine, oldest first.
  std::deque<InGameCutSceneRequest> CutScenePlayRequestQueue;
  /// The skill-effect job's slots, one per ETackleSkillEffectType (index = type).
  std::array<InGameSkillEffectStateData, 8> SkillEffectStateDataArray{};
  std::shared_ptr<kiv::FunctionStateMachineBase> RandomStateMachine;
  /// The hit signs of the 16 cells (entry = position - 1).
  std::array<InGameHitSignEffectStateData, DeckCellCount> HitSignEffectStateDataArray{};
  /// The random job's seagull players by InGameRandomActionKind.
  std::array<InGameRandomActionData, 2> RandomActionDataArray{};
  std::shared_ptr<kiv::FunctionStateMachineBase> AdvertisementStateMachine;
  /// The ads of the last start or poll result (null before the first).
  std::shared_ptr<const std::vector<std::shared_ptr<Advertisement>>> AdvertisementDataArray;

  /// The tap session of a cell: the hit id of the bite it shows. A position outside 1..16
  /// reads empty and writes nothing.
  void SetTapSessionHitId(DeckPosition position, std::string hitId);
  [[nodiscard]] const std::string& GetTapSessionHitId(DeckPosition position) const noexcept;
  void ClearTapSessionHitId(DeckPosition position) noexcept;
  void ClearAllTapSessionHitIds() noexcept;
  /// The cell's tackle machine is in HitZavo / its multi-hit machine in MultiHit.
  [[nodiscard]] bool IsDeckHitFinish(DeckPosition position) const noexcept;
  [[nodiscard]] bool IsDeckMultiHitFinish(DeckPosition position) const noexcept;
  void SetEnableAutoFishing(bool isOn) noexcept { IsAutoFishingOn = isOn; }

  /// The cell's entry of TackleStateDataArray / LandDataArray; null outside 1..16.
  [[nodiscard]] InGameTackleStateData* TackleStateData(DeckPosition position) noexcept;
  [[nodiscard]] const InGameLandData* LandData(DeckPosition position) const noexcept;
  /// Whether the position names a deck cell (1..16).
  [[nodiscard]] static constexpr bool IsDeckCell(DeckPosition position) noexcept {
    return position.Value >= 1 && position.Value <= DeckCellCount;
  }

 private:
  std::array<std::string, DeckCellCount> tapSessionHitIdByDeckIndex_{};
};

}  // namespace nerolu
