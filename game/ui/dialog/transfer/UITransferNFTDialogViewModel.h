#pragma once
// UITransferNFTDialogViewModel: the view model of UITransferNFTDialog, a transfer dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITransferNFTDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransferNFTDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
