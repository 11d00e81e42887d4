#pragma once
// UISamplePageCommonViewModel: the view model of the sample page-common area (registered by PageCommonBuilder), a
// container singleton of the root scope. It has no fields: the sample shows how a new overlay
// of its kind loads and binds its view model.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UISamplePageCommonViewModel : public kiv::ViewModelBase {
 public:
  UISamplePageCommonViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UISamplePageCommonViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UISamplePageCommonViewModel>();
  }
  /// Loads nothing: completes at once.
  virtual plat::Task<> LoadAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
};

}  // namespace nerolu
