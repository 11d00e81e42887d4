#pragma once
// UILoginDialogViewModel: the view model of UILoginDialog, a sign-in or authentication dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UILoginDialogViewModel : public kiv::ViewModelBase {
 public:
  UILoginDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
