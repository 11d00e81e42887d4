#pragma once
// UIVolumeSettingDialogViewModel: the view model of UIVolumeSettingDialog, a settings dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIVolumeSettingDialogViewModel : public kiv::ViewModelBase {
 public:
  UIVolumeSettingDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
