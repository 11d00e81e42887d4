#pragma once
// UISaleOfExhibitDialogViewModel: the view model of UISaleOfExhibitDialog, a market dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UISaleOfExhibitDialogViewModel : public kiv::ViewModelBase {
 public:
  UISaleOfExhibitDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
