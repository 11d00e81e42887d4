#pragma once
// FishingDeckViewModel: the one view model of the deck, shared by the home page and the
// in-game page (each fills the cell list and sets the callbacks, the display type and the
// offsets when it starts). It also answers the page frame's colour-theme question.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "framework/ui/view/ViewModelBase.h"
#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/ui/frame/background/FishingDeckBgColorInfo.h"

namespace plat::di {
class IObjectResolver;
}

namespace nerolu {

class FishingDeckSettings;
class TackleInfoService;

enum class FishingDeckDisplayType : std::int32_t { All = 0, BgOnly = 1 };
/// The name of the value prefixes the open and close clip names.
enum class FishingDeckBgType : std::int32_t { Blue = 0, Tile = 1 };
enum class FishingDeckMoveState : std::int32_t { Default = 0, Center = 1 };

/// "Blue" or "Tile".
[[nodiscard]] const char* FishingDeckBgTypeName(FishingDeckBgType type) noexcept;

class FishingDeckViewModel : public kiv::ViewModelBase, public IFishingDeckViewModel {
 public:
  FishingDeckViewModel() : kiv::ViewModelBase(true) {}

  ::nerolu::FishingDeckDisplayType FishingDeckDisplayType = ::nerolu::FishingDeckDisplayType::All;
  ::nerolu::FishingDeckBgType FishingDeckBgType = ::nerolu::FishingDeckBgType::Blue;
  /// One entry per placed deck position; cells without an entry are cleared.
  std::vector<std::shared_ptr<FishingDeckCellViewModel>> DeckCellViewModelList;
  /// The camera offset preset ("Home", "InGame").
  std::string OffsetPosKeyString;
  bool IsSelectBlinkDisable = false;
  std::function<void(DeckPosition, bool isLongTap)> OnSelectDeckCellAction;
  /// The deck passes the invalid position -1.
  std::function<void(bool isOtherCellSelect, DeckPosition)> OnUnSelectDeckCellAction;
  std::function<void(DeckPosition)> OnAddDeckCellAction;
  /// Added to the offset preset when the deck initialises.
  glm::vec3 DetailOffsetPos{0.0f};
  std::function<void(FishingDeckMoveState)> OnMoveAction;
  std::int32_t FlickEnableMilliseconds = 0;
  float FlickEnableDistanceRate = 0;
  bool IsInGame = false;
  ELandImageSize LandImageSize = ELandImageSize::W1024;

  std::shared_ptr<const FishingDeckSettings> deckSettings;
  std::shared_ptr<TackleInfoService> tackleInfoService;

  /// A new view model, marked changed, with the settings and the tackle service of the
  /// resolver (either may be missing).
  [[nodiscard]] static std::shared_ptr<FishingDeckViewModel> Create(plat::di::IObjectResolver& resolver);

  /// The first cell view model at the position, or null.
  [[nodiscard]] std::shared_ptr<FishingDeckCellViewModel> GetDeckCellViewModel(DeckPosition position) const;

  /// From the stored rarity (isLoadLocalUserData), or from the tackle service's cached
  /// tackles, stored first; null without settings or a theme for the rarity.
  plat::Task<std::shared_ptr<RuntimeFishingDeckBgColorInfoData>> GetCurrentMaxRarityBgColorInfoAsync(
      bool isLoadLocalUserData, plat::CancellationToken cancelToken) override;
};

}  // namespace nerolu
