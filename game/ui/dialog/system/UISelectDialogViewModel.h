#pragma once
// UISelectDialogViewModel: the view model of UISelectDialog, a system dialog (a container
// singleton that the view binds): the title, the content and the two options' labels.

#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace nerolu {

class UISelectDialogViewModel : public kiv::ViewModelBase {
 public:
  UISelectDialogViewModel() : kiv::ViewModelBase(true) {}
  std::string Title;
  std::string Content;
  std::string Option1Text;
  std::string Option2Text;

  /// Marks the view model changed with flag 1; completes at once.
  plat::Task<> LoadAsync(plat::CancellationToken) {
    SetChanged(1);
    return plat::Task<>::CompletedTask();
  }
};

}  // namespace nerolu
