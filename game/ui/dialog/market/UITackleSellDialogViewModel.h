#pragma once
// UITackleSellDialogViewModel: the view model of UITackleSellDialog, a market dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITackleSellDialogViewModel : public kiv::ViewModelBase {
 public:
  UITackleSellDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
