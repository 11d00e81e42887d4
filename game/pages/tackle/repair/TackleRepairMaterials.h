#pragma once
// Which of the player's tackles may repair a tackle, and the repair list's pass over them.
//
// ChooseTackleRepairMaterials walks the owned tackles' rows (row by row, left card first)
// and keeps, in that order, the cards that may be used up to repair the target: not the
// target itself, not listed for sale, not broken, no level upgrade running, and of the
// right rarity. A COMMON target takes only COMMON material and any other target only
// material of the other rarities; a target that is not among the rows (or has no rarity)
// sets no rarity rule. The target's own card, when found, is handed back with its rarity
// shown as stars only. Every card walked loses its mint cool-time mark.
//
// The filter and the sort are the tackle list's (TackleListSortFilter.h): the same filter
// groups and keys, stable in both directions. What differs here is kept here: the choices
// come from the repair's own save file, and the tackles set in the deck are removed after
// the sort (RemoveTackleRepairDeckTackles), the target never.

#include <memory>
#include <vector>

#include "game/pages/tackle/list/TackleListSortFilter.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class UITackleDetailInfoViewModel;

struct TackleRepairMaterialChoice {
  /// The target's card from the rows; null when no card carries its id.
  std::shared_ptr<UITackleDetailInfoViewModel> target;
  /// The possible materials in row order.
  TackleListTackleEntries materials;
};

[[nodiscard]] TackleRepairMaterialChoice ChooseTackleRepairMaterials(
    const std::vector<std::shared_ptr<UICommonTackleListItemViewModel>>& rows, const TackleId& targetId);

/// A material of `materialRarity` may repair a target of `targetRarity` (rarity names,
/// compared with COMMON ignoring case); an empty target rarity allows every material.
[[nodiscard]] bool TackleRepairRarityAllows(std::string_view targetRarity, std::string_view materialRarity) noexcept;

/// Removes every entry whose tackle is one of `deckTackleIds`, except the target's.
void RemoveTackleRepairDeckTackles(TackleListTackleEntries& entries, const std::vector<TackleId>& deckTackleIds,
                                   const TackleId& targetId);

}  // namespace nerolu
