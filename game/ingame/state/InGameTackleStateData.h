#pragma once
// Per deck cell: what the in-game code keeps of the cell's tackle (InGameTackleStateData)
// and of the land under it (InGameLandData). The cell's tackle and multi-hit state
// machines and its action players belong to the tackle-state system and the tackle job,
// which hold them here when they are built.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Handle.h"
#include "framework/logic/statemachine/FunctionStateMachineBase.h"
#include "game/ingame/state/InGameCatchZavoParameter.h"
#include "game/protocol/Enums.h"
#include "game/protocol/RecordsFwd.h"

namespace nerolu {

struct InGameTackleStateData {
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
};

struct InGameLandData {
  std::int32_t CommissionRate = 0;
  EZavoType MajorZavoType = EZavoType::S;
  /// The land's hit rates in this game (null until the game's deck is read).
  std::shared_ptr<const DeckHitRate> HitRate;
};

}  // namespace nerolu
