#pragma once
// UICapsuleCraftDialogViewModel: the view model of UICapsuleCraftDialog, a craft dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UICapsuleCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  UICapsuleCraftDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
