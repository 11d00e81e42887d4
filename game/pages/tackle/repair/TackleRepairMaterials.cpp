/*
 * Picks the tackles that may be used up to repair a target, then drops those sitting in the deck.
 * A first pass over the rows keeps the entries that have a card, which lets the later passes and
 * RemoveTackleRepairDeckTackles read DetailInfo without a check. The target has to be found before
 * the materials are judged, because its rarity decides which of them fit.
 */
#include "game/pages/tackle/repair/TackleRepairMaterials.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"

namespace nerolu {
namespace {

constexpr std::string_view kTackleRepairCommon = "COMMON";

bool TackleRepairIsCommon(std::string_view rarity) noexcept {
  if (rarity.size() != kTackleRepairCommon.size()) return false;
  for (std::size_t i = 0; i < rarity.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(rarity[i])) != kTackleRepairCommon[i]) return false;
  return true;
}

std::string_view TackleRepairRarityOf(const UITackleDetailInfoViewModel& card) noexcept {
  return card.RaritySymbolViewModel ? std::string_view(card.RaritySymbolViewModel->RarityType) : std::string_view{};
}

}  // namespace

// Two rarities fit when both are COMMON or neither is: RARE with EPIC gives false == false and
// passes, COMMON with RARE gives true == false and fails. A material without a rarity counts as
// not COMMON.
bool TackleRepairRarityAllows(std::string_view targetRarity, std::string_view materialRarity) noexcept {
  if (targetRarity.empty()) return true;
  return TackleRepairIsCommon(targetRarity) == TackleRepairIsCommon(materialRarity);
}

TackleRepairMaterialChoice ChooseTackleRepairMaterials(
    const std::vector<std::shared_ptr<UICommonTackleListItemViewModel>>& rows, const TackleId& targetId) {
  TackleRepairMaterialChoice choice;
  TackleListTackleEntries cards;
  cards.reserve(rows.size() * 2);
  for (const auto& row : rows)
    if (row && row->TackleDetailDataList)
      for (const auto& entry : *row->TackleDetailDataList)
        if (entry.DetailInfo) cards.push_back(entry);

  for (const auto& entry : cards)
    if (entry.DetailInfo->TackleId == targetId) {
      choice.target = entry.DetailInfo;
      break;
    }
  if (choice.target && choice.target->RaritySymbolViewModel)
    choice.target->RaritySymbolViewModel->DisplayType = EUIRaritySymbolDisplayType::StarOnly;
  // A view into the target's own RarityType, kept alive by choice.target.
  const std::string_view targetRarity = choice.target ? TackleRepairRarityOf(*choice.target) : std::string_view{};

  choice.materials.reserve(cards.size());
  for (const auto& entry : cards) {
    auto& card = *entry.DetailInfo;
    // Cleared before the first continue, so the target and the rejected cards lose the mark too.
    card.IsShowMintCoolTime = false;
    if (card.TackleId == targetId) continue;
    if (!TackleRepairRarityAllows(targetRarity, TackleRepairRarityOf(card))) continue;
    if (card.IsShowSellLabel || !card.IsAvailable || card.IsUpgradingLevel) continue;
    choice.materials.push_back(entry);
  }
  return choice;
}

void RemoveTackleRepairDeckTackles(TackleListTackleEntries& entries, const std::vector<TackleId>& deckTackleIds,
                                   const TackleId& targetId) {
  if (deckTackleIds.empty()) return;
  std::erase_if(entries, [&](const UICommonTackleListItemViewModel::ListData& entry) {
    const auto& id = entry.DetailInfo->TackleId;
    // Tested before the deck list, so a target that is itself in the deck stays.
    if (id == targetId) return false;
    return std::find(deckTackleIds.begin(), deckTackleIds.end(), id) != deckTackleIds.end();
  });
}

}  // namespace nerolu
