#pragma once
// UISlippageToleranceDialogViewModel: the view model of UISlippageToleranceDialog, a swap dialog
// (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UISlippageToleranceDialogViewModel : public kiv::ViewModelBase {
 public:
  UISlippageToleranceDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
