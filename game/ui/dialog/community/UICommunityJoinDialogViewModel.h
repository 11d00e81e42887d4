#pragma once
// UICommunityJoinDialogViewModel: the view model of UICommunityJoinDialog, a community dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UICommunityJoinDialogViewModel : public kiv::ViewModelBase {
 public:
  UICommunityJoinDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
