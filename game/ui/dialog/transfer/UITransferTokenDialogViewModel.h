#pragma once
// UITransferTokenDialogViewModel: the view model of UITransferTokenDialog, a transfer dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITransferTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransferTokenDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
