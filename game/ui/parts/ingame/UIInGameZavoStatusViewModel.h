#pragma once
// The fishing game's caught-zavo panel: four slots, each a zavo size, its count and points.

#include <cstdint>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class UIGetZavoStatusViewModel : public kiv::ViewModelBase {
 public:
  UIGetZavoStatusViewModel() : kiv::ViewModelBase(true) {}

  EZavoType ZavoType = EZavoType::S;
  std::int32_t ZavoCount = 0;
  /// The size's tokens, exactly as the server wrote them.
  plat::Decimal PointValue;
};

class UIInGameZavoStatusViewModel : public kiv::ViewModelBase {
 public:
  UIInGameZavoStatusViewModel() : kiv::ViewModelBase(true) {}

  std::shared_ptr<UIGetZavoStatusViewModel> ZavoStatus1;
  std::shared_ptr<UIGetZavoStatusViewModel> ZavoStatus2;
  std::shared_ptr<UIGetZavoStatusViewModel> ZavoStatus3;
  std::shared_ptr<UIGetZavoStatusViewModel> ZavoStatus4;
};

}  // namespace nerolu
