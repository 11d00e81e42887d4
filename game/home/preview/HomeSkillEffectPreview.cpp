/*
 * Works out the skill effect totals that one deck position would get from a deck under edit.
 * Calculate walks the preview cells, finds their tackles and items through a HomePreviewLookup,
 * and adds each skill whose range reaches the target. Additions diminish as a total grows, and the
 * totals are capped and then rounded for display. The lookup indexes the entity lists by id and
 * should be refreshed when they change; the setters alter the cells between calculations.
 */
#include "game/home/preview/HomeSkillEffectPreview.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "game/deck/grid/DeckSkillRangeCalculator.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"

namespace nerolu {
namespace {

// Tackle and item effect types are both cast to this one numbering, so the two enums must keep the
// same values for the same effects. Null means the type has no field, and the callers then leave
// the totals unchanged.
float* PreviewFieldOf(SkillEffectPreviewInfo& info, std::int32_t effectType) {
  switch (effectType) {
    case 0: return &info.Bonus;
    case 1: return &info.AutoRepair;
    case 2: return &info.Shield;
    case 3: return &info.LureBoost;
    case 4: return &info.ReelBoost;
    case 5: return &info.Revival;
    default: return nullptr;
  }
}

template <class Entity>
void PreviewRefreshIndex(HomePreviewLookup::Index<Entity>& index, const std::shared_ptr<std::vector<Entity>>& list,
                         const std::optional<std::string>& (*idOf)(const Entity&)) {
  const std::size_t size = list ? list->size() : 0;
  // The index shares ownership of its list, so an equal pointer really is the same list and not a
  // new one at a reused address. The size catches entries added or removed in place, and stale is
  // set by PreviewFind.
  if (index.list == list && index.size == size && !index.stale) return;
  index.list = list;
  index.size = size;
  index.stale = false;
  index.at.clear();
  if (!list) return;
  index.at.reserve(size);
  for (std::size_t i = 0; i < size; ++i)
    if (const auto& id = idOf((*list)[i])) index.at.try_emplace(*id, i);  // the first entry answers
}

// The returned pointer is not owned: it lasts only as long as the list keeps that record, so do
// not store it across a refresh.
template <class Entity, class Record>
const Record* PreviewFind(const HomePreviewLookup::Index<Entity>& index, const std::optional<std::string>& id,
                          std::shared_ptr<Record> Entity::*record) {
  if (!id || !index.list) return nullptr;
  const auto& list = *index.list;
  if (const auto it = index.at.find(*id); it != index.at.end() && it->second < list.size()) {
    const auto& r = list[it->second].*record;
    // A hit is checked against the record itself, because the entry may have been replaced since
    // the index was built; a mismatch goes on to the scan.
    if (r && r->id == id) return r.get();
  } else if (list.size() == index.size) {
    return nullptr;  // the list is as indexed: no such id
  }
  // Changed in place since the index was built: answer by a scan, rebuild at the next refresh.
  index.stale = true;
  for (const auto& e : list)
    if (const auto& r = e.*record; r && r->id == id) return r.get();
  return nullptr;
}

// Returns a reference, so the empty result has to be a static that outlives the call. Entities
// without an id are left out of the index.
const std::optional<std::string>& PreviewTackleIdOf(const TackleEntity& e) {
  static const std::optional<std::string> none;
  return e.Tackle ? e.Tackle->id : none;
}

const std::optional<std::string>& PreviewItemIdOf(const ItemEntity& e) {
  static const std::optional<std::string> none;
  return e.Item ? e.Item->id : none;
}

}  // namespace

// --- the lookup ------------------------------------------------------------------------------

HomePreviewLookup HomePreviewLookup::Build(const TackleEntityList* tackles, const ItemEntityList* items) {
  HomePreviewLookup lookup;
  lookup.Refresh(tackles, items);
  return lookup;
}

// Cheap to call again, as an unchanged list keeps its index. A null list empties the index, and
// lookups in it then give null.
void HomePreviewLookup::Refresh(const TackleEntityList* tackles, const ItemEntityList* items) {
  PreviewRefreshIndex(tackles_, tackles ? tackles->Tackles : nullptr, &PreviewTackleIdOf);
  PreviewRefreshIndex(items_, items ? items->Items : nullptr, &PreviewItemIdOf);
}

const Tackle* HomePreviewLookup::FindTackle(const TackleId& id) const {
  return PreviewFind(tackles_, id.Value, &TackleEntity::Tackle);
}

const Item* HomePreviewLookup::FindItem(const ItemId& id) const {
  return PreviewFind(items_, id.Value, &ItemEntity::Item);
}

// --- the arithmetic --------------------------------------------------------------------------

float HomeSkillEffectPreview::ApplyDiminishingSkillAddition(float current, float value) {
  // Adds value scaled by what is left up to 100. From 20, adding 30 gives 0.8 * 30 + 20 = 44, and
  // 20 added to 30 gives 0.7 * 20 + 30 = 44 too, so order matters only through float rounding. At
  // 100 nothing more is added.
  return (current / -100.0f + 1.0f) * value + current;
}

SkillEffectPreviewInfo HomeSkillEffectPreview::AddTackleSkillEffectPreview(SkillEffectPreviewInfo info,
                                                                          ETackleSkillEffectType type, float value) {
  if (float* field = PreviewFieldOf(info, static_cast<std::int32_t>(type)))
    *field = ApplyDiminishingSkillAddition(*field, value);
  return info;
}

SkillEffectPreviewInfo HomeSkillEffectPreview::AddItemSkillEffectPreview(SkillEffectPreviewInfo info,
                                                                        EItemSkillEffectType type, float value) {
  if (float* field = PreviewFieldOf(info, static_cast<std::int32_t>(type)))
    *field = ApplyDiminishingSkillAddition(*field, value);
  return info;
}

// Only the upper end is limited; a negative total passes through unchanged.
SkillEffectPreviewInfo HomeSkillEffectPreview::ClampSkillEffectPreviewInfo(SkillEffectPreviewInfo info) {
  for (float* f : {&info.Bonus, &info.AutoRepair, &info.Shield, &info.LureBoost, &info.ReelBoost, &info.Revival})
    *f = std::min(*f, SkillEffectPreviewMaxValue);
  return info;
}

SkillEffectPreviewInfo HomeSkillEffectPreview::RoundSkillEffectPreviewDisplayValues(SkillEffectPreviewInfo info) {
  for (float* f : {&info.Bonus, &info.AutoRepair, &info.Shield, &info.LureBoost, &info.ReelBoost, &info.Revival})
    *f = RoundSkillEffectPreviewDisplayValue(*f);
  return info;
}

float HomeSkillEffectPreview::RoundSkillEffectPreviewDisplayValue(float value) {
  const double v = value;
  // Two decimals below 10 in size, one from there on: 3.456 gives 346 / 100 = 3.46, and 12.34
  // gives 123 / 10 = 12.3. The size is taken before rounding, so 9.996 uses two decimals and gives
  // 10.
  const double scale = std::fabs(v) < 10.0 ? 100.0 : 10.0;
  // std::round rounds halfway cases away from zero.
  return static_cast<float>(std::round(v * scale) / scale);
}

std::optional<float> HomeSkillEffectPreview::ParseSkillValue(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  const char* first = text->data();
  const char* last = first + text->size();
  // std::from_chars does not accept a leading plus, so it is skipped; a lone plus then fails as no
  // number.
  if (*first == '+') ++first;
  float out = 0;
  const auto [end, ec] = std::from_chars(first, last, out, std::chars_format::general);
  // The whole text must be a number: "12%" stops before the end and is refused. from_chars also
  // reads "inf" and "nan", which the finite check keeps out of the totals.
  if (ec != std::errc() || end != last || !std::isfinite(out)) return std::nullopt;
  return out;
}

// --- the preview deck ------------------------------------------------------------------------

void HomeSkillEffectPreview::SetPreviewDeckCellTackleId(std::vector<PreviewDeckCell>& cells, std::int32_t position,
                                                        const TackleId& tackleId) {
  // A position that no cell has changes nothing; no cell is added.
  const auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.Position == position; });
  if (it != cells.end()) it->TackleId = tackleId;
}

