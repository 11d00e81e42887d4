#pragma once
// UITackleBoxGetCutSceneViewModel: what the tackle-box get cut scene shows: one
// new box, or twin boxes, each with its rarity symbol, picture and rarity.
// A container singleton of the root scope (registered by CutSceneBuilder); the page writes
// it before each play.

#include <cstdint>
#include <functional>
#include <memory>

#include "framework/ui/view/ViewModelBase.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "platform/async/Task.h"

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

  /// The single box: its rarity symbol (stars only), picture and rarity (an ETackleRarity value).
  std::shared_ptr<UIRaritySymbolViewModel> OneTackleBoxRaritySymbolViewModel;
  std::shared_ptr<UIUrlImageViewModel> OneTackleBoxUrlImageViewModel;
  std::int32_t OneTackleBoxRarity = 0;
  /// The twins: their rarity symbols and pictures.
  std::shared_ptr<UIRaritySymbolViewModel> TwoTackleBoxARaritySymbolViewModel;
  std::shared_ptr<UIUrlImageViewModel> TwoTackleBoxAUrlImageViewModel;
  std::shared_ptr<UIRaritySymbolViewModel> TwoTackleBoxBRaritySymbolViewModel;
  std::shared_ptr<UIUrlImageViewModel> TwoTackleBoxBUrlImageViewModel;
  /// The twins' rarities (ETackleRarity values).
  std::int32_t TwoTackleBoxARarity = 0;
  std::int32_t TwoTackleBoxBRarity = 0;
  /// Two boxes were obtained at once.
  bool IsTwins = false;
  /// Started, without waiting, when collect ends the play.
  std::function<plat::Task<>()> OnCollectButtonAction;
};

}  // namespace nerolu
