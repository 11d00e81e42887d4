#pragma once
// UISwapTokenSelectDialogViewModel: the view model of UISwapTokenSelectDialog, a swap dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UISwapTokenSelectDialogViewModel : public kiv::ViewModelBase {
 public:
  UISwapTokenSelectDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
