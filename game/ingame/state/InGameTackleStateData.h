#pragma once
// Per deck cell: what the in-game code keeps of the cell's tackle (InGameTackleStateData)
// and of the land under it (InGameLandData). The cell's tackle and multi-hit state
// machines and its action players belong to the tackle-state system and the tackle job,
// which hold them here when they are built.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "framework/core/util/Handle.h"
#include "framework/logic/statemachine/FunctionStateMachineBase.h"
#include "game/ingame/state/InGameCatchZavoParameter.h"
#include "game/protocol/Enums.h"
#include "game/protocol/RecordsFwd.h"

namespace nerolu {

/// One catch result waiting to be shown on its cell: the state that shows it (Win, Lose,
/// Break or Revival) and the catch as the cell held it when the result arrived.
struct FightResultData {
  ::nerolu::DeckPosition DeckPosition;
  std::int64_t ResultStateId = 0;
  InGameTackleActionParameter TackleActionParameter;
};

struct InGameTackleStateData {
  /// The cell (1..16), written for every entry when the tackle-state system is set up.
  ::nerolu::DeckPosition DeckPosition;
  /// The cell's tackle state machine (states WaitZavo, HitZavo, Fight, ...), null until made.
  std::shared_ptr<kiv::FunctionStateMachineBase> TackleStateMachine;
  /// The cell's multi-hit state machine (states Idle, MultiHit), null until made.
  std::shared_ptr<kiv::FunctionStateMachineBase> TackleMultiHitStateMachine;
  /// The current state ids of the two machines, kept by their owner (0: none).
  std::int64_t TackleStateId = 0;
  std::int64_t TackleMultiHitStateId = 0;
  /// The catch the cell's players show next.
  InGameTackleActionParameter TackleActionParameter;
  /// The tackle's hearts when the game started.
  float PreDurabilityHearts = 0;
  std::string TackleImageUrl;
  /// The cell's running vibration pattern (invalid when none runs).
  kiv::Handle VibrationHandle = kiv::Handle::InvalidHandle;
  /// Catch results waiting to be shown, oldest first.
  std::deque<FightResultData> FightResultDataQueue;
  /// True while the cell shows a fight, a catch presentation or the miss-tap penalty.
  bool IsPlayingFishingAction = false;
  /// Catch results taken into the queue and not yet shown to their end (never below 0).
  std::int32_t FightZavoCount = 0;
  /// Seconds since the cell's auto-fishing timer started, and whether it runs.
  float AutoFishingTimer = 0;
  bool IsAutoFishingTimerActive = false;
};

struct InGameLandData {
  std::int32_t CommissionRate = 0;
  EZavoType MajorZavoType = EZavoType::S;
  /// The land's hit rates in this game (null until the game's deck is read).
  std::shared_ptr<const DeckHitRate> HitRate;
};

}  // namespace nerolu
