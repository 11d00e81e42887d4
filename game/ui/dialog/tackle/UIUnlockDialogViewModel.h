#pragma once
// UIUnlockDialogViewModel: the view model of UIUnlockDialog (a container singleton that the
// view binds): unlocking the tackle's skill.

#include <functional>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/controls/point/UIConsumePointValue.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIUnlockDialogViewModel : public kiv::ViewModelBase {
 public:
  using UnlockApiActionDelegate = std::function<plat::Task<>(nerolu::TackleId, plat::CancellationToken)>;

  UIUnlockDialogViewModel() : kiv::ViewModelBase(true) {}

  nerolu::TackleId TackleId;
  bool IsEnableUnlockSKill = false;
  std::string ErrorMessage;
  bool IsShowBuyZavoButton = false;
  std::shared_ptr<UIConsumePointValueViewModel> CostPointViewModel;
  UnlockApiActionDelegate UnlockApiAction;
};

}  // namespace nerolu
