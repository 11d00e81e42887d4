#pragma once
// UIExternalLinkDialogViewModel: the view model of UIExternalLinkDialog, a document or link dialog
// (a container singleton that the view binds).

#include <string>

#include "framework/ui/view/ViewModelBase.h"

namespace nerolu {

class UIExternalLinkDialogViewModel : public kiv::ViewModelBase {
 public:
  UIExternalLinkDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The address asked about; may be empty. It keeps its last value between openings.
  std::string ExternalLink;
};

}  // namespace nerolu
