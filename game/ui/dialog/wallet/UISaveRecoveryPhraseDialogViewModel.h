#pragma once
// UISaveRecoveryPhraseDialogViewModel: the view model of UISaveRecoveryPhraseDialog, a wallet
// dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UISaveRecoveryPhraseDialogViewModel : public kiv::ViewModelBase {
 public:
  UISaveRecoveryPhraseDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
