#pragma once
// UIWhaleCapturedCutSceneViewModel: the view model of the whale captured cut scene, a container singleton of the root scope
// (registered by CutSceneBuilder). It has no fields until its cut scene is built in full.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIWhaleCapturedCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIWhaleCapturedCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIWhaleCapturedCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIWhaleCapturedCutSceneViewModel>();
  }
};

}  // namespace nerolu
