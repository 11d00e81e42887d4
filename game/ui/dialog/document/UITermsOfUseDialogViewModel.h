#pragma once
// UITermsOfUseDialogViewModel: the view model of UITermsOfUseDialog, which shows the terms of use (a container
// singleton that the view binds; the page that opens the dialog writes the text first).

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UITermsOfUseDialogViewModel : public kiv::ViewModelBase {
 public:
  UITermsOfUseDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The whole document as one text; it keeps its last value between openings.
  std::string Content;
};

}  // namespace nerolu
