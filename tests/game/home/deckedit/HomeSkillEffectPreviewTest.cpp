// The skill-effect preview as tables: the shown rounding, the diminishing sums with the cap,
// the skill value texts, and whole previews over hand-made decks, tackles and items.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/domain/item/ItemInfo.h"
#include "game/domain/tackle/TackleInfo.h"
#include "game/home/preview/HomeSkillEffectPreview.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleRecords.h"

namespace nerolu::test {
namespace {

using Preview = HomeSkillEffectPreview;

// Checks the skill-effect arithmetic one static function at a time, then the whole calculation
// that joins the functions. A skill's text becomes a number or nothing, the number is added to the
// field of its effect type, and only the finished sum is capped and then rounded. The deck cases
// expect the same arithmetic from Calculate, which finds tackles and items by id through a
// HomePreviewLookup. That lookup mirrors the cached lists, so the last test keeps one alive while
// its list changes and refreshes it before each search.
TEST(HomeSkillEffectPreviewRounding, TwoDecimalsBelowTenOneFromTenMidpointsAwayFromZero) {
  struct Case {
    float in;
    float shown;
  };
  // The inputs 2.125 and 12.25 are exact in binary, so they are true midpoints and show the
  // direction of rounding. 9.994 and 9.996 sit on either side of the step to 10, and 10.04 loses
  // its second decimal because it is already past ten.
  const std::vector<Case> cases = {
      {2.125f, 2.13f}, {-2.125f, -2.13f}, {12.25f, 12.3f}, {-12.25f, -12.3f}, {10.04f, 10.0f},
      {9.994f, 9.99f}, {9.996f, 10.0f},   {0.005f, 0.0f} /* widened: 0.00499999... */, {0.0f, 0.0f},      {50.0f, 50.0f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Preview::RoundSkillEffectPreviewDisplayValue(c.in), c.shown) << c.in;
}

TEST(HomeSkillEffectPreviewSums, EachValueAddsWhatIsLeftBelowAHundredAndTheShownSumStopsAtFifty) {
  struct Case {
    std::vector<float> values;
    float shown;
  };
  // Each value v turns the sum s into s + v * (100 - s) / 100. Three twenties give 20, then 20 +
  // 20 * 0.80 = 36, then 36 + 20 * 0.64 = 48.8. A negative sum leaves more than a hundred to fill:
  // -10 + 20 * 1.10 = 12.
  const std::vector<Case> cases = {
      {{20}, 20.0f},
      {{20, 20}, 36.0f},
      {{20, 20, 20}, 48.8f},
      {{20, 20, 20, 20}, 50.0f},  // 59.04 before the cap
      {{60}, 50.0f},
      {{-10}, -10.0f},            // no lower bound
      {{-10, 20}, 12.0f},
      {{1.5f, 2.5f}, 3.96f},
  };
  for (const auto& c : cases) {
    SkillEffectPreviewInfo info;
    // The running sum goes in uncapped. Capping inside this loop would change what is left for
    // later values.
    for (float v : c.values) info = Preview::AddTackleSkillEffectPreview(info, ETackleSkillEffectType::BONUS, v);
    // The cap comes before the rounding, as a sum such as 59.04 has to become 50 first. The last
    // case reaches 3.9625 and is shown as 3.96.
    info = Preview::RoundSkillEffectPreviewDisplayValues(Preview::ClampSkillEffectPreviewInfo(info));
    EXPECT_FLOAT_EQ(info.Bonus, c.shown) << ::testing::PrintToString(c.values);
  }
}

TEST(HomeSkillEffectPreviewSums, EachEffectTypeAddsToItsOwnFieldAndOthersAddNothing) {
  struct Case {
    int type;
    // A pointer to member lets one table row name the field that its effect type must fill.
    float SkillEffectPreviewInfo::*field;
  };
  const std::vector<Case> cases = {
      {0, &SkillEffectPreviewInfo::Bonus},     {1, &SkillEffectPreviewInfo::AutoRepair},
      {2, &SkillEffectPreviewInfo::Shield},    {3, &SkillEffectPreviewInfo::LureBoost},
      {4, &SkillEffectPreviewInfo::ReelBoost}, {5, &SkillEffectPreviewInfo::Revival},
  };
  for (const auto& c : cases) {
    SkillEffectPreviewInfo expected;
    // Starting from zero the whole hundred is left, so 7 is added undiminished. Comparing the
    // whole struct also catches a value that lands in a second field.
    expected.*c.field = 7;
    // The tackle and item enums are separate types but must agree on the numbers 0 to 5, so both
    // casts use the same row.
    EXPECT_EQ(Preview::AddTackleSkillEffectPreview({}, static_cast<ETackleSkillEffectType>(c.type), 7), expected) << c.type;
    EXPECT_EQ(Preview::AddItemSkillEffectPreview({}, static_cast<EItemSkillEffectType>(c.type), 7), expected) << c.type;
  }
  // These tackle types have no field in the preview, so the info must come back unchanged instead
  // of the value falling into some default field.
  for (auto type : {ETackleSkillEffectType::ITEM_USE, ETackleSkillEffectType::TEST, ETackleSkillEffectType::NUM,
                    ETackleSkillEffectType::Unknown})
    EXPECT_EQ(Preview::AddTackleSkillEffectPreview({}, type, 7), SkillEffectPreviewInfo{});
  EXPECT_EQ(Preview::AddItemSkillEffectPreview({}, EItemSkillEffectType::NUM, 7), SkillEffectPreviewInfo{});
  // The carried fields are never clamped.
  SkillEffectPreviewInfo carried;
  // Both values lie above the cap of 50 that holds for Bonus, so a clamp applied to every field
  // would fail here.
  carried.LineBoost = 80;
  carried.RodBoost = 90;
  EXPECT_EQ(Preview::ClampSkillEffectPreviewInfo(carried), carried);
}

TEST(HomeSkillEffectPreviewValues, ANumberTextIsAValueAnythingElseIsAbsent) {
  struct Case {
    std::optional<std::string> text;
    std::optional<float> value;
  };
  // The whole text has to be a finite float. A leading plus and an exponent are accepted, while a
  // leading space, trailing letters, nan, inf and 1e99, which is too large for a float, give no
  // value. Absent is not zero, hence the optional.
  const std::vector<Case> cases = {
      {"20", 20.0f}, {"2.5", 2.5f},         {"-3", -3.0f},        {"+4", 4.0f},         {"1e1", 10.0f},
      {std::nullopt, std::nullopt},         {"", std::nullopt},   {"abc", std::nullopt}, {"12x", std::nullopt},
      {" 5", std::nullopt},                 {"nan", std::nullopt}, {"inf", std::nullopt}, {"1e99", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Preview::ParseSkillValue(c.text), c.value) << c.text.value_or("<null>");
}

// --- whole previews --------------------------------------------------------------------------

std::shared_ptr<Tackle> PreviewTackle(const std::string& id, const char* effect, int level, const char* range,
                                      std::optional<std::string> value, const char* lure = "BUG") {
  auto t = std::make_shared<Tackle>();
  t->id = id;
  t->lureType = lure;
  // A null effect leaves the skill pointer null, and range is then never read. That is why tackle
  // 6 may pass nullptr for it; with an effect given, range must be a real string.
  if (effect) {
    t->skill = std::make_shared<TackleSkill>();
    t->skill->effectType = effect;
    t->skill->level = level;
    t->skill->rangeType = range;
    t->skill->value = std::move(value);
  }
  return t;
}

std::shared_ptr<Item> PreviewItem(const std::string& id, const char* effect, const char* range,
                                  std::optional<std::string> value) {
  auto i = std::make_shared<Item>();
  i->id = id;
  // The master is set even for an item without skill, so item 52 tests a null skill and not a null
  // master.
  i->itemMaster = std::make_shared<ItemMaster>();
  if (effect) {
    i->itemMaster->skill = std::make_shared<ItemSkill>();
    i->itemMaster->skill->effectType = effect;
    i->itemMaster->skill->rangeType = range;
    i->itemMaster->skill->value = std::move(value);
  }
  return i;
}

// The id "-1" stands for an empty slot. By default a cell has a land and no item, so a case spells
// out only what differs.
PreviewDeckCell PreviewCell(int position, const char* tackle, const char* item = "-1", const char* land = "100") {
  return PreviewDeckCell{position, LandId(std::string(land)), TackleId(std::string(tackle)),
                         ItemId(std::string(item))};
}

struct PreviewCase {
  const char* name;
  std::vector<PreviewDeckCell> cells;
  // The selected cell is given by its position number, not by its index in cells: one case has a
  // single cell at position 3 and selects 3.
  int target;
  SkillEffectPreviewInfo expected;
};

// Leaves the other fields at their defaults, so an expected value built here also demands that no
// other effect reached the cell.
SkillEffectPreviewInfo PreviewBonus(float bonus) {
  SkillEffectPreviewInfo info;
  info.Bonus = bonus;
  return info;
}

TEST(HomeSkillEffectPreviewDeck, SumsWhatReachesTheSelectedCellFromTheCachedTacklesAndItems) {
  TackleEntityList tackles;
  tackles.Tackles = std::make_shared<std::vector<TackleEntity>>();
  // The order matters for the two entries with id 1: the one worth 20 comes first and has to win
  // over the one worth 45.
  for (const auto& t : {
           PreviewTackle("1", "BONUS", 1, "ALL", "20"),
           PreviewTackle("2", "BONUS", 2, "ALL", "20"),
           PreviewTackle("3", "BONUS", 0, "ALL", "20"),      // level 0: no skill
           PreviewTackle("4", "SHIELD", 1, "SELF", "12.25"),
           PreviewTackle("5", "BONUS", 1, "ALL", "many"),    // not a number: no value
           PreviewTackle("6", nullptr, 0, nullptr, std::nullopt),
           PreviewTackle("1", "BONUS", 1, "ALL", "45"),      // a later duplicate: the first answers
           PreviewTackle("7", "REVIVAL", 1, "SAME_LURE_TYPE", "10", "SHRIMP"),
           PreviewTackle("8", "REVIVAL", 1, "SAME_LURE_TYPE", "10", "SHRIMP"),
       })
    tackles.Tackles->emplace_back(t);
  ItemEntityList items;
  items.Items = std::make_shared<std::vector<ItemEntity>>();
  for (const auto& i : {
           PreviewItem("50", "BONUS", "ALL", "20"),
           PreviewItem("51", "AUTO_REPAIR", "SELF", "2.125"),
           PreviewItem("52", nullptr, nullptr, std::nullopt),
       })
    items.Items->emplace_back(i);

  SkillEffectPreviewInfo repairOnly;
  repairOnly.AutoRepair = 2.13f;
  // With item 50 and tackle 2 both worth 20, 36 means both counted and 20 means only the tackle
  // did. In the lure case the two shrimp tackles give 10 + 10 * 0.90 = 19 Revival, and tackle 1, a
  // BUG lure with range ALL, still adds its Bonus.
  const std::vector<PreviewCase> cases = {
      {"two tackles reach every cell", {PreviewCell(1, "1"), PreviewCell(2, "2")}, 1, PreviewBonus(36)},
      {"the first cached entry of an id answers", {PreviewCell(1, "1")}, 1, PreviewBonus(20)},
      {"level 0 adds nothing, its item does", {PreviewCell(1, "3", "50"), PreviewCell(2, "2")}, 2, PreviewBonus(36)},
      {"an item on a cell without tackle adds nothing", {PreviewCell(1, "-1", "50"), PreviewCell(2, "2")}, 2,
       PreviewBonus(20)},
      {"an uncached tackle takes its item with it", {PreviewCell(1, "999", "50"), PreviewCell(2, "2")}, 2,
       PreviewBonus(20)},
      {"a cell without land counts for nothing", {PreviewCell(1, "1", "50", "-1"), PreviewCell(2, "2")}, 2,
       PreviewBonus(20)},
      {"a self skill reaches only its own cell", {PreviewCell(1, "4"), PreviewCell(2, "2")}, 2, PreviewBonus(20)},
      {"a self skill on the selected cell counts", {PreviewCell(1, "4"), PreviewCell(2, "2")}, 1, [] {
         // Cell 2's tackle reaches every cell and gives the 20, while the cell's own 12.25 is
         // shown with one decimal.
         auto i = PreviewBonus(20);
         i.Shield = 12.3f;
         return i;
       }()},
      {"a value that is not a number counts as absent", {PreviewCell(1, "5"), PreviewCell(2, "2")}, 1,
       PreviewBonus(20)},
      {"a tackle without skill and an item without skill", {PreviewCell(1, "6", "52")}, 1, {}},
      {"an item's self skill, rounded to 2 decimals", {PreviewCell(3, "6", "51")}, 3, repairOnly},
      {"four bonuses are shown capped", {PreviewCell(1, "1", "50"), PreviewCell(2, "2", "50")}, 1, PreviewBonus(50)},
      {"same lure type reaches the other shrimp tackle", {PreviewCell(1, "7"), PreviewCell(2, "8"), PreviewCell(3, "1")},
       2, [] {
         auto i = PreviewBonus(20);
         i.Revival = 19.0f;
         return i;
       }()},
      {"no cells", {}, 1, {}},
  };
  for (const auto& c : cases) {
    const auto lookup = HomePreviewLookup::Build(&tackles, &items);
    EXPECT_EQ(Preview::Calculate(c.cells, c.target, lookup), c.expected) << c.name;
  }
}

TEST(HomeSkillEffectPreviewDeck, TheLookupFollowsEveryChangeOfTheCachedList) {
  TackleEntityList tackles;
  tackles.Tackles = std::make_shared<std::vector<TackleEntity>>();
  tackles.Tackles->emplace_back(PreviewTackle("1", "BONUS", 1, "ALL", "20"));
  tackles.Tackles->emplace_back(PreviewTackle("2", "BONUS", 1, "ALL", "20"));
  HomePreviewLookup lookup;
  // Refreshes before each search, so every expectation below sees the list as it is at that
  // moment. The found tackle must have a skill, as its value is read unchecked.
  const auto skillOf = [&](const char* id) -> std::string {
    lookup.Refresh(&tackles, nullptr);
    const Tackle* t = lookup.FindTackle(TackleId(std::string(id)));
    return t ? t->skill->value.value_or("") : "none";
  };
  EXPECT_EQ(skillOf("1"), "20");
  EXPECT_EQ(skillOf("3"), "none");
  EXPECT_EQ(lookup.FindItem(ItemId(std::string("50"))), nullptr) << "no item list";

  (*tackles.Tackles)[0] = TackleEntity(PreviewTackle("1", "BONUS", 1, "ALL", "30"));  // stored over
  // The id and the number of entries are unchanged here, so a refresh that compared only those
  // would still answer 20.
  EXPECT_EQ(skillOf("1"), "30");
  tackles.Tackles->emplace_back(PreviewTackle("3", "BONUS", 1, "ALL", "40"));  // appended
  EXPECT_EQ(skillOf("3"), "40");
  (*tackles.Tackles)[1] = TackleEntity(PreviewTackle("4", "BONUS", 1, "ALL", "50"));  // another id in place
  // Replacing an entry must also drop its old id, or the lookup would go on answering for a tackle
  // that has left the list.
  EXPECT_EQ(skillOf("2"), "none");
  EXPECT_EQ(skillOf("4"), "50");
  // The new vector ends up with three entries, just as many as the old one held, so the size alone
  // does not reveal the reload.
  tackles.Tackles = std::make_shared<std::vector<TackleEntity>>();  // the list reloaded
  tackles.Tackles->emplace_back(PreviewTackle("1", "BONUS", 1, "ALL", "60"));
  tackles.Tackles->emplace_back(PreviewTackle("5", "BONUS", 1, "ALL", "70"));
  tackles.Tackles->emplace_back(PreviewTackle("6", "BONUS", 1, "ALL", "80"));
  EXPECT_EQ(skillOf("1"), "60");
  EXPECT_EQ(skillOf("3"), "none");
  tackles.Tackles = nullptr;
  EXPECT_EQ(skillOf("1"), "none");

  // The list is null by now, so neither cell's tackle can be found. Position 3 has no cell at all.
  const std::vector<PreviewDeckCell> cells = {PreviewCell(1, "1"), PreviewCell(2, "9")};
  const auto lure = Preview::CreatePreviewLureTypeResolver(cells, lookup);
  EXPECT_EQ(lure(2), ELureType::BUG) << "a tackle not cached answers BUG";
  EXPECT_EQ(lure(3), ELureType::BUG) << "no entry answers BUG";
}

}  // namespace
}  // namespace nerolu::test
