#pragma once
// UIExternalLinkDialogViewModel: the view model of UIExternalLinkDialog, which asks whether to
// leave the game for an outside address (a container singleton that the view binds).

#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UIExternalLinkDialogViewModel : public kiv::ViewModelBase {
 public:
  UIExternalLinkDialogViewModel() : kiv::ViewModelBase(true) {}
  /// The address asked about; may be empty. It keeps its last value between openings.
  std::string ExternalLink;

  /// Marks the view model changed with flag 1 and completes at once.
  virtual plat::Task<> LoadAsync(plat::CancellationToken cancelToken) {
    (void)cancelToken;
    SetChanged(1);
    return plat::Task<>::CompletedTask();
  }
};

}  // namespace nerolu
