#pragma once
// UIAlertZavoButtonDialogViewModel: the view model of UIAlertZavoButtonDialog, a shop dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIAlertZavoButtonDialogViewModel : public kiv::ViewModelBase {
 public:
  UIAlertZavoButtonDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
