#pragma once
// UITackleBoostDialogViewModel: the view model of UITackleBoostDialog, a tackle dialog (a
// container singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITackleBoostDialogViewModel : public kiv::ViewModelBase {
 public:
  UITackleBoostDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
