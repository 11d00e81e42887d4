#pragma once
// UIWalletFatalErrorDialogViewModel: the view model of UIWalletFatalErrorDialog, a wallet dialog
// (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIWalletFatalErrorDialogViewModel : public kiv::ViewModelBase {
 public:
  UIWalletFatalErrorDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
