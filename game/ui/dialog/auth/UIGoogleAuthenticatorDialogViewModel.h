#pragma once
// UIGoogleAuthenticatorDialogViewModel: the view model of UIGoogleAuthenticatorDialog, a sign-in
// or authentication dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIGoogleAuthenticatorDialogViewModel : public kiv::ViewModelBase {
 public:
  UIGoogleAuthenticatorDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
