#pragma once
// UIRepairDialogViewModel: the view model of UIRepairDialog, a tackle dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIRepairDialogViewModel : public kiv::ViewModelBase {
 public:
  UIRepairDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
