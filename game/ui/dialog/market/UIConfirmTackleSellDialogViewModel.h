#pragma once
// UIConfirmTackleSellDialogViewModel: the view model of UIConfirmTackleSellDialog, a market dialog
// (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIConfirmTackleSellDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmTackleSellDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
