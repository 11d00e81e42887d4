#pragma once
// UIConfirmCreateWalletDialogViewModel: the view model of UIConfirmCreateWalletDialog, a wallet
// dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIConfirmCreateWalletDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmCreateWalletDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
