#pragma once
// UITransactionHistoryDialogViewModel: the view model of UITransactionHistoryDialog, a wallet
// dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITransactionHistoryDialogViewModel : public kiv::ViewModelBase {
 public:
  UITransactionHistoryDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
