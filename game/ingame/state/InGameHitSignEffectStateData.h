#pragma once
// InGameHitSignEffectStateData: one deck cell of the hit signs: its machine (null for a
// cell without a tackle), the zavo type of the sign it shows or last showed, and whether
// a shadow is on it.

#include <memory>

#include "framework/logic/statemachine/FunctionStateMachineBase.h"
#include "game/protocol/Enums.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

struct InGameHitSignEffectStateData {
  ::nerolu::DeckPosition DeckPosition{0};
  std::shared_ptr<kiv::FunctionStateMachineBase> HitZavoSignStateMachine;
  EZavoType ZavoType = EZavoType::S;
  bool IsExistZavo = false;
};

}  // namespace nerolu
