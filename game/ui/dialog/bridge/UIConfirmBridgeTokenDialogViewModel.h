#pragma once
// UIConfirmBridgeTokenDialogViewModel: the view model of UIConfirmBridgeTokenDialog, a bridge
// dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIConfirmBridgeTokenDialogViewModel : public kiv::ViewModelBase {
 public:
  UIConfirmBridgeTokenDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
