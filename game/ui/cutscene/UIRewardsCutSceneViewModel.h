#pragma once
// UIRewardsCutSceneViewModel: what the rewards cut scene shows: the obtained item's
// picture and kind, and where its icon flies at the end. A container singleton of the root
// scope (registered by CutSceneBuilder); the page writes it before each play.

#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIRewardsCutSceneDisplayMode.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIRewardsCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIRewardsCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIRewardsCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIRewardsCutSceneViewModel>();
  }

  /// Run once the timeline has played to its end.
  std::function<void()> OnPlayAction;
  /// The obtained item's picture.
  std::shared_ptr<UIUrlImageViewModel> UrlImageData;
  /// Where the icon flies at the end, in world space (the footer's tackle-list button).
  glm::vec3 TackleIconPosition{0.0f};
  /// What kind of item was obtained.
  UIRewardsCutSceneDisplayMode DisplayMode = UIRewardsCutSceneDisplayMode::Tackle;
};

}  // namespace nerolu
