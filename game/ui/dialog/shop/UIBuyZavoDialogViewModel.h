#pragma once
// UIBuyZavoDialogViewModel: the view model of UIBuyZavoDialog, a shop dialog (a container
// singleton that the view binds).

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIBuyZavoDialogViewModel : public kiv::ViewModelBase {
 public:
  UIBuyZavoDialogViewModel() : kiv::ViewModelBase(true) {}
};

}  // namespace nerolu
