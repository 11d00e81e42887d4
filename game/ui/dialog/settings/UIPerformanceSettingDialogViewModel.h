#pragma once
// UIPerformanceSettingDialogViewModel: the view model of UIPerformanceSettingDialog, a settings
// dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIPerformanceSettingDialogViewModel : public kiv::ViewModelBase {
 public:
  UIPerformanceSettingDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
