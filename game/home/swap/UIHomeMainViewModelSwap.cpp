// The home view model's part of the swap zone: the deck cache's items traded in place, the
// edit entries traded, the backup that Cancel restores, and the inputs that Ok sends.

#include <algorithm>
#include <string>

#include "game/deck/cell/FishingDeckCellViewModel.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"
#include "platform/numeric/Exceptions.h"

namespace nerolu {
namespace {

// Makes a new record instead of changing the position in the source, so whoever still holds the
// source sees no change. Only these four fields are carried over.
std::shared_ptr<DeckItem> SwapCopyDeckItemToPosition(const DeckItem& source, std::int32_t position) {
  auto copy = std::make_shared<DeckItem>();
  copy->position = position;
  copy->land = source.land;
  copy->tackle = source.tackle;
  copy->item = source.item;
  return copy;
}

// The returned pointer belongs to the deck's list: it is valid only as long as that deck keeps the
// list, and null when there is none.
std::vector<DeckItemEntity>* SwapDeckItems(const std::shared_ptr<DeckInfoDomain>& deck) {
  if (!deck || !deck->DeckItemEntityList().List()) return nullptr;
  return deck->DeckItemEntityList().List().get();
}

std::shared_ptr<FishingDeckCellViewModel> SwapCellViewModelAt(const FishingDeckViewModel* deck, DeckPosition position) {
  if (!deck) return nullptr;
  for (const auto& cell : deck->DeckCellViewModelList)
    if (cell && cell->DeckPosition == position) return cell;
  return nullptr;
}

// LandId serves here only as the number parser for all three kinds. A missing id is thrown inside
// the try, so that it ends in the same message as an unreadable one.
std::uint64_t SwapNumberOf(const std::optional<std::string>& id, std::int32_t position, const char* kind) {
  try {
    if (!id) throw plat::ArgumentException("no id");
    return LandId(*id).ApiValue();
  } catch (const std::exception&) {
    throw plat::FormatException("Deck cell " + std::to_string(position) + ": the " + kind + " id \"" +
                                id.value_or("") + "\" is not an unsigned 64-bit number; the deck was not saved.");
  }
}

}  // namespace

// Trades what two cells contain while each list entry keeps its place and position. Example: cell
// 2 with tackle 10 and cell 5 with 20 become cell 2 with 20 and cell 5 with 10. Nothing changes
// when either cell has no record or both positions are the same.
void UIHomeMainViewModel::ApplyTemporarySwapToDeckCache(DeckPosition posA, DeckPosition posB) {
  auto* items = SwapDeckItems(DeckCache);
  if (!items) return;
  const auto indexOf = [&](DeckPosition p) {
    return std::find_if(items->begin(), items->end(),
                        [&](const DeckItemEntity& e) { return e.DeckItem && e.DeckItem->position == p.Value; });
  };
  const auto a = indexOf(posA);
  const auto b = indexOf(posB);
  if (a == items->end() || b == items->end() || a == b) return;
  // Keeps the first record alive, because the next line replaces it in the list before the second
  // copy is made from it.
  const auto formerA = a->DeckItem;
  a->DeckItem = SwapCopyDeckItemToPosition(*b->DeckItem, posA.Value);
  b->DeckItem = SwapCopyDeckItemToPosition(*formerA, posB.Value);
}

// Trades the three ids but not the entries themselves, so each entry still stands for its own
// cell. Both cells need an entry; with only one, nothing is moved.
void UIHomeMainViewModel::SwapModifyCacheSlots(DeckPosition posA, DeckPosition posB) {
  int ia = -1;
  int ib = -1;
  if (!TryGetModifyCacheIndex(posA, ia) || !TryGetModifyCacheIndex(posB, ib)) return;
  auto& a = ModifyDeckCache[static_cast<std::size_t>(ia)];
  auto& b = ModifyDeckCache[static_cast<std::size_t>(ib)];
  std::swap(a.LandId, b.LandId);
  std::swap(a.TackleId, b.TackleId);
  std::swap(a.ItemId, b.ItemId);
}

// Keeps three views of the deck in step: the cells on screen, the edit entries and the deck
// records. Both view models are checked first, so a false result means that nothing was traded.
bool UIHomeMainViewModel::SwapDeckCellDisplayContents(DeckPosition posA, DeckPosition posB) {
  const auto a = SwapCellViewModelAt(FishingDeckViewModel.get(), posA);
  const auto b = SwapCellViewModelAt(FishingDeckViewModel.get(), posB);
  if (!a || !b) return false;
  a->SwapDisplayContentWith(b.get());
  SwapModifyCacheSlots(posA, posB);
  ApplyTemporarySwapToDeckCache(posA, posB);
  return true;
}

// Copies the records before any swap, so that later changes to the deck list do not reach the
// backup. Without a deck list an earlier backup is dropped, which keeps a later restore from
// bringing back an outdated deck.
void UIHomeMainViewModel::BackupDeckCacheForSwapZone() {
  const auto* items = SwapDeckItems(DeckCache);
  if (!items) {
    _swapZoneDeckItemsBackup.reset();
    return;
  }
  std::vector<std::shared_ptr<DeckItem>> copies;
  for (const auto& e : *items)
    if (e.DeckItem) copies.push_back(SwapCopyDeckItemToPosition(*e.DeckItem, e.DeckItem->position));
  _swapZoneDeckItemsBackup = std::move(copies);
}

// Refills the existing list in place, so pointers and iterators into it are invalid afterwards.
// The backup is used up, and a second call does nothing. Only the deck records are put back here;
// the edit entries and the cells on screen are not touched.
void UIHomeMainViewModel::RestoreDeckCacheFromBackup() {
  auto* items = SwapDeckItems(DeckCache);
  if (!_swapZoneDeckItemsBackup || !items) return;
  items->clear();
  for (const auto& copy : *_swapZoneDeckItemsBackup) items->emplace_back(copy);
  _swapZoneDeckItemsBackup.reset();
}

// Takes the ids straight from the deck records, not from the edit entries, because the swaps were
// already applied to those records. Cells without a land are left out, and a single bad id throws
// before any list is returned.
std::vector<std::shared_ptr<DeckItemInput>> UIHomeMainViewModel::BuildSwapZoneDeckItemInputs() const {
  std::vector<const DeckItem*> items;
  for (const DeckItem* item : ApiItems())
    if (item->land) items.push_back(item);
  std::stable_sort(items.begin(), items.end(),
                   [](const DeckItem* a, const DeckItem* b) { return a->position < b->position; });
  std::vector<std::shared_ptr<DeckItemInput>> inputs;
  for (const DeckItem* item : items) {
    auto input = std::make_shared<DeckItemInput>();
    input->position = item->position;
    input->landId = SwapNumberOf(item->land->id, item->position, "land");
    // A cell without a tackle or item leaves that field unset. A record that is present but has no
    // readable id throws instead of counting as empty.
    if (item->tackle) input->tackleId = SwapNumberOf(item->tackle->id, item->position, "tackle");
    if (item->item) input->itemId = SwapNumberOf(item->item->id, item->position, "item");
    inputs.push_back(std::move(input));
  }
  return inputs;
}

}  // namespace nerolu
