#pragma once
// UIItemCraftDialogViewModel: the view model of UIItemCraftDialog, a craft dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIItemCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  UIItemCraftDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
