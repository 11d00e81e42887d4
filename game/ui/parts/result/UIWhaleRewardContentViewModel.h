#pragma once
// A whale reward row (its whale, picture, token and reward, hits and difficulty) and a
// yield breakdown row of the catch cut scene.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/controls/image/UITokenImg.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/numeric/Decimal.h"

namespace nerolu {

class UIWhaleRewardContentViewModel : public kiv::ViewModelBase {
 public:
  UIWhaleRewardContentViewModel() : kiv::ViewModelBase(true) {}

  std::string WhaleId;
  std::string WhaleName;
  std::shared_ptr<UIUrlImageViewModel> WhaleImageUrlViewModel;
  std::shared_ptr<UITokenImgViewModel> TokenImgViewModel;
  plat::Decimal TokenValue;
  std::int32_t HitNum = 0;
  std::int32_t Difficulty = 0;
};

class UIYieldTokenValueViewModel : public kiv::ViewModelBase {
 public:
  UIYieldTokenValueViewModel() : kiv::ViewModelBase(true) {}

  EYieldParameterType YieldParameterType = EYieldParameterType::BASE;
  std::string YieldValue;
  std::string CommissionRate;
};

}  // namespace nerolu
