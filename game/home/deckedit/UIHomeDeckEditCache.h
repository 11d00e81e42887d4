#pragma once
// UIHomeDeckEditCache: the home page's deck edits kept apart from the server's deck until
// the player confirms them. It holds the deck service's own deck (DeckCache, by reference,
// never copied: what it says about a position is that position's API state), one edit entry
// per position (ModifyDeckCache) and the three picker choices of the selected cell that are
// not written into the entries yet. The effective value of a position is its entry's when
// the entry's land is valid, else the API state; the commit of a staged choice that another
// cell effectively holds hands that cell the selected cell's previous land, tackle or item.
// The home view model derives from it. Main thread only; at most 16 positions, every search
// a linear scan.

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "game/home/deckedit/ModifyDeckCellSetInfo.h"

namespace nerolu {

class DeckInfoDomain;
struct DeckItem;
struct LandEntityList;

class UIHomeDeckEditCache {
 public:
  static constexpr std::size_t ModifyDeckCacheLength = 16;

  UIHomeDeckEditCache();
  virtual ~UIHomeDeckEditCache() = default;
  UIHomeDeckEditCache(const UIHomeDeckEditCache&) = delete;
  UIHomeDeckEditCache& operator=(const UIHomeDeckEditCache&) = delete;

  /// The deck service's deck of the last load (shared, not copied); null: no deck.
  std::shared_ptr<DeckInfoDomain> DeckCache;
  /// The cell being edited; -1 when none is selected.
  DeckPosition CurrentSelectDeckPosition{DeckPosition::InvalidValue};
  std::array<ModifyDeckCellSetInfo, ModifyDeckCacheLength> ModifyDeckCache;

  // --- upkeep -------------------------------------------------------------------------------
  /// Entry i describes position i + 1 with every id "-1"; the staged choices are cleared.
  void ClearModifyDeckCache();
  void ClearStagedDeckListSelections();
  /// Every API item with a land, in list order, written into its entry.
  virtual void InitializeModifyDeckCacheFromDeckApi();
  /// Sets tackle, last valid tackle (the tackle when valid, else "-1"), land and item.
  void SetModifyDeckCache(DeckPosition position, const TackleId& tackle, const LandId& land, const ItemId& item);
  /// Sets the tackle; the last valid tackle only when the tackle is valid.
  void SetModifyDeckCache(DeckPosition position, const TackleId& tackle);
  void SetModifyDeckCache(DeckPosition position, const LandId& land);
  void SetModifyDeckCache(DeckPosition position, const ItemId& item);
  /// The entry's index: directly at position - 1 when it describes the position, else the
  /// first entry that does; false and -1 for an invalid position or none.
  [[nodiscard]] bool TryGetModifyCacheIndex(DeckPosition position, int& index) const;
  /// A copy of the position's entry; position -1 and every id "-1" without one.
  [[nodiscard]] ModifyDeckCellSetInfo GetModifyCacheEntry(DeckPosition position) const;
  /// The number of entries in use (land valid).
  [[nodiscard]] int ModifyDeckCacheSize() const;

  // --- the edit entries ("-1" without an entry) ---------------------------------------------
  [[nodiscard]] LandId GetCachedLandIdForDeckPosition(DeckPosition position) const;
  [[nodiscard]] TackleId GetPendingTackleIdForDeckPosition(DeckPosition position) const;
  [[nodiscard]] ItemId GetCachedItemIdForDeckPosition(DeckPosition position) const;
  /// The entry's tackle when valid, else its last valid tackle, else "-1".
  [[nodiscard]] TackleId GetSwappableTackleIdForDeckPosition(DeckPosition position) const;
  [[nodiscard]] static LandId GetEffectivePendingLandId(const ModifyDeckCellSetInfo& entry, const DeckItem* apiItem);
  [[nodiscard]] static TackleId GetEffectivePendingTackleId(const ModifyDeckCellSetInfo& entry, const DeckItem* apiItem);
  [[nodiscard]] static ItemId GetEffectivePendingItemId(const ModifyDeckCellSetInfo& entry, const DeckItem* apiItem);

