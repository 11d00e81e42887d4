#pragma once
// UIAlertZavoButtonDialogViewModel: the view model of UIAlertZavoButtonDialog (a container
// singleton): the title, the server's refusal reasons joined by "\n", and whether the
// buy-UT button is asked for.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIAlertZavoButtonDialogViewModel : public kiv::ViewModelBase {
 public:
  enum ViewUpdateFlag : std::int32_t { All = 1, Part = 2 };

  UIAlertZavoButtonDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIAlertZavoButtonDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIAlertZavoButtonDialogViewModel>();
  }

  std::string Title;
  std::string Content;
  bool IsShowBuyZavoButton = false;

  /// Marks the model changed with flag All; completes at once.
  virtual plat::Task<> LoadAsync(plat::CancellationToken) {
    SetChanged(ViewUpdateFlag::All);
    return plat::Task<>::CompletedTask();
  }
};

}  // namespace nerolu
