#pragma once
// UITackleStatus: a tackle's level and its durability hearts. Every refresh writes the
// level and animates the hearts up from empty to the model's value.

#include <cstdint>
#include <memory>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/status/UITackleHp.h"
#include "game/ui/controls/text/UIText.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace nerolu {

class UITackleStatusViewModel : public kiv::ViewModelBase {
 public:
  UITackleStatusViewModel() : kiv::ViewModelBase(true) {}

  std::int32_t Level = 0;
  /// Durability in hearts (the fraction shows as a partial heart).
  float Hp = 0.0f;
  bool IsBroken = false;
};

class UITackleStatus : public plat::Cloneable<UITackleStatus, kiv::ViewBase> {
 public:
  UITackleStatus() = default;
  UITackleStatus(const UITackleStatus& other);

  kiv::ComponentLink<UIText> levelTxt;
  kiv::ComponentLink<UITackleHp> tackleHp;
  /// Cross-fade seconds of the level clip "AddLevel".
  float addAnimFade = 0.2f;
  kiv::ComponentLink<plat::ClipAnimation> animationPlayer;

  /// Binds with a forced first refresh.
  plat::Task<> InitializeAsync(std::shared_ptr<UITackleStatusViewModel> viewModel, plat::CancellationToken token);
  /// The level without animation, then the hearts animated from 0 to Hp.
  plat::Task<> UpdateViewAsync(std::int32_t updateFlag, plat::CancellationToken token) override;
  /// Writes the level's digits; `isPlayAnimation` also cross-fades to "AddLevel".
  void SetLevel(std::int32_t level, bool isPlayAnimation);
  [[nodiscard]] std::shared_ptr<UITackleStatusViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UITackleStatusViewModel>(ViewModel());
  }
};

}  // namespace nerolu
