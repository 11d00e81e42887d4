#pragma once
// UIInGameStaminaInfoViewModel: the energy panel of a fishing game: the current and the
// maximum energy. The open-game command fills both; the time-event system lowers the
// current one every frame and marks the model changed.

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class UIInGameStaminaInfoViewModel : public kiv::ViewModelBase {
 public:
  UIInGameStaminaInfoViewModel() : ViewModelBase(true) {}
  Stamina DeckNumGaugeValue;
  Stamina DeckNumGaugeMaxValue;
};

}  // namespace nerolu
