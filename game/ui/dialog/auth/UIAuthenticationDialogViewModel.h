#pragma once
// UIAuthenticationDialogViewModel: the view model of UIAuthenticationDialog, a sign-in or
// authentication dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIAuthenticationDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAuthenticationDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
