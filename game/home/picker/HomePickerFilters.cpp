/*
 * Filters and sorts the cards of the home pickers for tackles, lands and items. The filters leave
 * their input alone and return a new list that shares the kept cards in their old order; a card
 * must pass every active condition, while one matching key satisfies a key condition. A missing or
 * empty key list means no condition. The sorts work in place and are stable, and an unknown order
 * name changes nothing. Except for the item ordering they dereference each card, so null entries
 * must be gone first, as they are after a filter.
 */
#include "game/home/picker/HomePickerFilters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <utility>

#include "game/protocol/EnumText.h"
#include "game/protocol/Enums.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/controls/gauge/UICircleGauge.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/text/TextCase.h"

namespace nerolu {
namespace {

bool HomePickerHasKeys(const HomeFilterKeys& keys) { return keys && !keys->empty(); }

// Only the chosen keys are upper-cased. Card names are compared as they stand, so they match only
// if they are upper-case already.
std::vector<std::string> HomePickerUpperKeys(const HomeFilterKeys& keys) {
  std::vector<std::string> upper;
  if (!keys) return upper;
  upper.reserve(keys->size());
  for (const auto& key : *keys) upper.push_back(plat::ToUpperInvariant(key));
  return upper;
}

bool HomePickerContains(const std::vector<std::string>& keys, std::string_view name) {
  return std::find(keys.begin(), keys.end(), name) != keys.end();
}

// Slot 0 is matched against the lure keys and slot 1 against the reel keys. A missing slot gives
// an empty name, so the card fails a filter of real names instead of slipping through. The view
// points into the card and must not outlive it.
std::string_view HomeTackleTypeName(const UITackleDetailInfoViewModel& card, std::size_t part) {
  if (part >= card.TacklePartsViewModelList.size() || !card.TacklePartsViewModelList[part]) return {};
  return card.TacklePartsViewModelList[part]->TypeName;
}

std::string_view HomeTackleRarityName(const UITackleDetailInfoViewModel& card) {
  return card.RaritySymbolViewModel ? std::string_view(card.RaritySymbolViewModel->RarityType) : std::string_view{};
}

// A sort key: integers exactly (ids, ticks), floats by value; NaN and an id that does not
// parse rank below every value, so the order stays strict and weak whatever the server sent.
struct HomePickerSortKey {
  int rank = 1;
  std::uint64_t whole = 0;
  double real = 0.0;

  static HomePickerSortKey Signed(std::int64_t value) {
    HomePickerSortKey key;
    // Flipping the top bit makes unsigned comparison follow signed order: -1 becomes
    // 0x7FFFFFFFFFFFFFFF and 0 becomes 0x8000000000000000, so -1 still sorts first. For the same
    // reason Signed and Unsigned keys must not be mixed in one sort.
    key.whole = static_cast<std::uint64_t>(value) ^ (std::uint64_t{1} << 63);  // order-preserving
    return key;
  }
  static HomePickerSortKey Unsigned(std::uint64_t value) {
    HomePickerSortKey key;
    key.whole = value;
    return key;
  }
  static HomePickerSortKey Real(float value) {
    HomePickerSortKey key;
    if (std::isnan(value))
      key.rank = 0;
    else
      key.real = static_cast<double>(value);
    return key;
  }
  static HomePickerSortKey Lowest() {
    HomePickerSortKey key;
    key.rank = 0;
    return key;
  }
  // Each kind of key fills one field and leaves the other at its default. Within one sort the
  // unused field therefore ties and the filled one decides.
  bool operator<(const HomePickerSortKey& other) const {
    if (rank != other.rank) return rank < other.rank;
    if (whole != other.whole) return whole < other.whole;
    return real < other.real;
  }
};

// Computes each key once, up front, and sorts pairs of key and position instead of the cards, so
// costly keys such as parsed ids are not rebuilt for every comparison.
template <class Card, class KeyOf>
void HomePickerStableSort(std::vector<std::shared_ptr<Card>>& cards, bool isAscending, KeyOf keyOf) {
  std::vector<std::pair<HomePickerSortKey, std::size_t>> keyed;
  keyed.reserve(cards.size());
  for (std::size_t i = 0; i < cards.size(); ++i) keyed.emplace_back(keyOf(*cards[i]), i);
  // Descending swaps the operands instead of reversing the ascending result, so ties keep their
  // input order. For levels A 3, B 5, C 3 it gives B, A, C; a reversal would give B, C, A.
  if (isAscending)
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  else
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return b.first < a.first; });
  std::vector<std::shared_ptr<Card>> sorted;
  sorted.reserve(cards.size());
  for (const auto& [key, index] : keyed) sorted.push_back(std::move(cards[index]));
  cards = std::move(sorted);
}

}  // namespace

