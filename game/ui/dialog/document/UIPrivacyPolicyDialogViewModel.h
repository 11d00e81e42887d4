#pragma once
// UIPrivacyPolicyDialogViewModel: the view model of UIPrivacyPolicyDialog, a document or link
// dialog (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIPrivacyPolicyDialogViewModel : public kiv::ViewModelBase {
 public:
  UIPrivacyPolicyDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
