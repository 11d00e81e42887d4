#pragma once
// UITackleBoxGetCutSceneViewModel: the view model of the tackle-box get cut scene, a container singleton of the root scope
// (registered by CutSceneBuilder). It has no fields until its cut scene is built in full.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UITackleBoxGetCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UITackleBoxGetCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UITackleBoxGetCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITackleBoxGetCutSceneViewModel>();
  }
};

}  // namespace nerolu
