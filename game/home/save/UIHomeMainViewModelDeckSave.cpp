// The home view model's deck save: the edit cache turned into the whole deck and sent in
// one setDeckItems, the tackles whose cell changed refreshed once each, and the deck reloads
// that the editing states and the swap zone use.

#include <algorithm>
#include <string>

#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"
#include "platform/async/WhenAll.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {
namespace {

/// Null, empty and "-1" all mean "nothing on the cell".
template <class Id>
bool DeckSaveIsAbsent(const Id& id) {
  return !id.IsValid() || !id.Value || id.Value->empty();
}

/// The id as the number the mutation takes; throws plat::FormatException naming the cell
/// and the kind when the text is not an unsigned 64-bit number.
template <class Id>
std::uint64_t DeckSaveNumberOf(const Id& id, std::int32_t position, const char* kind) {
  // Whatever the conversion throws is replaced by one exception type that names the cell, so the
  // caller can tell which cell stopped the save. An id without text appears as an empty string in
  // the message.
  try {
    return id.ApiValue();
  } catch (const std::exception&) {
    throw plat::FormatException("Deck cell " + std::to_string(position) + ": the " + kind + " id \"" +
                                id.Value.value_or("") + "\" is not an unsigned 64-bit number; the deck was not saved.");
  }
}

/// The text of a number as a TackleId.
TackleId DeckSaveTackleIdOf(const std::optional<std::uint64_t>& id) {
  if (!id) return InvalidIdOf<TackleId>();
  return TackleId(*id);
}

/// Empty: absent or "-1".
bool DeckSaveTackleIdsEqual(const std::optional<TackleId>& a, const std::optional<TackleId>& b) {
  // Both kinds of empty count as the same, so a cell that had no tackle record and is sent without
  // a tackle is no change. Two present ids are compared as text.
  const bool aEmpty = !a || !a->IsValid();
  const bool bEmpty = !b || !b->IsValid();
  if (aEmpty || bEmpty) return aEmpty == bEmpty;
  return a->Value == b->Value;
}

}  // namespace

// Merges one cell: for each kind the pending edit and the server record are settled into one id.
// Item and tackle stay unset in the input when absent, but a land is required, so a cell without a
// usable land id throws.
std::shared_ptr<DeckItemInput> UIHomeMainViewModel::BuildMergedDeckItemInput(const DeckItem& apiItem) const {
  const DeckPosition position(apiItem.position);
  const auto entry = GetModifyCacheEntry(position);
  auto input = std::make_shared<DeckItemInput>();
  input->position = apiItem.position;

  LandId land = GetEffectivePendingLandId(entry, &apiItem);
  // Falls back to the land the server has, because a cell that is sent cannot go without one.
  if (!land.IsValid() && apiItem.land) land = LandId(apiItem.land->id);
  input->landId = DeckSaveNumberOf(land, apiItem.position, "land");

  const ItemId item = GetEffectivePendingItemId(entry, &apiItem);
  if (!DeckSaveIsAbsent(item)) input->itemId = DeckSaveNumberOf(item, apiItem.position, "item");
  const TackleId tackle = GetEffectivePendingTackleId(entry, &apiItem);
  if (!DeckSaveIsAbsent(tackle)) input->tackleId = DeckSaveNumberOf(tackle, apiItem.position, "tackle");
  return input;
}

// Covers each cell that has a land, edited or not, in rising position order. A single id that
// cannot be converted throws out of the loop, so no partial list is returned.
std::vector<std::shared_ptr<DeckItemInput>> UIHomeMainViewModel::BuildMergedDeckItemInputsForSave() const {
  std::vector<const DeckItem*> items;
  for (const DeckItem* item : ApiItems())
    if (item->land) items.push_back(item);
  std::stable_sort(items.begin(), items.end(),
                   [](const DeckItem* a, const DeckItem* b) { return a->position < b->position; });
  std::vector<std::shared_ptr<DeckItemInput>> inputs;
  inputs.reserve(items.size());
  for (const DeckItem* item : items) inputs.push_back(BuildMergedDeckItemInput(*item));
  return inputs;
}

// Compares the tackle each cell has now with the one about to be sent, and collects both sides of
// each change. Example: cells 2 and 5 trade tackles 10 and 20; both cells report both ids, yet
// reloadSet ends as 10, 20, since `add` skips ids already in it. It has to run while ApiItems
// still gives the deck from before the save.
void UIHomeMainViewModel::CollectTackleIdsToReloadAfterDeckSave(const std::vector<std::shared_ptr<DeckItemInput>>& inputs,
                                                                std::vector<TackleId>& reloadSet) const {
  const auto add = [&reloadSet](const std::optional<TackleId>& id) {
    if (!id || !id->IsValid()) return;
    if (std::find(reloadSet.begin(), reloadSet.end(), *id) == reloadSet.end()) reloadSet.push_back(*id);
  };
  for (const DeckItem* item : ApiItems()) {
    if (!item->land) continue;
    const auto input = std::find_if(inputs.begin(), inputs.end(),
                                    [&](const auto& in) { return in && in->position == item->position; });
    if (input == inputs.end()) continue;
    std::optional<TackleId> before;
    if (item->tackle && item->tackle->id && !item->tackle->id->empty()) before = TackleId(item->tackle->id);
    std::optional<TackleId> after;
    if ((*input)->tackleId) after = DeckSaveTackleIdOf((*input)->tackleId);
    if (!DeckSaveTackleIdsEqual(before, after)) {
      add(before);
      add(after);
    }
  }
}