HomeTackleCards FilterHomeTackleCards(const HomeTackleCards& cards, const HomeTackleFilterSettings& settings) {
  const auto lure = HomePickerUpperKeys(settings.Lure);
  const auto reel = HomePickerUpperKeys(settings.Reel);
  const auto rarity = HomePickerUpperKeys(settings.Rarity);
  const auto effect = HomePickerUpperKeys(settings.SkillEffect);
  const auto range = HomePickerUpperKeys(settings.SkillRange);
  // Availability filters only with one choice; the entry is compared as written.
  const bool filterAvailable = settings.Available && settings.Available->size() == 1;
  // A single entry other than "Available" asks for the unavailable cards.
  const bool wantAvailable = filterAvailable && settings.Available->front() == "Available";

  HomeTackleCards kept;
  kept.reserve(cards.size());
  for (const auto& card : cards) {
    if (!card) continue;
    if (!lure.empty() && !HomePickerContains(lure, HomeTackleTypeName(*card, 0))) continue;
    if (!reel.empty() && !HomePickerContains(reel, HomeTackleTypeName(*card, 1))) continue;
    if (!rarity.empty() && !HomePickerContains(rarity, HomeTackleRarityName(*card))) continue;
    if (filterAvailable && card->IsAvailable != wantAvailable) continue;
    // A skill level below 1 counts as having no skill: the card fails an active effect or range
    // filter whatever effect it stores.
    if (!effect.empty() &&
        (card->CurrentSkillLevel < 1 || !HomePickerContains(effect, EnumText(card->SkillEffect))))
      continue;
    if (!range.empty() && (card->CurrentSkillLevel < 1 || !HomePickerContains(range, EnumText(card->SkillRange))))
      continue;
    const auto mint = static_cast<float>(card->MintValue);
    // Both ends are included: with 2 and 5, a card at 2 or 5 stays and one at 6 goes. A bottom
    // above the top keeps nothing. Unlike the key lists, this condition is always active, so the
    // settings must span the wanted counts.
    if (!(settings.MintTimesBottom <= mint && mint <= settings.MintTimesTop)) continue;
    kept.push_back(card);
  }
  return kept;
}

void SortHomeTackleCards(HomeTackleCards& cards, std::string_view order, bool isAscending) {
  using Key = HomePickerSortKey;
  // A card without a status stays in the list and sorts as level 0, or as 0 HP below.
  const auto level = [](const UITackleDetailInfoViewModel& c) {
    return c.TackleStatusViewModel ? c.TackleStatusViewModel->Level : 0;
  };
  const auto hp = [](const UITackleDetailInfoViewModel& c) {
    return c.TackleStatusViewModel ? c.TackleStatusViewModel->Hp : 0.0f;
  };
  if (order == "Collect")
    HomePickerStableSort(cards, isAscending, [](const auto& c) { return Key::Signed(c.AcquiredAt.Ticks()); });
  else if (order == "Rarity")
    HomePickerStableSort(cards, isAscending, [](const auto& c) {
      // Sorts by the number of the parsed enum value, so the order follows the enum and not the
      // alphabet.
      return Key::Signed(static_cast<std::int64_t>(ParseEnum<ETackleRarity>(HomeTackleRarityName(c))));
    });
  else if (order == "TackleLV")
    HomePickerStableSort(cards, isAscending, [&](const auto& c) { return Key::Signed(level(c)); });
  else if (order == "HP")
    HomePickerStableSort(cards, isAscending, [&](const auto& c) { return Key::Real(hp(c)); });
  else if (order == "Mint")
    HomePickerStableSort(cards, isAscending, [](const auto& c) { return Key::Signed(c.MintValue); });
  else if (order == "SkillLV")
    HomePickerStableSort(cards, isAscending, [](const auto& c) { return Key::Signed(c.CurrentSkillLevel); });
}

std::string_view HomeLandMajorZavo(const UICircleGaugeViewModel* gauge) {
  if (!gauge) return "Whale";
  const std::array<std::pair<std::string_view, float>, 5> pairs{{{"Whale", gauge->WhaleValue},
                                                                 {"Legendary", gauge->LegendaryValue},
                                                                 {"Epic", gauge->EpicValue},
                                                                 {"Rare", gauge->RareValue},
                                                                 {"Uncommon", gauge->UncommonValue}}};
  // The first strictly larger value wins, so a tie keeps the earlier name.
  std::size_t best = 0;
  // With Whale 10, Legendary 30, Epic 30, Rare 20 and Uncommon 10, Legendary takes over from Whale
  // and Epic does not replace it. If all five are equal, the result is Whale, the same as without
  // a gauge.
  for (std::size_t i = 1; i < pairs.size(); ++i)
    if (pairs[i].second > pairs[best].second) best = i;
  return pairs[best].first;
}

