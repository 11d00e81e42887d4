#pragma once
// UITransactionSubmitDialogViewModel: the view model of UITransactionSubmitDialog, a wallet
// dialog (a container singleton that the view binds): the side the transaction left from.

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/dialog/wallet/UITransactionSubmitDialogDisplayMode.h"

namespace nerolu {

class UITransactionSubmitDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransactionSubmitDialogViewModel() : kiv::ViewModelBase(true) {}

  UITransactionSubmitDialogDisplayMode DisplayMode = UITransactionSubmitDialogDisplayMode::Spending;
};

}  // namespace nerolu
