#pragma once
// UITacklePowerUpDialogViewModel: the view model of UITacklePowerUpDialog, a tackle dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITacklePowerUpDialogViewModel : public kiv::ViewModelBase {
 public:
  UITacklePowerUpDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
