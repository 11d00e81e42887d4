#pragma once
// FishingDeckCellViewModel: the display state of one deck cell (its land, tackle and item
// and how the cell is drawn), filled from a server deck item and read by the cell view.
// Two cells can exchange their content, and a plain snapshot backs a cell up.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/ui/view/ViewModelBase.h"
#include "game/app/asset/AssetKinds.h"
#include "game/protocol/Enums.h"
#include "game/protocol/RecordsFwd.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

enum class FishingDeckCellDisplayMode : std::int32_t {
  AddButton = 0,       // an empty slot offering to add a cell
  NoTackle = 1,        // a land without tackle (home deck)
  Thumbnail = 2,       // a land with a tackle drawn as a flat thumbnail
  ThumbnailBreak = 3,  // as Thumbnail, the tackle broken
  InGameActive = 4,    // a tackle drawn as a skeletal animation during a game
  InGameLandOnly = 5,  // a land without tackle during a game, faded
  InGameBreak = 6,     // a tackle that broke during the game
};

enum class FishingDeckCellLandDisplayMode : std::int32_t {
  Normal = 0,
  CapacityOver = 1,  // the land's usage rate is above the congestion limit
};

using OptionalText = std::optional<std::string>;

class FishingDeckCellViewModel : public kiv::ViewModelBase {
 public:
  /// The tackle id of a cell without tackle.
  static inline const std::string NoTackleId = "-1";

  /// Every field but the view model base's, DeckPosition included.
  struct DisplaySnapshot {
    ::nerolu::DeckPosition deckPosition;
    FishingDeckCellDisplayMode displayMode = FishingDeckCellDisplayMode::AddButton;
    FishingDeckCellLandDisplayMode landDisplayMode = FishingDeckCellLandDisplayMode::Normal;
    ETackleShapeType tackleShapeType = ETackleShapeType::Type1;
    ::nerolu::TackleId tackleId;
    ::nerolu::LandId landId;
    ::nerolu::LandAssetId landAssetId;
    OptionalText landImageUrl;
    OptionalText landMaskImageUrl;
    float landImagePoolCenterX = 0;
    float landImagePoolCenterY = 0;
    bool isSelectBlinkDisable = false;
    OptionalText tackleImageUrl;
    OptionalText breakTackleImageUrl;
    EReelType reelType = EReelType::MANUAL;
    ETackleRarity rarity = ETackleRarity::COMMON;
    OptionalText atlasType;
    OptionalText atlasImageUrl;
    OptionalText itemImageUrl;
    std::int32_t capacity = 0;
    float usageRate = 0;
    float durabilityHearts = 0;
    bool isBreak = false;
    bool isAppearWhale = false;
  };

  /// Created marked as changed, so a freshly bound cell draws at once.
  FishingDeckCellViewModel() : kiv::ViewModelBase(true) {}

  FishingDeckCellDisplayMode DisplayMode = FishingDeckCellDisplayMode::AddButton;
  FishingDeckCellLandDisplayMode LandDisplayMode = FishingDeckCellLandDisplayMode::Normal;
  ETackleShapeType TackleShapeType = ETackleShapeType::Type1;
  ::nerolu::TackleId TackleId;
  ::nerolu::LandId LandId;
  ::nerolu::LandAssetId LandAssetId;
  ::nerolu::DeckPosition DeckPosition;
  OptionalText LandImageUrl;
  OptionalText LandMaskImageUrl;
  float LandImagePoolCenterX = 0;
  float LandImagePoolCenterY = 0;
  bool IsSelectBlinkDisable = false;
  OptionalText TackleImageUrl;
  OptionalText BreakTackleImageUrl;
  EReelType ReelType = EReelType::MANUAL;
  ETackleRarity Rarity = ETackleRarity::COMMON;
  OptionalText AtlasType;
  OptionalText AtlasImageUrl;
  OptionalText ItemImageUrl;
  std::int32_t Capacity = 0;
  float UsageRate = 0;
  float DurabilityHearts = 0;
  bool IsBreak = false;
  bool IsAppearWhale = false;

  /// Fills the cell from a server deck item (display mode Thumbnail, then Update); the
  /// land image by size. Leaves the shape, asset id, reel, rarity, atlas, blink and whale
  /// fields as they are.
  FishingDeckCellViewModel& SetDeckItem(const DeckItem& deckItem, ELandImageSize landImageSize);
  /// NoTackle without tackle, else ThumbnailBreak when broken, else the mode stays; then
  /// the land display mode.
  void Update();
  /// CapacityOver when the usage rate is above the project's congestion limit.
  void UpdateLandDisplayMode();
  /// Exchanges every field but DeckPosition with `another`, then updates this and then it.
  void SwapDisplayContentWith(FishingDeckCellViewModel* another);
  [[nodiscard]] DisplaySnapshot CreateDisplaySnapshot() const;
  /// Copies every field of the snapshot back but its position.
  void ApplyDisplaySnapshot(const DisplaySnapshot& snapshot);

  [[nodiscard]] bool HasTackle() const { return TackleId.Value != NoTackleId; }

  template <typename T>
  static void Swap(T& a, T& b) noexcept(noexcept(std::swap(a, b))) {
    using std::swap;
    swap(a, b);
  }
};

}  // namespace nerolu
