#pragma once
// UIRarityUpCutSceneViewModel: the view model of the rarity-up cut scene, a container singleton of the root scope
// (registered by CutSceneBuilder). It has no fields until its cut scene is built in full.

#include <memory>

#include "framework/ui/view/ViewModelBase.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIRarityUpCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIRarityUpCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIRarityUpCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIRarityUpCutSceneViewModel>();
  }
};

}  // namespace nerolu
