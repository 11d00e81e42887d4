#pragma once
// The tackle list's filter passes and sorts over a list's card cache, without the view
// model: each filter keeps the entries that pass the choices of the list's sort-filter
// dialog, in cache order (the matching rules of game/ui/sortfilter/matching); each sort
// orders them by the dialog's SortDisplayOrder, upwards or downwards, and is stable both
// ways: entries with equal keys keep their cache order whichever the direction, so a
// downward order is not the upward one reversed. An order text outside a list's keys
// leaves the entries as they are.
//   tackles       "Collect", "Rarity", "TackleLV", "HP", "Mint", "SkillLV"
//   tackle boxes  "Collect", "Rarity"
//   zavo          "ZavoType" (the master id as text), "ZavoSize", "Rarity"
//   other items   "Collect", "Rarity"
// Rows pair the entries two to a row: an odd index makes a row of the previous entry and
// itself, a last even index a row of its own.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/ui/list/tackle/UICommonTackleList.h"

namespace nerolu {

class UISortFilterTackleListDialogViewModel;
class UISortFilterTackleBoxListDialogViewModel;
class UISortFilterZavoListDialogViewModel;
class UISortFilterOtherListDialogViewModel;

using TackleListTackleEntries = std::vector<UICommonTackleListItemViewModel::ListData>;
using TackleListTackleBoxEntries = std::vector<UICommonTackleBoxListItemViewModel::ListData>;
using TackleListZavoEntries = std::vector<UICommonZavoListItemViewModel::ListData>;
using TackleListTicketEntries = std::vector<UICommonTicketListItemViewModel::ListData>;
using TackleListOtherEntries = std::vector<UICommonOtherListItemViewModel::ListData>;

/// The entries of `cache` that pass every filter of `choices`, in cache order.
[[nodiscard]] TackleListTackleEntries FilterTackleListEntries(const TackleListTackleEntries& cache,
                                                              const UISortFilterTackleListDialogViewModel& choices);
[[nodiscard]] TackleListTackleBoxEntries FilterTackleBoxListEntries(
    const TackleListTackleBoxEntries& cache, const UISortFilterTackleBoxListDialogViewModel& choices);
[[nodiscard]] TackleListZavoEntries FilterZavoListEntries(const TackleListZavoEntries& cache,
                                                          const UISortFilterZavoListDialogViewModel& choices);
[[nodiscard]] TackleListOtherEntries FilterOtherListEntries(const TackleListOtherEntries& cache,
                                                            const UISortFilterOtherListDialogViewModel& choices);

void SortTackleListEntries(TackleListTackleEntries& entries, std::string_view sortDisplayOrder, bool isAscending);
void SortTackleBoxListEntries(TackleListTackleBoxEntries& entries, std::string_view sortDisplayOrder, bool isAscending);
void SortZavoListEntries(TackleListZavoEntries& entries, std::string_view sortDisplayOrder, bool isAscending);
void SortOtherListEntries(TackleListOtherEntries& entries, std::string_view sortDisplayOrder, bool isAscending);

/// The rank of a rarity name among ETackleRarity's (or ETackleBoxRarity's) values sorted
/// upwards: its value for a member name or decimal number of a member, -1 otherwise.
[[nodiscard]] std::int32_t TackleRarityRank(std::string_view rarityName) noexcept;
[[nodiscard]] std::int32_t TackleBoxRarityRank(std::string_view rarityName) noexcept;

/// Clears `rows` (the same list object) and refills it two entries to a row.
template <class Row>
void PairTackleListRows(std::vector<std::shared_ptr<Row>>& rows, const std::vector<typename Row::ListData>& entries) {
  rows.clear();
  rows.reserve(entries.size() / 2 + 1);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i % 2 == 1)
      rows.push_back(std::make_shared<Row>(std::vector<typename Row::ListData>{entries[i - 1], entries[i]}));
    else if (i + 1 == entries.size())
      rows.push_back(std::make_shared<Row>(std::vector<typename Row::ListData>{entries[i]}));
  }
}

/// Every row's entries in row order: a list's cache rebuilt from its rows.
template <class Row>
[[nodiscard]] std::vector<typename Row::ListData> TackleListEntriesOfRows(
    const std::vector<std::shared_ptr<Row>>& rows,
    std::optional<std::vector<typename Row::ListData>> Row::*entries) {
  std::vector<typename Row::ListData> out;
  out.reserve(rows.size() * 2);
  for (const auto& row : rows)
    if (row && (*row).*entries)
      for (const auto& entry : *((*row).*entries)) out.push_back(entry);
  return out;
}

}  // namespace nerolu
