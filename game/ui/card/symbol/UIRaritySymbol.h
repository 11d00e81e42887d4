#pragma once
// UIRaritySymbol: a rarity as a row of up to five stars on a card or a detail page. All
// drawing happens when it is initialised; its refresh draws nothing. UIRaritySymbolDirection:
// the animated variant of the reward cut scenes, whose stars stay hidden until the scene's
// timeline calls ShowStars.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/base/ComponentLink.h"
#include "framework/ui/view/ViewBase.h"
#include "framework/ui/view/ViewModelBase.h"
#include "game/protocol/Enums.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/graphic/Image.h"

namespace nerolu {

/// Where the rarity came from (recorded only).
enum class EUIRaritySymbolType : std::int32_t { Tackle = 0, TackleBox = 1, Stars = 2 };
/// `Default`: coloured background, white stars; `StarOnly`: no background, coloured stars.
enum class EUIRaritySymbolDisplayType : std::int32_t { Default = 0, StarOnly = 1 };

class UIRaritySymbolViewModel : public kiv::ViewModelBase {
 public:
  UIRaritySymbolViewModel(ETackleRarity tackleRarity, EUIRaritySymbolDisplayType displayType);
  UIRaritySymbolViewModel(ETackleBoxRarity tackleBoxRarity, EUIRaritySymbolDisplayType displayType);
  /// 2 to 5 stars name UNCOMMON to LEGENDARY; any other count names COMMON.
  UIRaritySymbolViewModel(std::int32_t stars, EUIRaritySymbolDisplayType displayType);

  EUIRaritySymbolType RaritySymbolType;
  EUIRaritySymbolDisplayType DisplayType;
  /// The rarity's member name ("COMMON" .. "LEGENDARY").
  std::string RarityType;
};

class UIRaritySymbol : public plat::Cloneable<UIRaritySymbol, kiv::ViewBase> {
 public:
  static constexpr std::size_t kStarCount = 5;

  UIRaritySymbol() = default;
  UIRaritySymbol(const UIRaritySymbol& other);

  kiv::ComponentLink<plat::Image> imgBg;
  /// The five star objects, first star first (shown or hidden as a whole).
  std::vector<kiv::ComponentLink<plat::Transform>> stars;
  /// The five star images, in the same order.
  std::vector<kiv::ComponentLink<plat::Image>> rarityImageArray;

  /// Draws the symbol, then binds with a forced first refresh; nothing for a null model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIRaritySymbolViewModel> viewModel, plat::CancellationToken token);
  [[nodiscard]] std::shared_ptr<UIRaritySymbolViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIRaritySymbolViewModel>(ViewModel());
  }
  /// The number of stars of a rarity text: COMMON 1 .. LEGENDARY 5; 0 for any other text.
  [[nodiscard]] static std::int32_t StarCountOf(const std::string& rarityType) noexcept;

 private:
  void Draw(const UIRaritySymbolViewModel& viewModel) const;
};

class UIRaritySymbolDirectionViewModel : public kiv::ViewModelBase {
 public:
  explicit UIRaritySymbolDirectionViewModel(ETackleRarity rarity)
      : kiv::ViewModelBase(true), RaritySymbolType(static_cast<std::int32_t>(rarity)) {}
  /// From a number of stars (1 for COMMON).
  explicit UIRaritySymbolDirectionViewModel(std::int32_t rarityStar) : kiv::ViewModelBase(true), RaritySymbolType(rarityStar - 1) {}

  /// The rarity's position, 0 (COMMON) to 4 (LEGENDARY): the star count minus one.
  std::int32_t RaritySymbolType;
};

class UIRaritySymbolDirection : public plat::Cloneable<UIRaritySymbolDirection, kiv::ViewBase> {
 public:
  UIRaritySymbolDirection() = default;
  UIRaritySymbolDirection(const UIRaritySymbolDirection& other);

  /// The star images, first star first.
  std::vector<kiv::ComponentLink<plat::Image>> stars;
  /// The reveal's timeline player, or none.
  kiv::ComponentLink<plat::PlayableDirector> playableDirector;

  /// Hides every star, rewinds the timeline, then binds with a forced first refresh;
  /// nothing for a null model.
  plat::Task<> InitializeAsync(std::shared_ptr<UIRaritySymbolDirectionViewModel> viewModel, plat::CancellationToken token);
  /// The reveal for the bound model's rarity (invoked by the cut scene's timeline).
  void ShowStars();
  /// Shows n + 1 stars (at most as many as there are) in the colour of rarity n, at scale
  /// zero, and plays the timeline that scales them up.
  void SetStars(std::int32_t numberOfStarsToShow);
  [[nodiscard]] std::shared_ptr<UIRaritySymbolDirectionViewModel> CurrentViewModel() const {
    return std::dynamic_pointer_cast<UIRaritySymbolDirectionViewModel>(ViewModel());
  }
};

}  // namespace nerolu
