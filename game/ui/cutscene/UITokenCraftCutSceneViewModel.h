#pragma once
// UITokenCraftCutSceneViewModel: the view model of the token craft reveal, a container singleton of the root scope
// (registered by CutSceneBuilder). It has no fields until its cut scene is built in full.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UITokenCraftCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UITokenCraftCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UITokenCraftCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITokenCraftCutSceneViewModel>();
  }
};

}  // namespace nerolu
