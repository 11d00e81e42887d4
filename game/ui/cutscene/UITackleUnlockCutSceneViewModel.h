#pragma once
// UITackleUnlockCutSceneViewModel: what the skill-unlock cut scene shows: the
// tackle and the unlocked skill's effect, range and power.
// A container singleton of the root scope (registered by CutSceneBuilder); the page writes
// it before each play.

#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UITackleUnlockCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UITackleUnlockCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UITackleUnlockCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITackleUnlockCutSceneViewModel>();
  }

  /// The tackle's picture.
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  /// The unlocked skill's effect, range and power.
  std::shared_ptr<UISkillValueViewModel> SkillEffectViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillRangeViewModel;
  std::shared_ptr<UISkillValueViewModel> SkillPowerViewModel;
  /// Started, without waiting, when OK ends the play.
  std::function<plat::Task<>(plat::CancellationToken)> OnOkButtonAction;
};

}  // namespace nerolu
