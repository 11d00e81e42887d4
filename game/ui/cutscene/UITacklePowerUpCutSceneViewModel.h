#pragma once
// UITacklePowerUpCutSceneViewModel: what the power-up cut scene shows: the skill
// powered up, the increase it brought and the retries left, with the retry and finish delegates.
// A container singleton of the root scope (registered by CutSceneBuilder); the page writes
// it before each play.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UITacklePowerUpCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UITacklePowerUpCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UITacklePowerUpCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITacklePowerUpCutSceneViewModel>();
  }

  /// The tackle powered up.
  ::nerolu::TackleId TackleId;
  /// Its picture.
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  /// The skill's effect; its TackleSkillEffectType chooses the timeline.
  std::shared_ptr<UISkillValueViewModel> SkillEffectData;
  /// The skill's range.
  std::shared_ptr<UISkillValueViewModel> SkillRangeData;
  /// The increase, in percent, this power-up brought.
  float PowerUpValue = 0.0f;
  /// The bounds, in percent, of one power-up's increase.
  float MinRange = 0.0f;
  float MaxRange = 0.0f;
  /// The tries one power-up grants.
  std::int32_t MaxRemainingTimes = 0;
  /// The retries still left after this power-up.
  std::int32_t RemainingTimes = 0;
  /// Retries the power-up (started without waiting); the page plays this cut scene again.
  std::function<plat::Task<>(plat::CancellationToken)> RetryAction;
  /// Keeps the result (started without waiting).
  std::function<plat::Task<>(plat::CancellationToken)> FinishActionAsync;
};

}  // namespace nerolu
