#pragma once
// UIAvatarCraftCutSceneViewModel: the view model of the avatar craft reveal, a container singleton of the root scope
// (registered by CutSceneBuilder). It has no fields until its cut scene is built in full.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIAvatarCraftCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIAvatarCraftCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIAvatarCraftCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIAvatarCraftCutSceneViewModel>();
  }
};

}  // namespace nerolu
