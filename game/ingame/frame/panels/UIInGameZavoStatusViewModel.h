#pragma once
// UIInGameZavoStatusViewModel: the caught-zavo status of a fishing game, one slot per zavo
// size (S, M, L, X): how many were caught and the points they brought.

#include <cstdint>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

struct UIInGameZavoStatusSlot {
  std::int32_t ZavoCount = 0;
  float PointValue = 0;
};

class UIInGameZavoStatusViewModel : public kiv::ViewModelBase {
 public:
  UIInGameZavoStatusViewModel() : ViewModelBase(true) {}
  UIInGameZavoStatusSlot ZavoStatus1;
  UIInGameZavoStatusSlot ZavoStatus2;
  UIInGameZavoStatusSlot ZavoStatus3;
  UIInGameZavoStatusSlot ZavoStatus4;
};

}  // namespace nerolu
