#pragma once
// UILanguageSettingDialogViewModel: the view model of UILanguageSettingDialog, a settings dialog
// (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UILanguageSettingDialogViewModel : public kiv::ViewModelBase {
 public:
  UILanguageSettingDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
