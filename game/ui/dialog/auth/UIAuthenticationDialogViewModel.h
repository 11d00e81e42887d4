#pragma once
// UIAuthenticationDialogViewModel: the view model of UIAuthenticationDialog, a sign-in or
// authentication dialog (a container singleton that the view binds). The passkey check is on
// from the start, and the passcode entry has its own view model from the start.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/parts/wallet/UIEnterPasscodeViewModel.h"

namespace nerolu {

class UIAuthenticationDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAuthenticationDialogViewModel() : kiv::ViewModelBase(true) {}

  bool UsePasskeyVerifyWebAuthnApi = true;
  std::shared_ptr<UIEnterPasscodeViewModel> EnterPasscodeViewModel = std::make_shared<UIEnterPasscodeViewModel>();
};

}  // namespace nerolu
