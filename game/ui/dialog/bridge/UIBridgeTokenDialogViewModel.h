#pragma once
// UIBridgeTokenDialogViewModel: the view model of UIBridgeTokenDialog, a bridge dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIBridgeTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  UIBridgeTokenDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
