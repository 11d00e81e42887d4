#pragma once
// UIRepairDialogViewModel: the view model of UIRepairDialog (a container singleton that the
// view binds): the content of the dialog's information balloon.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/help/UIHelpPopup.h"

namespace nerolu {

class UIRepairDialogViewModel : public kiv::ViewModelBase {
 public:
  UIRepairDialogViewModel() : kiv::ViewModelBase(true) {}

  std::shared_ptr<UIHelpPopupViewModel> InformationViewModel;
};

}  // namespace nerolu
