#pragma once
// UIEditTacklePriceDialogViewModel: the view model of UIEditTacklePriceDialog, a market dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIEditTacklePriceDialogViewModel : public kiv::ViewModelBase {
 public:
  UIEditTacklePriceDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
