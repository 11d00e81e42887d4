#pragma once
// UICapsuleCraftCutSceneViewModel: the view model of the capsule craft reveal, a container singleton of the root scope
// (registered by CutSceneBuilder). It has no fields until its cut scene is built in full.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UICapsuleCraftCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UICapsuleCraftCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UICapsuleCraftCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UICapsuleCraftCutSceneViewModel>();
  }
};

}  // namespace nerolu
