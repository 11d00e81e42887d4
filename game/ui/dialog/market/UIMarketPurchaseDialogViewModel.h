#pragma once
// UIMarketPurchaseDialogViewModel: the view model of UIMarketPurchaseDialog, a market dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIMarketPurchaseDialogViewModel : public kiv::ViewModelBase {
 public:
  UIMarketPurchaseDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
