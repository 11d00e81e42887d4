#pragma once
// UIAvatarSelectDialogViewModel: the view model of UIAvatarSelectDialog, the avatar choice dialog
// (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIAvatarSelectDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAvatarSelectDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
