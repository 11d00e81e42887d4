#pragma once
// UIRarityUpCutSceneViewModel: what the rarity-up cut scene shows: the new
// rarity, the upgraded tackle and the detail cards of the tackle and of its material.
// A container singleton of the root scope (registered by CutSceneBuilder); the page writes
// it before each play.

#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/async/Task.h"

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

  /// The new rarity; its RaritySymbolType counts from 0 (COMMON) to 4 (LEGENDARY).
  std::shared_ptr<UIRaritySymbolDirectionViewModel> RaritySymbolDirectionViewModel;
  /// The upgraded tackle's picture.
  std::shared_ptr<UIUrlImageViewModel> UrlImageViewModel;
  /// The tackle's hearts.
  float TackleHp = 0.0f;
  /// The detail card of the tackle that was repaired.
  std::shared_ptr<UITackleDetailInfoViewModel> TargetTackleDetailInfoViewModel;
  /// The detail card of the tackle used up as material.
  std::shared_ptr<UITackleDetailInfoViewModel> MaterialTackleDetailInfoViewModel;
  /// The tackle is still broken.
  bool IsBroken = false;
  /// Started, without waiting, when the close button ends the play.
  std::function<plat::Task<>()> OnClickCloseBtnAction;
};

}  // namespace nerolu
