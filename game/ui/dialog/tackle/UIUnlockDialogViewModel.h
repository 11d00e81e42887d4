#pragma once
// UIUnlockDialogViewModel: the view model of UIUnlockDialog, a tackle dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIUnlockDialogViewModel : public kiv::ViewModelBase {
 public:
  UIUnlockDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
