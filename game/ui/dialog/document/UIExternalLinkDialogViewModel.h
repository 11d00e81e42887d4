#pragma once
// UIExternalLinkDialogViewModel: the view model of UIExternalLinkDialog, a document or link dialog
// (a container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIExternalLinkDialogViewModel : public kiv::ViewModelBase {
 public:
  UIExternalLinkDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