void HomeSkillEffectPreview::SetPreviewDeckCellItemId(std::vector<PreviewDeckCell>& cells, std::int32_t position,
                                                      const ItemId& itemId) {
  const auto it = std::find_if(cells.begin(), cells.end(), [&](const auto& c) { return c.Position == position; });
  if (it != cells.end()) it->ItemId = itemId;
}

std::vector<std::int32_t> HomeSkillEffectPreview::GetActiveTacklePositionsFromPreview(
    const std::vector<PreviewDeckCell>& cells) {
  std::vector<std::int32_t> out;
  for (const auto& c : cells)
    if (c.HasLand() && c.HasTackle()) out.push_back(c.Position);
  return out;
}

HomeSkillEffectPreview::LureTypeResolver HomeSkillEffectPreview::CreatePreviewLureTypeResolver(
    const std::vector<PreviewDeckCell>& cells, const HomePreviewLookup& lookup) {
  // Shared by the returned function and its copies, so the resolver stays valid after this call
  // and does not depend on cells or lookup. Unknown tackles and positions without an active tackle
  // resolve to BUG.
  auto byPosition = std::make_shared<std::unordered_map<std::int32_t, ELureType>>();
  for (const auto& c : cells) {
    if (!c.HasLand() || !c.HasTackle()) continue;
    const Tackle* tackle = lookup.FindTackle(c.TackleId);
    (*byPosition)[c.Position] = tackle ? tackle->lureTypeValue() : ELureType::BUG;
  }
  return [byPosition](std::int32_t position) {
    const auto it = byPosition->find(position);
    return it == byPosition->end() ? ELureType::BUG : it->second;
  };
}

