#pragma once
// UIConfirmSwapDialogViewModel: the view model of UIConfirmSwapDialog, a swap dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIConfirmSwapDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmSwapDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