  // --- the API state ------------------------------------------------------------------------
  /// The first API item at the position, in list order; null without a deck or an item.
  [[nodiscard]] const DeckItem* TryGetDeckItemAt(DeckPosition position) const;
  [[nodiscard]] LandId GetApiLandIdOnDeckPosition(DeckPosition position) const;
  [[nodiscard]] ItemId GetApiItemIdOnDeckPosition(DeckPosition position) const;
  /// The first API item with a land whose valid tackle is `tackleId`.
  [[nodiscard]] bool TryFindDeckPositionHoldingApiTackle(const TackleId& tackleId, DeckPosition& position) const;
  /// The first of `lands` that no item of `deck` carries; "-1" when all are on it.
  [[nodiscard]] static LandId GetNotSetDeckLandId(const DeckInfoDomain* deck, const LandEntityList& lands);

  // --- effective holders (API items with a land only) ---------------------------------------
  /// Visits the API items in ascending position order.
  [[nodiscard]] bool TryFindDeckPositionHoldingPendingTackle(const TackleId& tackleId, DeckPosition& position) const;
  [[nodiscard]] bool TryFindDeckPositionHoldingPendingLand(const LandId& landId, DeckPosition& position) const;
  [[nodiscard]] bool TryFindDeckPositionHoldingPendingItem(const ItemId& itemId, DeckPosition& position) const;
  /// The holder when it is another cell than `currentPosition`.
  [[nodiscard]] bool TryGetSwapPartnerForTackleSelection(const TackleId& tackleId, DeckPosition currentPosition,
                                                         DeckPosition& partner) const;
  [[nodiscard]] bool TryGetSwapPartnerForLandSelection(const LandId& landId, DeckPosition currentPosition,
                                                       DeckPosition& partner) const;
  [[nodiscard]] bool TryGetSwapPartnerForItemSelection(const ItemId& itemId, DeckPosition currentPosition,
                                                       DeckPosition& partner) const;

  // --- the selected cell's staged choices -----------------------------------------------------
  /// Stage the choice (replacing an earlier one of its kind); the swap is worked out at the commit.
  virtual void ApplyTackleToCurrentCellWithSwap(const TackleId& tackleId);
  virtual void ApplyLandToCurrentCellWithSwap(const LandId& landId);
  virtual void ApplyItemToCurrentCellWithSwap(const ItemId& itemId);
  /// The staged tackle when valid, else the selected position's effective tackle ("-1"
  /// when its API item has no land or there is none).
  [[nodiscard]] virtual TackleId GetEffectiveTackleIdForCurrentDeckCell() const;
  /// The staged item when valid, else the selected position's effective item; "-1" without
  /// an API item there.
  [[nodiscard]] ItemId GetHighlightedItemId() const;
  [[nodiscard]] ItemId GetCurrentDeckCellItemId() const { return GetHighlightedItemId(); }
  virtual void RemoveItemFromCurrentCell();
  /// Takes the selected cell's tackle off (its last valid tackle stays) and gives every
  /// other cell with a land its API tackle back.
  virtual void RemoveTackleFromCurrentCellWithRestoreIfNeeded();
  void RestoreTackleToApiState(DeckPosition position, const DeckItem& apiItem);
  /// Commits the staged land, then the staged item, then the staged tackle.
  void CommitStagedDeckListSelectionsToModifyCache();
  void CommitStagedLandSelectionToModifyCache();
  void CommitStagedItemSelectionToModifyCache();
  void CommitStagedTackleSelectionToModifyCache();

  [[nodiscard]] const TackleId& StagedTackleId() const noexcept { return _stagedTackleIdForDeckModify; }
  [[nodiscard]] const LandId& StagedLandId() const noexcept { return _stagedLandIdForDeckModify; }
  [[nodiscard]] const ItemId& StagedItemId() const noexcept { return _stagedItemIdForDeckModify; }

 protected:
  /// The API items of the deck cache, in list order (empty without a deck).
  [[nodiscard]] std::vector<const DeckItem*> ApiItems() const;

  TackleId _stagedTackleIdForDeckModify = InvalidIdOf<TackleId>();
  LandId _stagedLandIdForDeckModify = InvalidIdOf<LandId>();
  ItemId _stagedItemIdForDeckModify = InvalidIdOf<ItemId>();
};

}  // namespace nerolu
