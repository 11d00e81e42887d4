#pragma once
// UIConfirmTransferTokenDialogViewModel: the view model of UIConfirmTransferTokenDialog, a
// transfer dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIConfirmTransferTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmTransferTokenDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
