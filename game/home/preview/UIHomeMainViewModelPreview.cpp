// The home view model's skill-effect preview of the cell being edited and the detail view
// models of what the server has on that cell.

#include "game/deck/grid/DeckSkillRangeCalculator.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/home/preview/HomeSkillEffectPreview.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/protocol/DeckRecords.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"

namespace nerolu {

// Builds one cell per item that ApiItems gives, in that order, with each id settled between the
// edit entry and the server record. The staged picks go on last, since they stay outside the edit
// cache until a save commits them.
std::vector<PreviewDeckCell> UIHomeMainViewModel::BuildPreviewDeckCellList() const {
  std::vector<PreviewDeckCell> cells;
  for (const DeckItem* item : ApiItems()) {
    const DeckPosition position(item->position);
    const auto entry = GetModifyCacheEntry(position);
    cells.push_back(PreviewDeckCell{item->position, GetEffectivePendingLandId(entry, item),
                                    GetEffectivePendingTackleId(entry, item), GetEffectivePendingItemId(entry, item)});
  }
  ApplyStagedAndSwapToPreviewDeckCells(cells);
  return cells;
}

// Puts the staged picks on the selected cell and, when a pick is already used on another cell,
// gives that cell what the selected one had. Example: cell 3 has tackle 10 and cell 5 has 20;
// staging 20 for cell 3 previews 20 on cell 3 and 10 on cell 5. The partner's new id is read from
// the view model, not from `cells`, so overwriting the selected cell first loses nothing.
void UIHomeMainViewModel::ApplyStagedAndSwapToPreviewDeckCells(std::vector<PreviewDeckCell>& cells) const {
  const DeckPosition p = CurrentSelectDeckPosition;
  if (!p.IsValid()) return;
  const TackleId& staged = _stagedTackleIdForDeckModify;
  const ItemId& stagedItem = _stagedItemIdForDeckModify;
  if (staged.IsValid()) HomeSkillEffectPreview::SetPreviewDeckCellTackleId(cells, p.Value, staged);
  if (stagedItem.IsValid()) HomeSkillEffectPreview::SetPreviewDeckCellItemId(cells, p.Value, stagedItem);
  // Holds a position only after one of the TryGet calls below returned true; it is not to be read
  // otherwise.
  DeckPosition partner(DeckPosition::InvalidValue);
  if (staged.IsValid() && TryGetSwapPartnerForTackleSelection(staged, p, partner))
    HomeSkillEffectPreview::SetPreviewDeckCellTackleId(cells, partner.Value, GetSwappableTackleIdForDeckPosition(p));
  if (stagedItem.IsValid() && TryGetSwapPartnerForItemSelection(stagedItem, p, partner))
    HomeSkillEffectPreview::SetPreviewDeckCellItemId(cells, partner.Value, GetCachedItemIdForDeckPosition(p));
}

void UIHomeMainViewModel::CalculateSkillEffectPreview() {
  const auto cells = BuildPreviewDeckCellList();
  // Made on first use and kept between calls, so that a preview with unchanged lists does not
  // index them again.
  if (!_previewLookup) _previewLookup = std::make_shared<HomePreviewLookup>();
  // A service that is not there hands over a null list instead of being dereferenced.
  _previewLookup->Refresh(_tackleInfoService ? &_tackleInfoService->Domain()->TackleEntityList() : nullptr,
                          _itemInfoService ? &_itemInfoService->Domain()->ItemEntityList() : nullptr);
  const auto info = HomeSkillEffectPreview::Calculate(cells, CurrentSelectDeckPosition.Value, *_previewLookup);
  if (!DeckCellSetInfoViewModel) return;
  auto& panel = *DeckCellSetInfoViewModel;
  panel.BonusValue = info.Bonus;
  panel.AutoRepairValue = info.AutoRepair;
  panel.ShieldValue = info.Shield;
  panel.ReelValue = info.ReelBoost;
  panel.LureValue = info.LureBoost;
  panel.RevivalValue = info.Revival;
  // Comes after all six values are set, so that a listener reads one consistent set.
  panel.SetChanged();
}

// Scans the cached skill records and takes the first one at the position. Null stands alike for no
// deck, no skill list and no record there, so a caller cannot tell these apart.
std::shared_ptr<DeckSkillEffectSummary> UIHomeMainViewModel::GetDeckSkillEffectSummaryFromDeckApiCache(
    DeckPosition position) const {
  if (!DeckCache) return nullptr;
  const auto& skills = DeckCache->DeckSkillEntityList().List();
  if (!skills) return nullptr;
  for (const auto& entity : *skills)
    if (entity.DeckSkill && entity.DeckSkill->position == position.Value) return entity.DeckSkill->effectSummary;
  return nullptr;
}

// Builds a new view model on each call from the deck record alone; pending edits and staged picks
// are not looked at. Null when the cell has no record or no tackle.
std::shared_ptr<UITackleDetailInfoViewModel> UIHomeMainViewModel::GetTackleDetailInfoFromDeckApiCache(
    DeckPosition position) const {
  const DeckItem* item = TryGetDeckItemAt(position);
  if (!item || !item->tackle) return nullptr;
  auto detail = std::make_shared<UITackleDetailInfoViewModel>();
  detail->SetTackle(*item->tackle);
  detail->IsOriginalOnCurrentEditDeckCell = true;
  return detail;
}

std::shared_ptr<UILandDetailInfoViewModel> UIHomeMainViewModel::GetLandDetailInfoFromDeckApiCache(
    DeckPosition position) const {
  const DeckItem* item = TryGetDeckItemAt(position);
  if (!item || !item->land) return nullptr;
  auto detail = std::make_shared<UILandDetailInfoViewModel>();
  detail->SetLand(*item->land);
  detail->IsOriginalOnCurrentEditDeckCell = true;
  return detail;
}

std::shared_ptr<UIItemDetailInfoViewModel> UIHomeMainViewModel::GetItemDetailInfoFromDeckApiCache(
    DeckPosition position) const {
  const DeckItem* item = TryGetDeckItemAt(position);
  if (!item || !item->item) return nullptr;
  auto detail = std::make_shared<UIItemDetailInfoViewModel>();
  detail->SetItem(*item->item);
  return detail;
}

}  // namespace nerolu
