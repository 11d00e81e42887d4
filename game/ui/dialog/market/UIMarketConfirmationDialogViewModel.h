#pragma once
// UIMarketConfirmationDialogViewModel: the view model of UIMarketConfirmationDialog, a market
// dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIMarketConfirmationDialogViewModel : public kiv::ViewModelBase {
 public:
  UIMarketConfirmationDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
