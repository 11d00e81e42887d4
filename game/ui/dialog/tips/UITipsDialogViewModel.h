#pragma once
// UITipsDialogViewModel: the view model of UITipsDialog, the tips dialog (a container singleton
// that the view binds).

#include <string>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITipsDialogViewModel : public kiv::ViewModelBase {
 public:
  UITipsDialogViewModel() : kiv::ViewModelBase(true) {}
  /// One page of tips per entry.
  std::vector<std::string> ContentTextList;
};

}  // namespace nerolu
