#pragma once
// UIDownloadStartConfirmationDialogViewModel: the view model of UIDownloadStartConfirmationDialog,
// a system dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIDownloadStartConfirmationDialogViewModel : public kiv::ViewModelBase {
 public:
  UIDownloadStartConfirmationDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