SkillEffectPreviewInfo HomeSkillEffectPreview::Calculate(const std::vector<PreviewDeckCell>& cells, std::int32_t target,
                                                         const HomePreviewLookup& lookup) {
  // Positions and lure types are gathered from all cells before the loop, since the range tests of
  // any one cell may depend on the others.
  const auto active = GetActiveTacklePositionsFromPreview(cells);
  const auto resolver = CreatePreviewLureTypeResolver(cells, lookup);
  SkillEffectPreviewInfo info;
  for (const auto& cell : cells) {
    if (!cell.HasLand() || !cell.HasTackle()) continue;
    const Tackle* tackle = lookup.FindTackle(cell.TackleId);
    if (!tackle) continue;  // its item does not count either
    // A tackle skill below level 1 adds nothing, but the cell's item is still looked at; item
    // skills have no level test.
    if (const auto& skill = tackle->skill; skill && skill->level >= 1) {
      const auto value = ParseSkillValue(skill->value);
      if (value && DeckSkillRangeCalculator::IsTackleTargetInRange(cell.Position, target, skill->rangeTypeValue(),
                                                                    active, resolver))
        info = AddTackleSkillEffectPreview(info, skill->effectTypeValue(), *value);
    }
    if (!cell.HasItem()) continue;
    const Item* item = lookup.FindItem(cell.ItemId);
    if (!item || !item->itemMaster || !item->itemMaster->skill) continue;
    const auto& skill = item->itemMaster->skill;
    const auto value = ParseSkillValue(skill->value);
    if (value &&
        DeckSkillRangeCalculator::IsItemTargetInRange(cell.Position, target, skill->rangeTypeValue(), active, resolver))
      info = AddItemSkillEffectPreview(info, skill->effectTypeValue(), *value);
  }
  // The cap is applied once to the final totals and not after each addition, and before rounding,
  // so the rounding works on the capped value.
  return RoundSkillEffectPreviewDisplayValues(ClampSkillEffectPreviewInfo(info));
}

}  // namespace nerolu