HomeLandCards FilterHomeLandCards(const HomeLandCards& cards, const HomeLandFilterSettings& settings) {
  const bool byZavo = HomePickerHasKeys(settings.MajorZavo);
  // Brings the setting to the scale of UsageRate: 7 gives a limit of 70, so a rate of 70 stays and
  // 71 goes.
  const float usageLimit = settings.Availability * 10.0f;
  HomeLandCards kept;
  kept.reserve(cards.size());
  for (const auto& card : cards) {
    if (!card) continue;
    // Major-zavo entries are compared as written (no upper-casing).
    if (byZavo) {
      const auto zavo = HomeLandMajorZavo(card->ZavoRateViewModel.get());
      if (std::find(settings.MajorZavo->begin(), settings.MajorZavo->end(), zavo) == settings.MajorZavo->end())
        continue;
    }
    // A land without player figures counts as usage 0, so it passes any limit of 0 or more.
    const auto usage = static_cast<float>(card->PlayerRatioViewModel ? card->PlayerRatioViewModel->UsageRate : 0);
    if (!(usageLimit >= usage)) continue;
    kept.push_back(card);
  }
  return kept;
}

void SortHomeLandCards(HomeLandCards& cards, std::string_view order, bool isAscending) {
  using Key = HomePickerSortKey;
  if (order == "ItemID") {
    // The id as a number; a card whose id does not parse sorts below every id.
    HomePickerStableSort(cards, isAscending, [](const UILandDetailInfoViewModel& c) {
      const auto& id = c.LandImageViewModel ? c.LandImageViewModel->LandId : c.LandId;
      // Caught per card, so one unreadable id does not abort the sort. That card comes first when
      // ascending and last when descending.
      try {
        return Key::Unsigned(id.ApiValue());
      } catch (const std::exception&) {
        return Key::Lowest();
      }
    });
  } else if (order == "Commission") {
    HomePickerStableSort(cards, isAscending, [](const auto& c) { return Key::Real(c.CommissionRate); });
  } else if (order == "Capacity") {
    HomePickerStableSort(cards, isAscending, [](const UILandDetailInfoViewModel& c) {
      return Key::Signed(c.PlayerRatioViewModel ? c.PlayerRatioViewModel->Capacity : 0);
    });
  } else if (order == "Availability") {
    HomePickerStableSort(cards, isAscending, [](const UILandDetailInfoViewModel& c) {
      // Sorts by how much is used, not by what is left: ascending puts the lowest usage rate
      // first.
      return Key::Signed(c.PlayerRatioViewModel ? c.PlayerRatioViewModel->UsageRate : 0);
    });
  }
}

// Compares ids as text, not as numbers, so "10" comes before "9". Null cards and cards without an
// id count as empty text and move to the front, which lets this run on an unfiltered list.
void OrderHomeItemCardsById(HomeItemCards& cards) {
  const auto idText = [](const std::shared_ptr<UIItemDetailInfoViewModel>& c) -> std::string_view {
    return c && c->ItemId.Value ? std::string_view(*c->ItemId.Value) : std::string_view{};
  };
  std::stable_sort(cards.begin(), cards.end(), [&](const auto& a, const auto& b) { return idText(a) < idText(b); });
}

HomeItemCards FilterHomeItemCards(const HomeItemCards& cards, const HomeItemFilterSettings& settings) {
  const auto effect = HomePickerUpperKeys(settings.SkillEffect);
  const auto range = HomePickerUpperKeys(settings.SkillRange);
  const bool sameLure = HomePickerContains(range, "SAME_LURE_TYPE");
  HomeItemCards kept;
  kept.reserve(cards.size());
  for (const auto& card : cards) {
    if (!card) continue;
    if (!effect.empty() &&
        (!card->SkillEffectData || !HomePickerContains(effect, EnumText(card->SkillEffectData->ItemSkillEffectType))))
      continue;
    if (!range.empty()) {
      // Without range data there is no type to match, so an active range filter drops the card.
      if (!card->SkillRangeData) continue;
      const auto type = card->SkillRangeData->ItemSkillRangeType;
      const bool lureRange = type == EItemSkillRangeType::BUG_LURE_TYPE || type == EItemSkillRangeType::SHRIMP_LURE_TYPE ||
                             type == EItemSkillRangeType::ZAVO_LURE_TYPE;
      // The choice SAME_LURE_TYPE covers the three lure types: a BUG_LURE_TYPE card passes when
      // only SAME_LURE_TYPE is chosen. A card of any other type needs its own name among the keys.
      if (!HomePickerContains(range, EnumText(type)) && !(sameLure && lureRange)) continue;
    }
    kept.push_back(card);
  }
  return kept;
}

}  // namespace nerolu
