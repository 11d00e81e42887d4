#pragma once
// UICreditsDialogViewModel: the view model of UICreditsDialog, which shows the credits (a container
// singleton that the view binds; the page that opens the dialog writes the text first).

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UICreditsDialogViewModel : public kiv::ViewModelBase {
 public:
  UICreditsDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The whole document as one text; it keeps its last value between openings.
  std::string Content;
};

}  // namespace nerolu
