#pragma once
// UITackleLevelUpDialogViewModel: the view model of UITackleLevelUpDialog, a tackle dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITackleLevelUpDialogViewModel : public kiv::ViewModelBase {
 public:
  UITackleLevelUpDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
