/*
 * Filters and sorts the card lists for tackles, tackle boxes, zavo and other items. A filter turns
 * the dialog's choices into key groups, compares them with facts drawn from each card and returns
 * a new list, leaving the cache as it was, so the next choice can start again from the full set. A
 * sort reorders its list in place by a named order and direction. The filters drop entries without
 * DetailInfo, while the sort keys dereference it unchecked, so unfiltered entries must have it
 * before they are sorted.
 */
#include "game/pages/tackle/list/TackleListSortFilter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "game/protocol/EnumText.h"
#include "game/protocol/Enums.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/sortfilter/matching/SortFilterMatching.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"

namespace nerolu {
namespace {

// Turns a null key list into an empty group. The result is a reference, either to the shared
// static or into the caller's list, so it must not outlive that list.
const SortFilterKeys& TackleListKeys(const FilterKeyList& keys) {
  static const SortFilterKeys none;
  return keys ? *keys : none;
}

// Returns a view into the symbol's own string, or an empty one without a symbol; it holds only
// while the symbol lives and its name is unchanged.
std::string_view TackleListRarityName(const std::shared_ptr<UIRaritySymbolViewModel>& symbol) {
  return symbol ? std::string_view(symbol->RarityType) : std::string_view{};
}

std::string_view TackleListPartTypeName(const UITackleDetailInfoViewModel& card, std::size_t part) {
  // Covers both a card with too few parts and a null slot in the list; either gives an empty name.
  if (part >= card.TacklePartsViewModelList.size() || !card.TacklePartsViewModelList[part]) return {};
  return card.TacklePartsViewModelList[part]->TypeName;
}

// A numeric sort key whose order is strict and weak for every value: NaN ranks below all.
struct TackleListNumberKey {
  bool isNumber = true;
  double value = 0.0;
  // NaN gets the fixed value 0.0 so that two NaN keys compare equal. A plain double comparison
  // would make NaN equivalent to every number, which breaks the ordering std::stable_sort
  // requires.
  static TackleListNumberKey Of(double v) { return std::isnan(v) ? TackleListNumberKey{false, 0.0} : TackleListNumberKey{true, v}; }
  bool operator<(const TackleListNumberKey& other) const {
    // Reached with exactly one NaN, which is then the smaller. Keys 2, NaN, 1 sort upward to NaN,
    // 1, 2 and downward to 2, 1, NaN.
    if (isNumber != other.isNumber) return !isNumber;
    return value < other.value;
  }
};

// Stable in both directions: a downward order compares the other way round rather than
// reversing the upward one, so equal keys keep their given order.
template <class Entry, class KeyOf>
void TackleListStableSort(std::vector<Entry>& entries, bool isAscending, KeyOf keyOf) {
  using Key = decltype(keyOf(entries.front()));
  // Nothing to reorder, and keyOf is not called, so a list of one is never dereferenced. The
  // front() above stands inside decltype and is not evaluated, so an empty list is fine there.
  if (entries.size() < 2) return;
  // Each key is computed once and paired with its entry's index, instead of being worked out again
  // at each comparison. The comparators look at the key alone; including the index would undo the
  // tie rule in the downward direction.
  std::vector<std::pair<Key, std::size_t>> keyed;
  keyed.reserve(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) keyed.emplace_back(keyOf(entries[i]), i);
  // For A=2, B=1, C=2 upward gives B, A, C and downward gives A, C, B; reversing the upward result
  // would have given C, A, B.
  if (isAscending)
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  else
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  std::vector<Entry> sorted;
  sorted.reserve(entries.size());
  // Each index occurs once in keyed, so no entry is moved from twice. The keys are not compared
  // again after this point.
  for (const auto& item : keyed) sorted.push_back(std::move(entries[item.second]));
  entries = std::move(sorted);
}

// A value's member name (its decimal number when it names no member) into `out`, reusing
// its storage.
template <class E>
void TackleListAssignEnumName(std::string& out, E value) {
  // Uses the value as an index into the names table, so the quick path relies on members being
  // numbered from 0 in table order. The range test sends negative or larger values to EnumText.
  const auto index = static_cast<std::int64_t>(value);
  if (index >= 0 && index < static_cast<std::int64_t>(std::size(EnumTraits<E>::names)))
    out.assign(EnumTraits<E>::names[static_cast<std::size_t>(index)]);
  else
    out = EnumText(value);
}

template <class E>
std::int32_t TackleListEnumRank(std::string_view name) noexcept {
  // The rank is the member's place in the enum, not its alphabetical place, so reordering the enum
  // changes the sort. A parsed value outside the names table becomes -1 and ranks below all
  // members.
  const auto value = static_cast<std::int64_t>(ParseEnum<E>(name));
  return value >= 0 && value < static_cast<std::int64_t>(std::size(EnumTraits<E>::names)) ? static_cast<std::int32_t>(value)
                                                                                          : -1;
}

}  // namespace

std::int32_t TackleRarityRank(std::string_view rarityName) noexcept { return TackleListEnumRank<ETackleRarity>(rarityName); }
std::int32_t TackleBoxRarityRank(std::string_view rarityName) noexcept {
  return TackleListEnumRank<ETackleBoxRarity>(rarityName);
}

TackleListTackleEntries FilterTackleListEntries(const TackleListTackleEntries& cache,
                                                const UISortFilterTackleListDialogViewModel& choices) {
  // The selection holds copies of the key groups, so upper-casing them below does not alter the
  // dialog's own lists.
  TackleFilterSelection selection;
  selection.lure = TackleListKeys(choices.FilterDisplayLureList);
  selection.reel = TackleListKeys(choices.FilterDisplayReelList);
  selection.rarity = TackleListKeys(choices.FilterDisplayRarityList);
  selection.available = TackleListKeys(choices.FilterDisplayAvailableList);
  selection.skillEffect = TackleListKeys(choices.FilterDisplaySkillEffectList);
  selection.skillRange = TackleListKeys(choices.FilterDisplaySkillRangeList);
  selection.mintTimesBottom = choices.FilterDisplayMintTimesBottom;
  selection.mintTimesTop = choices.FilterDisplayMintTimesTop;
  // The keys are upper-cased once for the pass, not at every comparison.
  selection = TackleFilterUpperCased(std::move(selection));

  TackleListTackleEntries kept;
  kept.reserve(cache.size());
  // One object serves the whole loop so its strings keep their storage. No name goes stale: the
  // selection is fixed during the pass, so a group's name is either rewritten for each card or
  // stays empty throughout.
  TackleFilterFacts facts;
  for (const auto& entry : cache) {
    const auto* card = entry.DetailInfo.get();
    if (!card) continue;
    // Only the names a group with keys compares are looked up.
    if (!selection.lure.empty()) facts.lureType.assign(TackleListPartTypeName(*card, 0));
    if (!selection.reel.empty()) facts.reelType.assign(TackleListPartTypeName(*card, 1));
    if (!selection.rarity.empty()) facts.rarity.assign(TackleListRarityName(card->RaritySymbolViewModel));
    // Availability, skill level and mint count are cheap to copy, so they are set for each card
    // without asking whether a choice uses them.
    facts.isAvailable = card->IsAvailable;
    if (!selection.skillEffect.empty()) TackleListAssignEnumName(facts.skillEffect, card->SkillEffect);
    if (!selection.skillRange.empty()) TackleListAssignEnumName(facts.skillRange, card->SkillRange);
    facts.skillLevel = card->CurrentSkillLevel;
    facts.mintCount = card->MintValue;
    if (TackleFilterPassesUpperCased(selection, facts)) kept.push_back(entry);
  }
  return kept;
}

TackleListTackleBoxEntries FilterTackleBoxListEntries(const TackleListTackleBoxEntries& cache,
                                                      const UISortFilterTackleBoxListDialogViewModel& choices) {
  SortFilterKeys rarity = TackleListKeys(choices.FilterDisplayRarityList);
  TackleListTackleBoxEntries kept;
  kept.reserve(cache.size());
  for (const auto& entry : cache)
    if (entry.DetailInfo && SortFilterKeyMatches(rarity, TackleListRarityName(entry.DetailInfo->RaritySymbolViewModel)))
      kept.push_back(entry);
  return kept;
}

TackleListZavoEntries FilterZavoListEntries(const TackleListZavoEntries& cache,
                                            const UISortFilterZavoListDialogViewModel& choices) {
  // Matched against ZavoName, whereas the "ZavoType" sort order reads the card's Type; changing
  // one field does not affect the other.
  const SortFilterKeys& names = TackleListKeys(choices.FilterDisplayTypeList);
  TackleListZavoEntries kept;
  kept.reserve(cache.size());
  for (const auto& entry : cache)
    if (entry.DetailInfo && SortFilterExactMatches(names, entry.DetailInfo->ZavoName)) kept.push_back(entry);
  return kept;
}

TackleListOtherEntries FilterOtherListEntries(const TackleListOtherEntries& cache,
                                              const UISortFilterOtherListDialogViewModel& choices) {
  const SortFilterKeys& type = TackleListKeys(choices.FilterDisplayTypeList);
  const SortFilterKeys& effect = TackleListKeys(choices.FilterDisplaySkillEffectList);
  const SortFilterKeys& range = TackleListKeys(choices.FilterDisplaySkillRangeList);
  // True when either skill group has keys. Together with hasSkill below, which needs both values,
  // an item with an effect but no range is dropped even if only effects were chosen.
  const bool bySkill = !effect.empty() || !range.empty();
  TackleListOtherEntries kept;
  kept.reserve(cache.size());
  for (const auto& entry : cache) {
    const auto* card = entry.DetailInfo.get();
    if (!card) continue;
    const bool hasSkill = card->SkillEffect && card->SkillRange;
    // An item without skill values passes no skill group that has keys.
    if (bySkill && !hasSkill) continue;
    // Built anew for each item, so one without skill values carries empty names rather than those
    // of the item before. It gets this far only when neither skill group has keys.
    OtherItemFilterFacts facts;
    facts.kind = SortFilterUpper(EnumText(card->Kind));
    if (hasSkill) {
      facts.skillEffect = EnumText(card->SkillEffect->ItemSkillEffectType);
      facts.skillRange = EnumText(card->SkillRange->ItemSkillRangeType);
    }
    if (OtherItemFilterPasses(type, effect, range, facts)) kept.push_back(entry);
  }
  return kept;
}

// The order names are compared exactly, case included. A name not in the chain leaves the entries
// as they are, without an error.
void SortTackleListEntries(TackleListTackleEntries& entries, std::string_view order, bool isAscending) {
  using Key = TackleListNumberKey;
  // Keys on the raw tick count, so upward puts the smallest AcquiredAt first.
  if (order == "Collect")
    TackleListStableSort(entries, isAscending,
                         [](const auto& e) { return static_cast<std::int64_t>(e.DetailInfo->AcquiredAt.Ticks()); });
  else if (order == "Rarity")
    TackleListStableSort(entries, isAscending,
                         [](const auto& e) { return TackleRarityRank(TackleListRarityName(e.DetailInfo->RaritySymbolViewModel)); });
  else if (order == "TackleLV")
    TackleListStableSort(entries, isAscending, [](const auto& e) {
      // A card without a status view model counts as level 0, so it sorts among real zeros instead
      // of being left out.
      return e.DetailInfo->TackleStatusViewModel ? e.DetailInfo->TackleStatusViewModel->Level : 0;
    });
  else if (order == "HP")
    TackleListStableSort(entries, isAscending, [](const auto& e) {
      // Hp is a float and may be NaN, hence the wrapped key. A missing status counts as 0 and so
      // ranks above NaN.
      return Key::Of(e.DetailInfo->TackleStatusViewModel ? e.DetailInfo->TackleStatusViewModel->Hp : 0.0f);
    });
  else if (order == "Mint")
    TackleListStableSort(entries, isAscending, [](const auto& e) { return e.DetailInfo->MintValue; });
  else if (order == "SkillLV")
    TackleListStableSort(entries, isAscending, [](const auto& e) { return e.DetailInfo->CurrentSkillLevel; });
}

// Boxes know only "Collect" and "Rarity"; an order such as "HP" leaves the list unchanged.
void SortTackleBoxListEntries(TackleListTackleBoxEntries& entries, std::string_view order, bool isAscending) {
  if (order == "Collect")
    TackleListStableSort(entries, isAscending,
                         [](const auto& e) { return static_cast<std::int64_t>(e.DetailInfo->AcquiredAt.Ticks()); });
  else if (order == "Rarity")
    TackleListStableSort(entries, isAscending, [](const auto& e) {
      // Ranks by ETackleBoxRarity, not the ETackleRarity used by the other lists. The two ranks
      // come from different enums and must not be compared with each other.
      return TackleBoxRarityRank(TackleListRarityName(e.DetailInfo->RaritySymbolViewModel));
    });
}

void SortZavoListEntries(TackleListZavoEntries& entries, std::string_view order, bool isAscending) {
  // "ZavoType" compares text character by character, so "10" comes before "9". The keys are views
  // into the cards' strings, which stay in place because the entries hold their cards during the
  // sort.
  if (order == "ZavoType")
    TackleListStableSort(entries, isAscending, [](const auto& e) { return std::string_view(e.DetailInfo->Type); });
  else if (order == "ZavoSize")
    TackleListStableSort(entries, isAscending, [](const auto& e) { return TackleListNumberKey::Of(e.DetailInfo->Weight); });
  else if (order == "Rarity")
    TackleListStableSort(entries, isAscending,
                         [](const auto& e) { return TackleRarityRank(TackleListRarityName(e.DetailInfo->RaritySymbolViewModel)); });
}

// Other items have no box scale of their own: "Rarity" ranks them with TackleRarityRank, so a
// rarity name outside ETackleRarity's table cannot get a rank of its own here.
void SortOtherListEntries(TackleListOtherEntries& entries, std::string_view order, bool isAscending) {
  if (order == "Collect")
    TackleListStableSort(entries, isAscending,
                         [](const auto& e) { return static_cast<std::int64_t>(e.DetailInfo->AcquiredAt.Ticks()); });
  else if (order == "Rarity")
    TackleListStableSort(entries, isAscending,
                         [](const auto& e) { return TackleRarityRank(TackleListRarityName(e.DetailInfo->RaritySymbolViewModel)); });
}

}  // namespace nerolu
