#pragma once
// The home deck editor's picker lists: which cards each sort-filter setting keeps and in
// which order they are shown. Each function takes the cards in cache order (the server's
// order) and leaves the kept ones in that order unless it sorts; sorts are stable in both
// directions, so cards with equal keys keep the cache order whether ascending or not.
//   tackles  lure, reel, rarity, availability, skill effect, skill range, mint count; six sort keys
//   lands    major zavo (Whale first on a tie), availability x 10 >= usage rate; four sort keys
//   items    ordered by id text, then skill effect and skill range (SAME_LURE_TYPE also
//            keeps the three lure-type ranges); no sort

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace nerolu {

class UITackleDetailInfoViewModel;
class UILandDetailInfoViewModel;
class UIItemDetailInfoViewModel;
class UICircleGaugeViewModel;

using HomeFilterKeys = std::shared_ptr<std::vector<std::string>>;

struct HomeTackleFilterSettings {
  HomeFilterKeys Lure, Reel, Rarity, Available, SkillEffect, SkillRange;
  float MintTimesBottom = 0.0f;
  float MintTimesTop = 0.0f;
};

struct HomeLandFilterSettings {
  HomeFilterKeys MajorZavo;
  float Availability = 0.0f;
};

struct HomeItemFilterSettings {
  HomeFilterKeys SkillEffect, SkillRange;
};

using HomeTackleCards = std::vector<std::shared_ptr<UITackleDetailInfoViewModel>>;
using HomeLandCards = std::vector<std::shared_ptr<UILandDetailInfoViewModel>>;
using HomeItemCards = std::vector<std::shared_ptr<UIItemDetailInfoViewModel>>;

/// The cards that pass every tackle filter, in the order given.
[[nodiscard]] HomeTackleCards FilterHomeTackleCards(const HomeTackleCards& cards, const HomeTackleFilterSettings& settings);
/// Stable sort by "Collect", "Rarity", "TackleLV", "HP", "Mint" or "SkillLV"; any other
/// order leaves the list as it is.
void SortHomeTackleCards(HomeTackleCards& cards, std::string_view sortDisplayOrder, bool isAscending);

/// "Whale", "Legendary", "Epic", "Rare" or "Uncommon": the largest gauge value, the earlier
/// name on a tie. A null gauge reads as all zero ("Whale").
[[nodiscard]] std::string_view HomeLandMajorZavo(const UICircleGaugeViewModel* gauge);
[[nodiscard]] HomeLandCards FilterHomeLandCards(const HomeLandCards& cards, const HomeLandFilterSettings& settings);
/// Stable sort by "ItemID" (the id as a number), "Commission", "Capacity" or "Availability".
void SortHomeLandCards(HomeLandCards& cards, std::string_view sortDisplayOrder, bool isAscending);

/// Stable order by the item id's text, ordinal comparison ("10" before "9").
void OrderHomeItemCardsById(HomeItemCards& cards);
[[nodiscard]] HomeItemCards FilterHomeItemCards(const HomeItemCards& cards, const HomeItemFilterSettings& settings);

}  // namespace nerolu
