#pragma once
// UIWhaleAppearanceDialogViewModel: the view model of UIWhaleAppearanceDialog, the dialog that
// announces a whale (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIWhaleAppearanceDialogViewModel : public kiv::ViewModelBase {
 public:
  UIWhaleAppearanceDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
