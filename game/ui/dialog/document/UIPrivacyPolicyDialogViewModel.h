#pragma once
// UIPrivacyPolicyDialogViewModel: the view model of UIPrivacyPolicyDialog, which shows the privacy policy (a container
// singleton that the view binds; the page that opens the dialog writes the text first).

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIPrivacyPolicyDialogViewModel : public kiv::ViewModelBase {
 public:
  UIPrivacyPolicyDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The whole document as one text; it keeps its last value between openings.
  std::string Content;
};

}  // namespace nerolu
