#pragma once
// UITMarketBuyDialogViewModel: the view model of UITMarketBuyDialog, a market dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITMarketBuyDialogViewModel : public kiv::ViewModelBase {
 public:
  UITMarketBuyDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
