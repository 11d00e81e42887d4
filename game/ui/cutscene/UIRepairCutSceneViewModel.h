#pragma once
// UIRepairCutSceneViewModel: what the repair cut scene shows: the tackle
// repaired, its hearts before and after, and whether the repair also raised its rarity.
// A container singleton of the root scope (registered by CutSceneBuilder); the page writes
// it before each play.

#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/async/Task.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UIRepairCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UIRepairCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UIRepairCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UIRepairCutSceneViewModel>();
  }

  /// The repair raised the tackle's rarity: the close plays the rarity-up timeline first.
  bool IsRarityUp = false;
  /// The repaired tackle's picture.
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  /// The tackle's hearts before the repair.
  float PreRepairTackleHp = 0.0f;
  /// Its hearts after the repair.
  float TackleHp = 0.0f;
  /// The tackle is still broken after the repair.
  bool IsBroken = false;
  /// Started, without waiting, when the play ends.
  std::function<plat::Task<>()> OnClickCloseBtnAction;
};

}  // namespace nerolu
