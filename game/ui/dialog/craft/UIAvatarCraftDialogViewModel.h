#pragma once
// UIAvatarCraftDialogViewModel: the view model of UIAvatarCraftDialog, a craft dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIAvatarCraftDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAvatarCraftDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
