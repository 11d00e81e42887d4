#pragma once
// UICreditsDialogViewModel: the view model of UICreditsDialog, a document or link dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UICreditsDialogViewModel : public kiv::ViewModelBase {
 public:
  UICreditsDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
