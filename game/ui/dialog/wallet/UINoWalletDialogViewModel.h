#pragma once
// UINoWalletDialogViewModel: the view model of UINoWalletDialog, a wallet dialog (a container
// singleton that the view binds): the message shown.

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UINoWalletDialogViewModel : public kiv::ViewModelBase {
 public:
  UINoWalletDialogViewModel() : kiv::ViewModelBase(true) {}

  std::string MessageText;
};

}  // namespace nerolu
