#pragma once
// UICommunityLeaveDialogViewModel: the view model of UICommunityLeaveDialog, a community dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UICommunityLeaveDialogViewModel : public kiv::ViewModelBase {
 public:
  UICommunityLeaveDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
