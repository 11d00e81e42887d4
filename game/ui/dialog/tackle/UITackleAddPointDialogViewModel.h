#pragma once
// UITackleAddPointDialogViewModel: the view model of UITackleAddPointDialog, a tackle dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITackleAddPointDialogViewModel : public kiv::ViewModelBase {
 public:
  UITackleAddPointDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
