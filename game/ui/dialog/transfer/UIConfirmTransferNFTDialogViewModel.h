#pragma once
// UIConfirmTransferNFTDialogViewModel: the view model of UIConfirmTransferNFTDialog, a transfer
// dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIConfirmTransferNFTDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmTransferNFTDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
