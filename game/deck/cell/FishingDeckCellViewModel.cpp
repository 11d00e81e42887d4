/*
 * Turns a server deck item into the display state of one cell, and moves such state between cells
 * or back from a snapshot. Filling and swapping write the raw fields first and then call Update,
 * which derives the display modes from the tackle id, the break flag and the usage rate. Restoring
 * a snapshot skips that step and takes the saved modes as they are. DeckPosition belongs to the
 * cell, so neither a swap nor a restore changes it.
 */
#include "game/deck/cell/FishingDeckCellViewModel.h"

#include "game/app/util/ProjectUtil.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"

namespace nerolu {

FishingDeckCellViewModel& FishingDeckCellViewModel::SetDeckItem(const DeckItem& deckItem,
                                                                ELandImageSize landImageSize) {
  // These pointers are borrowed from deckItem for this call only. Each may be null, and every
  // field read from them has a fallback, so nothing of the cell's former land, tackle or item
  // image survives.
  const Land* land = deckItem.land.get();
  const Tackle* tackle = deckItem.tackle.get();
  const ItemMaster* itemMaster = deckItem.item ? deckItem.item->itemMaster.get() : nullptr;
  // Must be set before Update, which only overrides the mode for a missing or broken tackle.
  // Without this reset, a cell that was NoTackle would stay so after receiving an intact tackle.
  DisplayMode = FishingDeckCellDisplayMode::Thumbnail;
  DeckPosition = ::nerolu::DeckPosition(deckItem.position);
  // HasTackle compares with NoTackleId, so a missing tackle has to be stored as that text for
  // Update to choose NoTackle.
  TackleId = tackle ? ::nerolu::TackleId(tackle->id) : ::nerolu::TackleId(OptionalText(NoTackleId));
  LandId = land ? ::nerolu::LandId(land->id) : ::nerolu::LandId();
  // Every size other than W512 takes the 1024 image.
  LandImageUrl = !land ? OptionalText() : landImageSize == ELandImageSize::W512 ? land->imageUrl512 : land->imageUrl1024;
  BreakTackleImageUrl = tackle ? tackle->brokenImageUrl : OptionalText();
  LandMaskImageUrl = land ? land->maskImageUrl : OptionalText();
  LandImagePoolCenterX = land ? land->imagePoolCenterX : 0.0f;
  LandImagePoolCenterY = land ? land->imagePoolCenterY : 0.0f;
  TackleImageUrl = tackle ? tackle->imageUrl : OptionalText(std::string());
  ItemImageUrl = itemMaster ? itemMaster->imageUrl : OptionalText();
  Capacity = land ? land->capacity : 0;
  UsageRate = land ? static_cast<float>(land->usageRate) : 0.0f;
  DurabilityHearts = tackle ? tackle->durabilityHearts : 0.0f;
  IsBreak = tackle ? tackle->broken : false;
  Update();
  return *this;
}

void FishingDeckCellViewModel::Update() {
  // The missing tackle is tested first, so a break flag left on a cell without tackle can't select
  // ThumbnailBreak.
  if (!HasTackle()) {
    DisplayMode = FishingDeckCellDisplayMode::NoTackle;
  } else if (IsBreak) {
    DisplayMode = FishingDeckCellDisplayMode::ThumbnailBreak;
  }
  UpdateLandDisplayMode();
}

void FishingDeckCellViewModel::UpdateLandDisplayMode() {
  LandDisplayMode = ProjectUtil::IsLandUsageRateOver(UsageRate) ? FishingDeckCellLandDisplayMode::CapacityOver
                                                               : FishingDeckCellLandDisplayMode::Normal;
}

// With land A at position 3 and land B at position 7, position 3 shows B afterwards and position 7
// shows A.
void FishingDeckCellViewModel::SwapDisplayContentWith(FishingDeckCellViewModel* another) {
  if (another == nullptr) return;
  auto& b = *another;
  // The mode has to travel too, since Update keeps it for an intact tackle: InGameActive would
  // otherwise stay behind with the old cell.
  Swap(DisplayMode, b.DisplayMode);
  Swap(LandDisplayMode, b.LandDisplayMode);
  Swap(TackleShapeType, b.TackleShapeType);
  Swap(TackleId, b.TackleId);
  Swap(LandId, b.LandId);
  Swap(LandAssetId, b.LandAssetId);
  Swap(LandImageUrl, b.LandImageUrl);
  Swap(LandMaskImageUrl, b.LandMaskImageUrl);
  Swap(LandImagePoolCenterX, b.LandImagePoolCenterX);
  Swap(LandImagePoolCenterY, b.LandImagePoolCenterY);
  Swap(IsSelectBlinkDisable, b.IsSelectBlinkDisable);
  Swap(TackleImageUrl, b.TackleImageUrl);
  Swap(BreakTackleImageUrl, b.BreakTackleImageUrl);
  Swap(ReelType, b.ReelType);
  Swap(Rarity, b.Rarity);
  Swap(AtlasType, b.AtlasType);
  Swap(AtlasImageUrl, b.AtlasImageUrl);
  Swap(ItemImageUrl, b.ItemImageUrl);
  Swap(Capacity, b.Capacity);
  Swap(UsageRate, b.UsageRate);
  Swap(DurabilityHearts, b.DurabilityHearts);
  Swap(IsBreak, b.IsBreak);
  Swap(IsAppearWhale, b.IsAppearWhale);
  Update();
  b.Update();
}

FishingDeckCellViewModel::DisplaySnapshot FishingDeckCellViewModel::CreateDisplaySnapshot() const {
  // The values are matched to the struct's members by order alone. Neighbours of one type, such as
  // LandImageUrl and LandMaskImageUrl, would trade places without a compile error, so a new field
  // needs the same place in both lists.
  return DisplaySnapshot{DeckPosition,     DisplayMode,          LandDisplayMode,      TackleShapeType,
                         TackleId,         LandId,               LandAssetId,          LandImageUrl,
                         LandMaskImageUrl, LandImagePoolCenterX, LandImagePoolCenterY, IsSelectBlinkDisable,
                         TackleImageUrl,   BreakTackleImageUrl,  ReelType,             Rarity,
                         AtlasType,        AtlasImageUrl,        ItemImageUrl,         Capacity,
                         UsageRate,        DurabilityHearts,     IsBreak,              IsAppearWhale};
}

// Update isn't called, because it would rewrite a saved mode: InGameBreak with the break flag set
// would come back as ThumbnailBreak.
void FishingDeckCellViewModel::ApplyDisplaySnapshot(const DisplaySnapshot& s) {
  DisplayMode = s.displayMode;
  LandDisplayMode = s.landDisplayMode;
  TackleShapeType = s.tackleShapeType;
  TackleId = s.tackleId;
  LandId = s.landId;
  LandAssetId = s.landAssetId;
  LandImageUrl = s.landImageUrl;
  LandMaskImageUrl = s.landMaskImageUrl;
  LandImagePoolCenterX = s.landImagePoolCenterX;
  LandImagePoolCenterY = s.landImagePoolCenterY;
  IsSelectBlinkDisable = s.isSelectBlinkDisable;
  TackleImageUrl = s.tackleImageUrl;
  BreakTackleImageUrl = s.breakTackleImageUrl;
  ReelType = s.reelType;
  Rarity = s.rarity;
  AtlasType = s.atlasType;
  AtlasImageUrl = s.atlasImageUrl;
  ItemImageUrl = s.itemImageUrl;
  Capacity = s.capacity;
  UsageRate = s.usageRate;
  DurabilityHearts = s.durabilityHearts;
  IsBreak = s.isBreak;
  IsAppearWhale = s.isAppearWhale;
}

}  // namespace nerolu
