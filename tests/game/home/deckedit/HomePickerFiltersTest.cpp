// The three picker lists of the home deck editor: what each sort-filter setting keeps and
// the order shown, as one table per picker over a small fixed set of cards.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/home/picker/HomePickerFilters.h"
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

namespace nerolu {
namespace {

using Keys = std::vector<std::string>;

// An empty list becomes a null pointer, so a blank column in a case table reaches the filter as a
// setting that is absent, not as a list that matches nothing. Null settings are therefore the "no
// filter" input in every table here.
HomeFilterKeys PickerKeys(Keys keys) {
  return keys.empty() ? nullptr : std::make_shared<std::vector<std::string>>(std::move(keys));
}

// The rows below fill this struct by position, so a field added or moved here shifts the meaning
// of each row.
struct PickerTackleSpec {
  const char* id;
  ELureType lure;
  EReelType reel;
  ETackleRarity rarity;
  // Only the relative order counts: 100, 200, 300, 400, 500, 600 belong to tackles 2, 3, 1, 5, 4,
  // 6, which is the expected "231546" of the acquisition time case.
  std::int64_t acquiredTicks;
  std::int32_t level;
  float hp;
  std::int32_t mint;
  // Zero takes the card out of the skill effect and skill range filters whatever its types are.
  // Tackles 2 and 5 have level 0, so filtering on SHIELD and BONUS leaves 1 and 3 although all
  // four carry one of those effects.
  std::int32_t skillLevel;
  ETackleSkillEffectType effect;
  ETackleSkillRangeType range;
  bool available;
};

// Server order. Rarity ties: 1/4 (RARE) and 2/6 (COMMON); tackle 5 has a skill type but level 0.
const PickerTackleSpec kPickerTackles[] = {
    {"1", ELureType::BUG, EReelType::MANUAL, ETackleRarity::RARE, 300, 5, 2.5f, 0, 1, ETackleSkillEffectType::SHIELD,
     ETackleSkillRangeType::CROSS, true},
    {"2", ELureType::SHRIMP, EReelType::AUTOMATIC, ETackleRarity::COMMON, 100, 3, 4.0f, 2, 0,
     ETackleSkillEffectType::BONUS, ETackleSkillRangeType::SELF, true},
    {"3", ELureType::ZAVO, EReelType::HYBRID, ETackleRarity::LEGENDARY, 200, 9, 1.0f, 5, 3,
     ETackleSkillEffectType::BONUS, ETackleSkillRangeType::ALL, true},
    {"4", ELureType::BUG, EReelType::AUTOMATIC, ETackleRarity::RARE, 500, 1, 3.5f, 3, 2,
     ETackleSkillEffectType::REVIVAL, ETackleSkillRangeType::CROSS, false},
    {"5", ELureType::SHRIMP, EReelType::MANUAL, ETackleRarity::EPIC, 400, 7, 0.5f, 1, 0,
     ETackleSkillEffectType::SHIELD, ETackleSkillRangeType::CROSS, true},
    {"6", ELureType::ZAVO, EReelType::MANUAL, ETackleRarity::COMMON, 600, 2, 5.0f, 4, 1,
     ETackleSkillEffectType::LURE_BOOST, ETackleSkillRangeType::SELF, true},
};

// Builds new card objects on each call, so no case can see cards that an earlier case filtered,
// sorted or changed.
HomeTackleCards PickerTackleCards() {
  HomeTackleCards cards;
  for (const auto& s : kPickerTackles) {
    auto card = std::make_shared<UITackleDetailInfoViewModel>();
    card->TackleId = TackleId(std::string(s.id));
    // Lure and reel sit side by side in one parts list, told apart by the enum type each part was
    // built from. The lure and reel filters both have to find their own part in it.
    card->TacklePartsViewModelList = {std::make_shared<UITacklePartsViewModel>(s.lure),
                                      std::make_shared<UITacklePartsViewModel>(s.reel)};
    // The display type is just value-initialized, as the expected results depend on the rarity
    // alone.
    card->RaritySymbolViewModel = std::make_shared<UIRaritySymbolViewModel>(s.rarity, EUIRaritySymbolDisplayType{});
    card->AcquiredAt = plat::DateTime(s.acquiredTicks);
    card->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
    card->TackleStatusViewModel->Level = s.level;
    card->TackleStatusViewModel->Hp = s.hp;
    card->MintValue = s.mint;
    card->CurrentSkillLevel = s.skillLevel;
    card->SkillEffect = s.effect;
    card->SkillRange = s.range;
    card->IsAvailable = s.available;
    cards.push_back(card);
  }
  return cards;
}

// Joins the ids without a separator, which stays unambiguous only while each tackle id is a single
// character. An id such as "10" would need the comma form used for lands. Each card must have its
// id set, since the value is dereferenced unchecked.
std::string PickerTackleIds(const HomeTackleCards& cards) {
  std::string ids;
  for (const auto& c : cards) ids += *c->TackleId.Value;
  return ids;
}

// One row of the table: the filter settings, then the sort, then the ids expected in display
// order. An empty expected string means that no card passes.
struct PickerTackleCase {
  const char* name;
  Keys lure, reel, rarity, available, effect, range;
  // Both bounds are inclusive. The range 0 to 99 covers every fixture card, whose mint counts run
  // from 0 to 5, so rows that use it leave the mint filter without effect.
  float mintBottom, mintTop;
  const char* order;
  bool ascending;
  const char* expected;
};

TEST(HomePickerFiltersTest, TackleFiltersAndStableSorts) {
  // Descending order is not the ascending result reversed. By rarity, ascending gives 2 6, 1 4, 5,
  // 3 and descending gives 3, 5, 1 4, 2 6: the groups change places while the tied cards inside
  // each group stay in server order. Swapping in an unstable sort, or reversing the list, would
  // break these rows.
  const PickerTackleCase cases[] = {
      {"no filter, unknown order keeps server order", {}, {}, {}, {}, {}, {}, 0, 99, "None", true, "123456"},
      {"lure entry in lower case", {"bug"}, {}, {}, {}, {}, {}, 0, 99, "None", true, "14"},
      {"lure and reel together", {"ZAVO", "BUG"}, {"manual"}, {}, {}, {}, {}, 0, 99, "None", true, "16"},
      {"rarity", {}, {}, {"common", "EPIC"}, {}, {}, {}, 0, 99, "None", true, "256"},
      {"available only", {}, {}, {}, {"Available"}, {}, {}, 0, 99, "None", true, "12356"},
      {"any other single entry means not available", {}, {}, {}, {"available"}, {}, {}, 0, 99, "None", true, "4"},
      {"two availability entries do not filter", {}, {}, {}, {"Available", "Unavailable"}, {}, {}, 0, 99, "None",
       true, "123456"},
      {"skill effect needs a skill level", {}, {}, {}, {}, {"shield", "BONUS"}, {}, 0, 99, "None", true, "13"},
      {"skill range needs a skill level", {}, {}, {}, {}, {}, {"CROSS"}, 0, 99, "None", true, "14"},
      {"mint count, both ends included", {}, {}, {}, {}, {}, {}, 1, 3, "None", true, "245"},
      {"mint count outside every card", {}, {}, {}, {}, {}, {}, 6, 9, "None", true, ""},
      {"rarity ascending, ties in server order", {}, {}, {}, {}, {}, {}, 0, 99, "Rarity", true, "261453"},
      {"rarity descending, ties still in server order", {}, {}, {}, {}, {}, {}, 0, 99, "Rarity", false, "351426"},
      {"acquisition time", {}, {}, {}, {}, {}, {}, 0, 99, "Collect", true, "231546"},
      {"level descending", {}, {}, {}, {}, {}, {}, 0, 99, "TackleLV", false, "351264"},
      {"hearts", {}, {}, {}, {}, {}, {}, 0, 99, "HP", true, "531426"},
      {"mint count descending after a filter", {"SHRIMP", "ZAVO"}, {}, {}, {}, {}, {}, 0, 99, "Mint", false, "3625"},
      {"skill level, ties in server order", {}, {}, {}, {}, {}, {}, 0, 99, "SkillLV", true, "251643"},
      {"skill level descending", {}, {}, {}, {}, {}, {}, 0, 99, "SkillLV", false, "341625"},
  };
  for (const auto& c : cases) {
    // Adds the row's name to a failure message, as all rows share the same assertion line.
    SCOPED_TRACE(c.name);
    HomeTackleFilterSettings settings;
    settings.Lure = PickerKeys(c.lure);
    settings.Reel = PickerKeys(c.reel);
    settings.Rarity = PickerKeys(c.rarity);
    settings.Available = PickerKeys(c.available);
    settings.SkillEffect = PickerKeys(c.effect);
    settings.SkillRange = PickerKeys(c.range);
    settings.MintTimesBottom = c.mintBottom;
    settings.MintTimesTop = c.mintTop;
    // Filtering comes first and returns the kept cards in server order; the sort then rearranges
    // that list in place. The last mint case relies on both steps: SHRIMP and ZAVO keep 2, 3, 5, 6
    // with mint counts 2, 5, 1, 4, and descending order makes that 3, 6, 2, 5.
    auto cards = FilterHomeTackleCards(PickerTackleCards(), settings);
    SortHomeTackleCards(cards, c.order, c.ascending);
    EXPECT_EQ(PickerTackleIds(cards), c.expected);
  }
}

struct PickerLandSpec {
  std::uint64_t id;
  // The largest of the five values decides the land's major zavo, and a tie goes to the one
  // declared earlier. Land 100 has rare 9 and uncommon 9 and counts as Rare; land 40 has only
  // zeros and counts as Whale.
  float whale, legendary, epic, rare, uncommon;
  float commission;
  // Usage is on a scale ten times that of the availability setting, so a setting of 5 admits usage
  // up to 50. Land 10 sits exactly on that limit with 50 and stays, while land 9 with 51 drops
  // out.
  std::int32_t capacity, usage;
};

// Server order. Land 10 ties Whale and Legendary; lands 9 and 40 tie on capacity.
const PickerLandSpec kPickerLands[] = {
    {10, 20, 20, 5, 1, 1, 2.5f, 30, 50},
    {9, 1, 30, 2, 2, 2, 1.0f, 50, 51},
    {40, 0, 0, 0, 0, 0, 3.0f, 50, 0},
    {100, 1, 2, 3, 9, 9, 0.5f, 10, 1000},
};

HomeLandCards PickerLandCards() {
  HomeLandCards cards;
  for (const auto& s : kPickerLands) {
    auto card = std::make_shared<UILandDetailInfoViewModel>();
    card->LandId = LandId(s.id);
    // The image model gets the same id as the card, so the two never name different lands.
    card->LandImageViewModel = std::make_shared<UILandImageViewModel>();
    card->LandImageViewModel->LandId = LandId(s.id);
    card->ZavoRateViewModel = std::make_shared<UICircleGaugeViewModel>();
    card->ZavoRateViewModel->WhaleValue = s.whale;
    card->ZavoRateViewModel->LegendaryValue = s.legendary;
    card->ZavoRateViewModel->EpicValue = s.epic;
    card->ZavoRateViewModel->RareValue = s.rare;
    card->ZavoRateViewModel->UncommonValue = s.uncommon;
    card->CommissionRate = s.commission;
    card->PlayerRatioViewModel = std::make_shared<UIPlayerRatioNumViewModel>();
    card->PlayerRatioViewModel->Capacity = s.capacity;
    card->PlayerRatioViewModel->UsageRate = s.usage;
    cards.push_back(card);
  }
  return cards;
}

// The land ids have one to three digits, so a comma is needed to tell them apart. It is added only
// once the text is non-empty, which leaves no leading comma and gives an empty string for an empty
// list.
std::string PickerLandIds(const HomeLandCards& cards) {
  std::string ids;
  for (const auto& c : cards) ids += (ids.empty() ? "" : ",") + *c->LandId.Value;
  return ids;
}

struct PickerLandCase {
  const char* name;
  Keys majorZavo;
  // The upper limit for usage, in units of ten usage points: 100 admits up to 1000, which just
  // includes land 100.
  float availability;
  const char* order;
  bool ascending;
  const char* expected;
};

TEST(HomePickerFiltersTest, LandFiltersAndStableSorts) {
  // The ids 9, 10, 40, 100 have different lengths on purpose for the ItemID rows: a text
  // comparison would give 10, 100, 40, 9 instead.
  const PickerLandCase cases[] = {
      {"defaults keep every land up to usage 1000", {}, 100, "None", true, "10,9,40,100"},
      {"a tie goes to Whale", {"Whale"}, 100, "None", true, "10,40"},
      {"Legendary drops the tied land", {"Legendary"}, 100, "None", true, "9"},
      {"major zavo entries are case-sensitive", {"whale"}, 100, "None", true, ""},
      {"rare beats uncommon on a tie", {"Rare"}, 100, "None", true, "100"},
      {"availability 5 keeps usage up to 50", {}, 5, "None", true, "10,40"},
      {"id ascending is numeric", {}, 100, "ItemID", true, "9,10,40,100"},
      {"id descending", {}, 100, "ItemID", false, "100,40,10,9"},
      {"commission", {}, 100, "Commission", true, "100,9,10,40"},
      {"capacity descending, ties in server order", {}, 100, "Capacity", false, "9,40,10,100"},
      {"usage rate", {}, 100, "Availability", true, "40,10,9,100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HomeLandFilterSettings settings;
    settings.MajorZavo = PickerKeys(c.majorZavo);
    settings.Availability = c.availability;
    auto cards = FilterHomeLandCards(PickerLandCards(), settings);
    SortHomeLandCards(cards, c.order, c.ascending);
    EXPECT_EQ(PickerLandIds(cards), c.expected);
  }
}

// Checks the choice of the major zavo directly, including a missing gauge and one with no values
// set, which both fall back to Whale.
TEST(HomePickerFiltersTest, LandMajorZavoOfGauges) {
  UICircleGaugeViewModel gauge;
  EXPECT_EQ(HomeLandMajorZavo(nullptr), "Whale");
  EXPECT_EQ(HomeLandMajorZavo(&gauge), "Whale");
  gauge.EpicValue = 3;
  // Epic and Uncommon are now equal at 3, and the earlier kind in the ranking wins.
  gauge.UncommonValue = 3;
  EXPECT_EQ(HomeLandMajorZavo(&gauge), "Epic");
  // A later kind wins only by being strictly larger, here 3.5 against 3.
  gauge.UncommonValue = 3.5f;
  EXPECT_EQ(HomeLandMajorZavo(&gauge), "Uncommon");
}

struct PickerItemSpec {
  const char* id;
  EItemSkillEffectType effect;
  EItemSkillRangeType range;
};

// Returns the cards already in id text order, so the item table's expected strings follow that
// order and not the order of the specs.
HomeItemCards PickerItemCards() {
  // Server order; ordered by id text this becomes 10, 2, 30, 9, 90.
  const PickerItemSpec specs[] = {
      {"9", EItemSkillEffectType::BONUS, EItemSkillRangeType::BUG_LURE_TYPE},
      {"10", EItemSkillEffectType::SHIELD, EItemSkillRangeType::SAME_LURE_TYPE},
      {"90", EItemSkillEffectType::SHIELD, EItemSkillRangeType::ZAVO_LURE_TYPE},
      {"2", EItemSkillEffectType::REVIVAL, EItemSkillRangeType::CROSS},
      {"30", EItemSkillEffectType::BONUS, EItemSkillRangeType::SHRIMP_LURE_TYPE},
  };
  HomeItemCards cards;
  for (const auto& s : specs) {
    auto card = std::make_shared<UIItemDetailInfoViewModel>();
    card->ItemId = ItemId(std::string(s.id));
    // Effect and range use the same view model type, each built from its own enum, so the two
    // assignments must not be swapped.
    card->SkillEffectData = std::make_shared<UISkillValueViewModel>(s.effect);
    card->SkillRangeData = std::make_shared<UISkillValueViewModel>(s.range);
    cards.push_back(card);
  }
  // Compares ids character by character, so "10" comes before "2" and "9" before "90".
  OrderHomeItemCardsById(cards);
  return cards;
}

TEST(HomePickerFiltersTest, ItemOrderAndFilters) {
  struct Case {
    const char* name;
    Keys effect, range;
    const char* expected;
  };
  // SAME_LURE_TYPE works as a group: it keeps its own item 10 and also the bug, shrimp and zavo
  // items 9, 30 and 90, dropping only item 2 with CROSS. The reverse does not hold, as
  // BUG_LURE_TYPE keeps item 9 alone. In the last row the range would admit all five items, and
  // BONUS cuts them to 30 and 9.
  const Case cases[] = {
      {"no filter: id text order", {}, {}, "10,2,30,9,90"},
      {"effect entry in lower case", {"shield"}, {}, "10,90"},
      {"same lure type keeps the three lure ranges", {}, {"same_lure_type"}, "10,30,9,90"},
      {"a lure range keeps only its own", {}, {"BUG_LURE_TYPE"}, "9"},
      {"effect and range together", {"BONUS"}, {"SAME_LURE_TYPE", "CROSS"}, "30,9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HomeItemFilterSettings settings;
    settings.SkillEffect = PickerKeys(c.effect);
    settings.SkillRange = PickerKeys(c.range);
    std::string ids;
    // No sort call follows, so the filter itself has to preserve the order it was given.
    for (const auto& card : FilterHomeItemCards(PickerItemCards(), settings))
      ids += (ids.empty() ? "" : ",") + *card->ItemId.Value;
    EXPECT_EQ(ids, c.expected);
  }
}

}  // namespace
}  // namespace nerolu
