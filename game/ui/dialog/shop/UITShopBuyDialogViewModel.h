#pragma once
// UITShopBuyDialogViewModel: the view model of UITShopBuyDialog, a shop dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITShopBuyDialogViewModel : public kiv::ViewModelBase {
 public:
  UITShopBuyDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
