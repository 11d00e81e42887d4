#pragma once
// UISelectDialogViewModel: the view model of UISelectDialog, a system dialog (a container
// singleton that the view binds).

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UISelectDialogViewModel : public kiv::ViewModelBase {
 public:
  UISelectDialogViewModel() : kiv::ViewModelBase(true) {}
  std::string Title;
  std::string Content;
  std::string Option1Text;
  std::string Option2Text;
};

}  // namespace nerolu
