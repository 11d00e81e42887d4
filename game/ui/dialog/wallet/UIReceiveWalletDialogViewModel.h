#pragma once
// UIReceiveWalletDialogViewModel: the view model of UIReceiveWalletDialog, a wallet dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIReceiveWalletDialogViewModel : public kiv::ViewModelBase {
 public:
  UIReceiveWalletDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
