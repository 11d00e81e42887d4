/*
 * Lays the player's unsaved deck edits over the deck the server reported and works out swaps
 * between positions. A choice passes through two stages: the Apply methods only remember it as
 * staged, and the Commit methods write it into ModifyDeckCache at CurrentSelectDeckPosition and
 * clear it. Lookups called effective combine an entry with the server's item for the same
 * position. The server's deck in DeckCache is only read here. Entries are found by their Position,
 * which ClearModifyDeckCache assigns, so that must have run before a setter can take effect.
 */
#include "game/home/deckedit/UIHomeDeckEditCache.h"

#include <algorithm>

#include "game/domain/deck/DeckInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"

namespace nerolu {
namespace {

/// The id of a record's `id` text; "-1" for a missing record or a null text.
template <class Id, class Record>
Id DeckEditIdOf(const std::shared_ptr<Record>& record) {
  // Gives missing data the same "-1" that the entries use, so callers need only IsValid.
  if (!record || !record->id) return InvalidIdOf<Id>();
  return Id(record->id);
}

}  // namespace

UIHomeDeckEditCache::UIHomeDeckEditCache() = default;

// --- upkeep ---------------------------------------------------------------------------------

void UIHomeDeckEditCache::ClearModifyDeckCache() {
  for (std::size_t i = 0; i < ModifyDeckCache.size(); ++i) {
    // A default entry has an invalid position and could not be found by the setters, so the
    // position is written back at once: index 0 becomes position 1.
    ModifyDeckCache[i] = ModifyDeckCellSetInfo{};
    ModifyDeckCache[i].Position = DeckPosition(static_cast<std::int32_t>(i) + 1);
  }
  ClearStagedDeckListSelections();
}

// Forgets the choices not yet committed; the entries stay as they are.
void UIHomeDeckEditCache::ClearStagedDeckListSelections() {
  _stagedTackleIdForDeckModify.SetInvalid();
  _stagedLandIdForDeckModify.SetInvalid();
  _stagedItemIdForDeckModify.SetInvalid();
}

// Copies the server's values into the entries of positions that have a land there. Entries of
// other positions are not reset, so call ClearModifyDeckCache first when a fresh start is wanted.
void UIHomeDeckEditCache::InitializeModifyDeckCacheFromDeckApi() {
  for (const DeckItem* item : ApiItems()) {
    if (!item->land) continue;
    SetModifyDeckCache(DeckPosition(item->position), DeckEditIdOf<TackleId>(item->tackle),
                       DeckEditIdOf<LandId>(item->land), DeckEditIdOf<ItemId>(item->item));
  }
}

// Replaces the whole entry, including the remembered tackle: with "-1" as tackle the memory is
// wiped too, unlike in the overload that takes a tackle alone. An unknown position is ignored.
void UIHomeDeckEditCache::SetModifyDeckCache(DeckPosition position, const TackleId& tackle, const LandId& land,
                                             const ItemId& item) {
  int index = -1;
  if (!TryGetModifyCacheIndex(position, index)) return;
  auto& entry = ModifyDeckCache[static_cast<std::size_t>(index)];
  entry.TackleId = tackle;
  entry.LastValidTackleId = tackle.IsValid() ? tackle : InvalidIdOf<TackleId>();
  entry.LandId = land;
  entry.ItemId = item;
}

// Taking a tackle off keeps the memory of it. Writing "T1" and then "-1" leaves TackleId "-1" and
// LastValidTackleId "T1", which a later swap can hand on.
void UIHomeDeckEditCache::SetModifyDeckCache(DeckPosition position, const TackleId& tackle) {
  int index = -1;
  if (!TryGetModifyCacheIndex(position, index)) return;
  auto& entry = ModifyDeckCache[static_cast<std::size_t>(index)];
  entry.TackleId = tackle;
  if (tackle.IsValid()) entry.LastValidTackleId = tackle;
}

// Writing "-1" takes the entry out of use, but its stored tackle and item are not erased.
void UIHomeDeckEditCache::SetModifyDeckCache(DeckPosition position, const LandId& land) {
  int index = -1;
  if (TryGetModifyCacheIndex(position, index)) ModifyDeckCache[static_cast<std::size_t>(index)].LandId = land;
}

// What an item of "-1" means depends on the entry's land: with a valid land the position is empty,
// without one the server's item still applies.
void UIHomeDeckEditCache::SetModifyDeckCache(DeckPosition position, const ItemId& item) {
  int index = -1;
  if (TryGetModifyCacheIndex(position, index)) ModifyDeckCache[static_cast<std::size_t>(index)].ItemId = item;
}

bool UIHomeDeckEditCache::TryGetModifyCacheIndex(DeckPosition position, int& index) const {
  index = -1;
  if (!position.IsValid()) return false;
  // The usual case is direct: position 3 is at index 2. The stored Position is compared as well,
  // so the shortcut can't return an entry that belongs elsewhere.
  const int direct = position.Value - 1;
  if (direct >= 0 && direct < static_cast<int>(ModifyDeckCache.size()) &&
      ModifyDeckCache[static_cast<std::size_t>(direct)].Position == position) {
    index = direct;
    return true;
  }
  // Falls back to a search when the entries are not in position order.
  for (std::size_t i = 0; i < ModifyDeckCache.size(); ++i) {
    if (ModifyDeckCache[i].Position == position) {
      index = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// Returns a copy, so changing it does not change the cache. An unknown position gives an entry
// full of "-1", which makes the effective lookups fall back to the server's item.
ModifyDeckCellSetInfo UIHomeDeckEditCache::GetModifyCacheEntry(DeckPosition position) const {
  int index = -1;
  if (!TryGetModifyCacheIndex(position, index)) return ModifyDeckCellSetInfo{};
  return ModifyDeckCache[static_cast<std::size_t>(index)];
}

// Counts the entries in use, not the length of the array.
int UIHomeDeckEditCache::ModifyDeckCacheSize() const {
  return static_cast<int>(std::count_if(ModifyDeckCache.begin(), ModifyDeckCache.end(),
                                        [](const ModifyDeckCellSetInfo& e) { return e.LandId.IsValid(); }));
}

// --- the edit entries ------------------------------------------------------------------------

LandId UIHomeDeckEditCache::GetCachedLandIdForDeckPosition(DeckPosition position) const {
  // The raw entry value, without falling back to the server: "-1" when the entry is not in use.
  return GetModifyCacheEntry(position).LandId;
}

TackleId UIHomeDeckEditCache::GetPendingTackleIdForDeckPosition(DeckPosition position) const {
  return GetModifyCacheEntry(position).TackleId;
}

ItemId UIHomeDeckEditCache::GetCachedItemIdForDeckPosition(DeckPosition position) const {
  return GetModifyCacheEntry(position).ItemId;
}

// Prefers the tackle now in the entry, then the one last taken off. It does not consult the
// server's deck.
TackleId UIHomeDeckEditCache::GetSwappableTackleIdForDeckPosition(DeckPosition position) const {
  const auto entry = GetModifyCacheEntry(position);
  if (entry.TackleId.IsValid()) return entry.TackleId;
  if (entry.LastValidTackleId.IsValid()) return entry.LastValidTackleId;
  return InvalidIdOf<TackleId>();
}

// A land has no pending empty state: "-1" in the entry means that the server's land applies.
LandId UIHomeDeckEditCache::GetEffectivePendingLandId(const ModifyDeckCellSetInfo& entry, const DeckItem* apiItem) {
  if (entry.LandId.IsValid()) return entry.LandId;
  return apiItem ? DeckEditIdOf<LandId>(apiItem->land) : InvalidIdOf<LandId>();
}

// The order of the checks matters. With server tackle "T1" and entry tackle "-1", a valid entry
// land gives "-1", because the tackle was taken off, while an entry land of "-1" gives "T1",
// because the entry is not in use. A valid entry tackle wins in both cases.
TackleId UIHomeDeckEditCache::GetEffectivePendingTackleId(const ModifyDeckCellSetInfo& entry, const DeckItem* apiItem) {
  if (entry.TackleId.IsValid()) return entry.TackleId;
  if (entry.LandId.IsValid()) return InvalidIdOf<TackleId>();
  return apiItem ? DeckEditIdOf<TackleId>(apiItem->tackle) : InvalidIdOf<TackleId>();
}

// The same three steps as for the tackle, so removing an item in an entry with a valid land hides
// the server's item.
ItemId UIHomeDeckEditCache::GetEffectivePendingItemId(const ModifyDeckCellSetInfo& entry, const DeckItem* apiItem) {
  if (entry.ItemId.IsValid()) return entry.ItemId;
  if (entry.LandId.IsValid()) return InvalidIdOf<ItemId>();
  return apiItem ? DeckEditIdOf<ItemId>(apiItem->item) : InvalidIdOf<ItemId>();
}

// --- the API state ---------------------------------------------------------------------------

std::vector<const DeckItem*> UIHomeDeckEditCache::ApiItems() const {
  // The pointers are borrowed from the records in DeckCache; don't keep them across a change of
  // the deck. Without a deck or a list the result is empty, so the loops over it need no checks of
  // their own.
  std::vector<const DeckItem*> items;
  if (!DeckCache) return items;
  const auto& list = DeckCache->DeckItemEntityList().List();
  if (!list) return items;
  items.reserve(list->size());
  for (const auto& entity : *list)
    if (entity.DeckItem) items.push_back(entity.DeckItem.get());
  return items;
}

// Matches the server's own position number and takes the first match; null when there is none.
const DeckItem* UIHomeDeckEditCache::TryGetDeckItemAt(DeckPosition position) const {
  for (const DeckItem* item : ApiItems())
    if (item->position == position.Value) return item;
  return nullptr;
}

LandId UIHomeDeckEditCache::GetApiLandIdOnDeckPosition(DeckPosition position) const {
  const DeckItem* item = TryGetDeckItemAt(position);
  return item ? DeckEditIdOf<LandId>(item->land) : InvalidIdOf<LandId>();
}

ItemId UIHomeDeckEditCache::GetApiItemIdOnDeckPosition(DeckPosition position) const {
  const DeckItem* item = TryGetDeckItemAt(position);
  return item ? DeckEditIdOf<ItemId>(item->item) : InvalidIdOf<ItemId>();
}

// Looks only at what the server has and ignores pending edits. The commit of a tackle uses it to
// find the cell a displaced tackle came from.
bool UIHomeDeckEditCache::TryFindDeckPositionHoldingApiTackle(const TackleId& tackleId, DeckPosition& position) const {
  position = DeckPosition(DeckPosition::InvalidValue);
  for (const DeckItem* item : ApiItems()) {
    if (!item->land) continue;
    const auto tackle = DeckEditIdOf<TackleId>(item->tackle);
    if (tackle.IsValid() && tackle == tackleId) {
      position = DeckPosition(item->position);
      return true;
    }
  }
  return false;
}

// Returns the first land, in list order, that is on no position of the given deck. With a null
// deck that is simply the first land. Pending edits play no part.
LandId UIHomeDeckEditCache::GetNotSetDeckLandId(const DeckInfoDomain* deck, const LandEntityList& lands) {
  if (!lands.List()) return InvalidIdOf<LandId>();
  for (const auto& land : *lands.List()) {
    const auto id = DeckEditIdOf<LandId>(land.Land);
    bool onDeck = false;
    if (deck && deck->DeckItemEntityList().List()) {
      for (const auto& entity : *deck->DeckItemEntityList().List())
        if (entity.DeckItem && DeckEditIdOf<LandId>(entity.DeckItem->land) == id) onDeck = true;
    }
    if (!onDeck) return id;
  }
  return InvalidIdOf<LandId>();
}

// --- effective holders ------------------------------------------------------------------------

bool UIHomeDeckEditCache::TryFindDeckPositionHoldingPendingTackle(const TackleId& tackleId,
                                                                   DeckPosition& position) const {
  position = DeckPosition(DeckPosition::InvalidValue);
  auto items = ApiItems();
  // Sorted so that the lowest position wins if two positions effectively hold the same tackle.
  // Only the local list of pointers is reordered, not the deck.
  std::stable_sort(items.begin(), items.end(), [](const DeckItem* a, const DeckItem* b) { return a->position < b->position; });
  for (const DeckItem* item : items) {
    // Positions without a land on the server are passed over, whatever their entry holds.
    if (!item->land) continue;
    const auto effective = GetEffectivePendingTackleId(GetModifyCacheEntry(DeckPosition(item->position)), item);
    if (effective.IsValid() && effective == tackleId) {
      position = DeckPosition(item->position);
      return true;
    }
  }
  return false;
}

bool UIHomeDeckEditCache::TryFindDeckPositionHoldingPendingLand(const LandId& landId, DeckPosition& position) const {
  position = DeckPosition(DeckPosition::InvalidValue);
  for (const DeckItem* item : ApiItems()) {
    if (!item->land) continue;
    // Compares what the position would show now. If the server has "L2" on position 2 but its
    // entry says "L3", a search for "L2" no longer finds position 2.
    const auto effective = GetEffectivePendingLandId(GetModifyCacheEntry(DeckPosition(item->position)), item);
    if (effective.IsValid() && effective == landId) {
      position = DeckPosition(item->position);
      return true;
    }
  }
  return false;
}

bool UIHomeDeckEditCache::TryFindDeckPositionHoldingPendingItem(const ItemId& itemId, DeckPosition& position) const {
  position = DeckPosition(DeckPosition::InvalidValue);
  // Walks the server's order without sorting, so with duplicates the first listed position is
  // returned.
  for (const DeckItem* item : ApiItems()) {
    if (!item->land) continue;
    const auto effective = GetEffectivePendingItemId(GetModifyCacheEntry(DeckPosition(item->position)), item);
    if (effective.IsValid() && effective == itemId) {
      position = DeckPosition(item->position);
      return true;
    }
  }
  return false;
}

bool UIHomeDeckEditCache::TryGetSwapPartnerForTackleSelection(const TackleId& tackleId, DeckPosition currentPosition,
                                                              DeckPosition& partner) const {
  DeckPosition holder;
  const bool found = TryFindDeckPositionHoldingPendingTackle(tackleId, holder);
  // A tackle already on the current position needs no swap, so that case reports no partner, just
  // like a tackle held nowhere. The output is then the invalid position.
  partner = found && holder != currentPosition ? holder : DeckPosition(DeckPosition::InvalidValue);
  return partner.IsValid();
}

bool UIHomeDeckEditCache::TryGetSwapPartnerForLandSelection(const LandId& landId, DeckPosition currentPosition,
                                                            DeckPosition& partner) const {
  DeckPosition holder;
  const bool found = TryFindDeckPositionHoldingPendingLand(landId, holder);
  // The same rule as for tackles: the current position is never its own partner.
  partner = found && holder != currentPosition ? holder : DeckPosition(DeckPosition::InvalidValue);
  return partner.IsValid();
}

bool UIHomeDeckEditCache::TryGetSwapPartnerForItemSelection(const ItemId& itemId, DeckPosition currentPosition,
                                                            DeckPosition& partner) const {
  DeckPosition holder;
  const bool found = TryFindDeckPositionHoldingPendingItem(itemId, holder);
  // An item held by the current position itself likewise gives no partner.
  partner = found && holder != currentPosition ? holder : DeckPosition(DeckPosition::InvalidValue);
  return partner.IsValid();
}

// --- staged choices ------------------------------------------------------------------------------

void UIHomeDeckEditCache::ApplyTackleToCurrentCellWithSwap(const TackleId& tackleId) {
  // Despite the name nothing is swapped yet: the choice is only staged, and the partner is worked
  // out at commit. Choosing again replaces the earlier choice.
  _stagedTackleIdForDeckModify = tackleId;
}

void UIHomeDeckEditCache::ApplyLandToCurrentCellWithSwap(const LandId& landId) { _stagedLandIdForDeckModify = landId; }

void UIHomeDeckEditCache::ApplyItemToCurrentCellWithSwap(const ItemId& itemId) { _stagedItemIdForDeckModify = itemId; }

TackleId UIHomeDeckEditCache::GetEffectiveTackleIdForCurrentDeckCell() const {
  // The staged choice comes first, so the list can mark it before it is committed.
  if (_stagedTackleIdForDeckModify.IsValid()) return _stagedTackleIdForDeckModify;
  const DeckItem* item = TryGetDeckItemAt(CurrentSelectDeckPosition);
  // A position without a land on the server shows no tackle unless one is staged.
  if (!item || !item->land) return InvalidIdOf<TackleId>();
  return GetEffectivePendingTackleId(GetModifyCacheEntry(CurrentSelectDeckPosition), item);
}

ItemId UIHomeDeckEditCache::GetHighlightedItemId() const {
  if (_stagedItemIdForDeckModify.IsValid()) return _stagedItemIdForDeckModify;
  const DeckItem* item = TryGetDeckItemAt(CurrentSelectDeckPosition);
  // Only the server's item must exist here; its land is not checked, unlike for the tackle.
  if (!item) return InvalidIdOf<ItemId>();
  return GetEffectivePendingItemId(GetModifyCacheEntry(CurrentSelectDeckPosition), item);
}

void UIHomeDeckEditCache::RemoveItemFromCurrentCell() {
  // The type of the invalid id picks the overload, so only the item of the entry is cleared.
  SetModifyDeckCache(CurrentSelectDeckPosition, InvalidIdOf<ItemId>());
  // Without this a later commit would put the staged item back.
  _stagedItemIdForDeckModify.SetInvalid();
}

// Empties the current cell and puts the tackles of the other positions back to the server's, which
// undoes earlier swaps. If the server has "T1" on 1 and "T2" on 2 and they were swapped, removing
// on 1 leaves 1 empty and gives 2 its "T2" again. Lands and items are not touched.
void UIHomeDeckEditCache::RemoveTackleFromCurrentCellWithRestoreIfNeeded() {
  SetModifyDeckCache(CurrentSelectDeckPosition, InvalidIdOf<TackleId>());
  _stagedTackleIdForDeckModify.SetInvalid();
  for (const DeckItem* item : ApiItems()) {
    if (!item->land || item->position == CurrentSelectDeckPosition.Value) continue;
    RestoreTackleToApiState(DeckPosition(item->position), *item);
  }
}

void UIHomeDeckEditCache::RestoreTackleToApiState(DeckPosition position, const DeckItem& apiItem) {
  int index = -1;
  if (!TryGetModifyCacheIndex(position, index)) return;
  auto& entry = ModifyDeckCache[static_cast<std::size_t>(index)];
  // The remembered tackle follows the restored one, so a later swap can't hand on a tackle from
  // the undone edit.
  entry.TackleId = DeckEditIdOf<TackleId>(apiItem.tackle);
  entry.LastValidTackleId = entry.TackleId.IsValid() ? entry.TackleId : InvalidIdOf<TackleId>();
}

// The land goes first, because a valid land in an entry changes how the later steps read "-1" in
// its item and tackle. Steps with nothing staged do nothing.
void UIHomeDeckEditCache::CommitStagedDeckListSelectionsToModifyCache() {
  CommitStagedLandSelectionToModifyCache();
  CommitStagedItemSelectionToModifyCache();
  CommitStagedTackleSelectionToModifyCache();
}

void UIHomeDeckEditCache::CommitStagedLandSelectionToModifyCache() {
  const LandId staged = _stagedLandIdForDeckModify;
  if (!staged.IsValid()) return;
  const DeckPosition p = CurrentSelectDeckPosition;
  DeckPosition q;
  if (TryGetSwapPartnerForLandSelection(staged, p, q)) {
    // Read before the current entry is overwritten. With "L1" pending on 1 and "L2" on 2, staging
    // "L2" for 1 makes p 1, q 2 and prev "L1", and the entries end as "L2" and "L1".
    const LandId prev = GetCachedLandIdForDeckPosition(p);
    const LandId handed = prev.IsValid() ? prev : InvalidIdOf<LandId>();
    const DeckItem* partnerItem = TryGetDeckItemAt(q);
    SetModifyDeckCache(p, staged);
    if (partnerItem && partnerItem->land) {
      // Pin the partner's tackle and item before its land changes: an entry that deferred
      // to the API state keeps them.
      const auto entry = GetModifyCacheEntry(q);
      const TackleId tackle = GetEffectivePendingTackleId(entry, partnerItem);
      const ItemId item = GetEffectivePendingItemId(entry, partnerItem);
      SetModifyDeckCache(q, tackle);
      SetModifyDeckCache(q, handed);
      SetModifyDeckCache(q, item);
    } else {
      SetModifyDeckCache(q, handed);
    }
  } else {
    // The land is on no other position, or already on this one, so no other entry changes.
    SetModifyDeckCache(p, staged);
  }
  // Clearing the choice makes a second commit harmless.
  _stagedLandIdForDeckModify.SetInvalid();
}

void UIHomeDeckEditCache::CommitStagedItemSelectionToModifyCache() {
  const ItemId staged = _stagedItemIdForDeckModify;
  if (!staged.IsValid()) return;
  const DeckPosition p = CurrentSelectDeckPosition;
  DeckPosition q;
  if (TryGetSwapPartnerForItemSelection(staged, p, q)) {
    // Taken before the write below replaces it. If the current entry holds "-1", the partner is
    // given "-1" and the item moves instead of being exchanged.
    const ItemId prev = GetCachedItemIdForDeckPosition(p);
    SetModifyDeckCache(p, staged);
    SetModifyDeckCache(q, prev.IsValid() ? prev : InvalidIdOf<ItemId>());
  } else {
    SetModifyDeckCache(p, staged);
  }
  _stagedItemIdForDeckModify.SetInvalid();
}

void UIHomeDeckEditCache::CommitStagedTackleSelectionToModifyCache() {
  const TackleId staged = _stagedTackleIdForDeckModify;
  if (!staged.IsValid()) return;
  const DeckPosition p = CurrentSelectDeckPosition;
  DeckPosition q;
  const bool hasPartner = TryGetSwapPartnerForTackleSelection(staged, p, q);
  // Must be read before the setter runs, since writing the staged tackle also replaces the
  // remembered one. If "T1" was just taken off position 1 and "T2" is chosen from position 2, held
  // is still "T1", so position 2 receives it.
  const TackleId held = GetSwappableTackleIdForDeckPosition(p);
  if (hasPartner) {
    SetModifyDeckCache(p, staged);
    SetModifyDeckCache(q, held.IsValid() ? held : InvalidIdOf<TackleId>());
  } else {
    DeckPosition home;
    // Example: the server has "T1" on 1, the pending edit has it on 2, and 1 is empty. Choosing an
    // unused "T3" for 2 displaces "T1", whose server cell is 1, so it returns there. The last
    // check keeps a tackle pending in that cell from being overwritten.
    if (held.IsValid() && TryFindDeckPositionHoldingApiTackle(held, home) && home != p &&
        !GetPendingTackleIdForDeckPosition(home).IsValid()) {
      // The tackle goes back to the cell the server has it on, now empty.
      SetModifyDeckCache(home, held);
    }
    // Written whether or not the displaced tackle found its way back.
    SetModifyDeckCache(p, staged);
  }
  _stagedTackleIdForDeckModify.SetInvalid();
}

}  // namespace nerolu
