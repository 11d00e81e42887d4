#pragma once
// The result lists: one catch (its zavo and tackle pictures, the outcome, the weight, the
// new mark) and one fishing game's summary row.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointIconAndValue.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/time/DateTime.h"

namespace nerolu {

class UIResultContentViewModel : public kiv::ViewModelBase {
 public:
  UIResultContentViewModel() : kiv::ViewModelBase(true) {}

  std::shared_ptr<UIUrlImageViewModel> ZavoUrlImageViewModel;
  std::shared_ptr<UIUrlImageViewModel> TackleUrlImageViewModel;
  EGameFinishResultHitResult State = EGameFinishResultHitResult::SUCCESS;
  std::string Weight;
  bool IsNew = false;
};

class UIResultHistoryViewModel : public kiv::ViewModelBase {
 public:
  UIResultHistoryViewModel() : kiv::ViewModelBase(true) {}

  std::string TotalWeight;
  std::string PlayTime;
  std::shared_ptr<UIPointIconAndValueViewModel> ZavoPointIconAndValueViewModel;
  std::shared_ptr<UIPointIconAndValueViewModel> EnergyPointIconAndValueViewModel;
  std::function<plat::Task<>(plat::CancellationToken)> OnButtonClicked;
  /// When the game was played (UTC); without it the summary shows the time of its refresh.
  std::optional<plat::DateTime> PlayedAt;
};

}  // namespace nerolu
