#pragma once
// UITackleAddPointDialogViewModel: the view model of UITackleAddPointDialog (a container
// singleton that the view binds): a tackle's remaining points, distributed by the player
// over its four attributes under their caps. The dialog writes the points still
// undistributed back into AvailablePoint when the decision is taken.

#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/TackleRecords.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/controls/point/UIAddPointValue.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UITackleAddPointDialogViewModel : public kiv::ViewModelBase {
 public:
  /// Spends the distributed points on the server.
  using ConsumeRemainingPointApiActionDelegate =
      std::function<plat::Task<>(nerolu::TackleId, std::shared_ptr<ConsumeRemainingPointInput>, plat::CancellationToken)>;

  UITackleAddPointDialogViewModel() : kiv::ViewModelBase(true) {}

  nerolu::TackleId TackleId;
  /// The points still to distribute (one decimal).
  float AvailablePoint = 0;
  /// Per attribute, its cap and its current value.
  std::shared_ptr<UIAddPointValueViewModel> LureData = std::make_shared<UIAddPointValueViewModel>();
  std::shared_ptr<UIAddPointValueViewModel> ReelData = std::make_shared<UIAddPointValueViewModel>();
  std::shared_ptr<UIAddPointValueViewModel> LineData = std::make_shared<UIAddPointValueViewModel>();
  std::shared_ptr<UIAddPointValueViewModel> RodData = std::make_shared<UIAddPointValueViewModel>();
  ConsumeRemainingPointApiActionDelegate ConsumeRemainingPointApiAction;
};

}  // namespace nerolu
