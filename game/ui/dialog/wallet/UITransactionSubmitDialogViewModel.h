#pragma once
// UITransactionSubmitDialogViewModel: the view model of UITransactionSubmitDialog, a wallet dialog
// (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITransactionSubmitDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransactionSubmitDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