// The inputs are taken by value, so the coroutine owns them while it is suspended and the caller's
// list may go away.
plat::Task<> UIHomeMainViewModel::SetDeckItemsAsync(std::vector<std::shared_ptr<DeckItemInput>> inputs,
                                                    plat::CancellationToken token) {
  plat::Task<> send = _deckInfoService->SetDeckItems(std::move(inputs), token);
  co_await send;
}

// Runs the save in a fixed order: commit the staged picks, build the inputs, note the changed
// tackles, send, reload those tackles, then fetch the deck again and refresh what depends on it.
// Nothing happens unless the edit entry of the given cell has a valid land.
plat::Task<> UIHomeMainViewModel::SaveModifyDeckCacheAsync(DeckPosition deckPosition, plat::CancellationToken token) {
  // Holds the view model alive across the awaits below; without it `this` could be gone when the
  // coroutine resumes. The object must therefore be owned by a shared_ptr.
  auto keep = shared_from_this();
  if (!DeckCache || !GetModifyCacheEntry(deckPosition).LandId.IsValid()) co_return;
  // A cell whose id is not a number fails the save before anything is sent; the edit
  // cache and the staged picks are then put back as they were before the commit.
  const auto entriesBefore = ModifyDeckCache;
  const TackleId stagedTackle = _stagedTackleIdForDeckModify;
  const LandId stagedLand = _stagedLandIdForDeckModify;
  const ItemId stagedItem = _stagedItemIdForDeckModify;
  // Has to precede the building of the inputs, which read the edit cache and not the staged ids.
  CommitStagedDeckListSelectionsToModifyCache();
  std::vector<std::shared_ptr<DeckItemInput>> inputs;
  try {
    inputs = BuildMergedDeckItemInputsForSave();
  } catch (...) {
    // Only a failure while building the inputs is rolled back here. An exception from one of the
    // later awaits leaves the function without passing through this restore.
    ModifyDeckCache = entriesBefore;
    _stagedTackleIdForDeckModify = stagedTackle;
    _stagedLandIdForDeckModify = stagedLand;
    _stagedItemIdForDeckModify = stagedItem;
    throw;
  }
  if (inputs.empty()) co_return;
  std::vector<TackleId> reloadSet;
  // Needs the inputs, so it comes before they are moved into the send below.
  CollectTackleIdsToReloadAfterDeckSave(inputs, reloadSet);

  plat::Task<> send = SetDeckItemsAsync(std::move(inputs), token);
  co_await send;

  // Reloaded only after the send has finished, so that the tackle data reflects the saved deck.
  // The tasks are awaited as one, and the deck is not fetched until they are done.
  if (!reloadSet.empty() && _tackleInfoService) {
    std::vector<plat::Task<>> reloads;
    reloads.reserve(reloadSet.size());
    for (const auto& id : reloadSet) reloads.push_back(_tackleInfoService->ReloadTackleInfoCacheUseIdAsync(id, token));
    plat::Task<> all = plat::WhenAll(std::move(reloads));
    co_await all;
  }
  std::shared_ptr<DeckInfoDomain> deck = co_await _deckInfoService->GetDeckInfoAsync(true, token);
  SetDeck(std::move(deck));
  // The deck was just fetched, so it no longer counts as stale, while the land list is marked for
  // a refresh because the save may have changed which lands are in use.
  _deckDetailCacheNeedsServerRefresh = false;
  _landListCacheNeedsServerRefresh = true;
  if (_prepareService) _prepareService->ClearPrepareStartingGameCache();
  UpdateWhaleAppearanceFlagsForDeckCells();
  // Cleared before the check on the next line, so that the answer is worked out for the new deck
  // and not taken from the former one.
  ClearAddDeckCellEnableCache();
  IsAddDeckCellEnable = co_await CheckAddDeckCellEnableAsync(token);
  if (FishingDeckViewModel) FishingDeckViewModel->SetChanged();
}

// Does the fetch and refresh part of a save without sending anything. Tackles are not reloaded and
// the add-cell answer is left as it is.
plat::Task<> UIHomeMainViewModel::ReloadDeckFromServerAndRefreshAsync(plat::CancellationToken token) {
  auto keep = shared_from_this();
  std::shared_ptr<DeckInfoDomain> deck = co_await _deckInfoService->GetDeckInfoAsync(true, token);
  SetDeck(std::move(deck));
  _deckDetailCacheNeedsServerRefresh = false;
  _landListCacheNeedsServerRefresh = true;
  UpdateWhaleAppearanceFlagsForDeckCells();
  if (FishingDeckViewModel) FishingDeckViewModel->SetChanged();
}

// Costs no request while the flag is clear. The flag is reset only after the fetch has succeeded,
// so a failed reload leaves it set and the next call tries again.
plat::Task<> UIHomeMainViewModel::RefreshDeckFromServerIfStaleAsync(plat::CancellationToken token) {
  if (!_deckDetailCacheNeedsServerRefresh) co_return;
  plat::Task<> reload = ReloadDeckFromServerAndRefreshAsync(std::move(token));
  co_await reload;
}

}  // namespace nerolu
