#pragma once
// UITackleBoxOpenCutSceneViewModel: what the tackle-box opening cut scene shows:
// the tackle that came out, its parts and points, and the box it came from.
// A container singleton of the root scope (registered by CutSceneBuilder); the page writes
// it before each play.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/ValueObjects.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/controls/point/UIPointValue.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class UITackleBoxOpenCutSceneViewModel : public kiv::ViewModelBase {
 public:
  UITackleBoxOpenCutSceneViewModel() : kiv::ViewModelBase(true) {}
  /// The container's factory: a new model, marked changed.
  [[nodiscard]] static std::shared_ptr<UITackleBoxOpenCutSceneViewModel> Create(plat::di::IObjectResolver&) {
    return std::make_shared<UITackleBoxOpenCutSceneViewModel>();
  }

  /// The obtained tackle's rarity symbol (stars only).
  std::shared_ptr<UIRaritySymbolViewModel> RaritySymbolViewModel;
  /// The obtained tackle; the detail page reads it back.
  ::nerolu::TackleId TackleId;
  /// The obtained tackle's picture.
  std::shared_ptr<UIUrlImageViewModel> UrlTackleImageViewModel;
  /// The tackle's parts in display order (lure type, then reel type).
  std::vector<std::shared_ptr<UITacklePartsViewModel>> TacklePartsViewModelList;
  /// The tackle's four attribute points.
  std::shared_ptr<UIPointValueViewModel> LureViewModel;
  std::shared_ptr<UIPointValueViewModel> ReelViewModel;
  std::shared_ptr<UIPointValueViewModel> LineViewModel;
  std::shared_ptr<UIPointValueViewModel> RodViewModel;
  /// The obtained tackle's and the opened box's rarities (ETackleRarity values).
  std::int32_t TackleRarity = 0;
  std::int32_t TackleBoxRarity = 0;
  /// Run when the close button ends the play.
  std::function<void()> OnClickCloseBtnAction;
};

}  // namespace nerolu
