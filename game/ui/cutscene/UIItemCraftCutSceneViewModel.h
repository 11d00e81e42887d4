#pragma once
// UIItemCraftCutSceneViewModel: the view model of the item craft reveal, a container singleton of the root scope
// (registered by CutSceneBuilder). It has no fields until its cut scene is built in full.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIItemCraftCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIItemCraftCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIItemCraftCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIItemCraftCutSceneViewModel>();
  }
};

}  // namespace nerolu
