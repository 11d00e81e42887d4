#pragma once
// UIWalletFatalErrorDialogViewModel: the view model of UIWalletFatalErrorDialog, a wallet
// dialog (a container singleton that the view binds): the title and the message.

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIWalletFatalErrorDialogViewModel : public kiv::ViewModelBase {
 public:
  UIWalletFatalErrorDialogViewModel() : kiv::ViewModelBase(true) {}

  std::string ErrorTitle;
  std::string ErrorMessage;
};

}  // namespace nerolu
