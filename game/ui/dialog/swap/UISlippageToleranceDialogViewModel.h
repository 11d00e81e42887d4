#pragma once
// UISlippageToleranceDialogViewModel: the view model of UISlippageToleranceDialog, a swap
// dialog (a container singleton that the view binds): the tolerance in percent, which the
// page reads after "Decision".

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UISlippageToleranceDialogViewModel : public kiv::ViewModelBase {
 public:
  UISlippageToleranceDialogViewModel() : kiv::ViewModelBase(true) {}

  float SlippageTolerance = 0.5f;
};

}  // namespace nerolu
