#pragma once
// UITokenCraftDialogViewModel: the view model of UITokenCraftDialog, a craft dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITokenCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  UITokenCraftDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
