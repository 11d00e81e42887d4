#pragma once
// UITermsOfUseDialogViewModel: the view model of UITermsOfUseDialog, a document or link dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITermsOfUseDialogViewModel : public kiv::ViewModelBase {
 public:
  UITermsOfUseDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
