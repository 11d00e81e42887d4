#pragma once
// UICommonMinMaxValueViewModel: the view model of UICommonMinMaxValue (made by the shop
// dialog on every refresh, not a container singleton): the pack's lowest and highest token
// amounts with their dollar values (texts the server formatted; a missing value is absent,
// not empty) and what the information button runs.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UICommonMinMaxValueViewModel : public kiv::ViewModelBase {
 public:
  enum ViewUpdateFlag : std::int32_t { All = 1, Part = 2 };

  UICommonMinMaxValueViewModel() : kiv::ViewModelBase(true) {}

  std::optional<std::string> Min;
  std::optional<std::string> MinUsd;
  std::optional<std::string> Max;
  std::optional<std::string> MaxUsd;
  std::function<void()> OnClickProbabilityButtonAction;
};

}  // namespace nerolu
