#pragma once
// UIMarketPurchaseDialogViewModel: the view model of UIMarketPurchaseDialog (a container
// singleton): the bought item's name for the completion report's title.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class UIMarketPurchaseDialogViewModel : public kiv::ViewModelBase {
 public:
  enum ViewUpdateFlag : std::int32_t { All = 0, Part = 1 };

  UIMarketPurchaseDialogViewModel() : kiv::ViewModelBase(true) {}
  static std::shared_ptr<UIMarketPurchaseDialogViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIMarketPurchaseDialogViewModel>();
  }

  std::string ItemName;

  /// Marks the model changed with flag All; completes at once.
  virtual plat::Task<> LoadAsync(plat::CancellationToken) {
    SetChanged(ViewUpdateFlag::All);
    return plat::Task<>::CompletedTask();
  }
};

}  // namespace nerolu
