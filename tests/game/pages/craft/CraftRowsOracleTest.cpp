// The craft page's row rules (revealed materials, the avatar first-material rule, kinds
// without rows), the numbers its cards show, and its token and item filters, against an
// independent Python reference (craft_oracle.py): random recipe lists of 0, 1, 3, 40 and
// 300 recipes with 0 to 5 materials each, and many filter choices each (keys in any letter
// case, unknown keys, the lure family of SAME_LURE_TYPE, names that differ only in case).

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/protocol/ShopRecords.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/zavo/UIZavoCountDisplay.h"
#include "tests/game/pages/craft/CraftVmTestSupport.h"

namespace nerolu::test {
namespace {

using json = nlohmann::json;
using IdList = std::vector<std::string>;

// Runs a Python script as a child process and compares the view model's rows, card numbers and
// filter results with the JSON it prints. The script gets a seed, a recipe count and a number of
// filter cases, and its reply carries both the recipes and the expected results, so both sides
// work on the same data. The parametrised test builds the rows first, then hands them to the view
// model and runs each filter case on them. Two more tests give fixed materials and texts straight
// to the static helpers.
json RunCraftOracle(int seed, int recipes, int cases) {
  // The single quotes keep a script path with spaces together as one word for the shell.
  const std::string command = std::string("python3 '") + NEROLU_CRAFT_ORACLE + "' " + std::to_string(seed) + " " +
                              std::to_string(recipes) + " " + std::to_string(cases);
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 65536> buffer{};
  // The output can be longer than the buffer, so it is appended piece by piece until fread returns
  // 0. It has to be read to its end before pclose waits for the script.
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  // A script that fails is reported here with its command, before its partial output could show up
  // as a puzzling parse error.
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return json::parse(out);
}

// Reads each record with the recipe's own FromJson, so a mistake in that reader shows as a
// mismatch too.
std::vector<std::shared_ptr<Recipe>> RecipesOf(const json& records) {
  std::vector<std::shared_ptr<Recipe>> out;
  for (const auto& record : records) {
    auto recipe = std::make_shared<Recipe>();
    recipe->FromJson(record);
    out.push_back(recipe);
  }
  return out;
}

FilterKeyList KeysOf(const json& keys) { return std::make_shared<std::vector<std::string>>(keys.get<std::vector<std::string>>()); }

// The pair holds the seed and the number of recipes.
class CraftRowsOracle : public CraftVmFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(CraftRowsOracle, RowsNumbersAndFiltersMatchTheReference) {
  const auto [seed, count] = GetParam();
  const json expected = RunCraftOracle(seed, count, 40);
  const auto built = UICraftMainViewModel::BuildRows(RecipesOf(expected["recipes"]));
  EXPECT_EQ(Ids(built.tokens), expected["rows"]["token"].get<IdList>());
  EXPECT_EQ(Ids(built.items), expected["rows"]["item"].get<IdList>());
  EXPECT_EQ(Ids(built.capsules), expected["rows"]["capsule"].get<IdList>());
  EXPECT_EQ(Ids(built.avatars), expected["rows"]["avatar"].get<IdList>());
  EXPECT_EQ(built.tokenMaterials.size(), expected["tokenMaterials"].get<std::size_t>()) << "every material, revealed or not";

  // The sizes are asserted and not just expected, since the loop below indexes the reference with
  // the same i.
  ASSERT_EQ(built.tokens.size(), expected["amounts"].size());
  // The reference sends amounts as text and they are compared as decimals, so no digit is lost on
  // the way through a float.
  for (std::size_t i = 0; i < built.tokens.size(); ++i)
    EXPECT_EQ(built.tokens[i]->DetailInfo->ZavoTokenCount, plat::Decimal::Parse(expected["amounts"][i].get<std::string>()))
        << "token row " << i << ": " << expected["amounts"][i];
  ASSERT_EQ(built.items.size(), expected["powers"].size());
  for (std::size_t i = 0; i < built.items.size(); ++i) {
    const auto& card = *built.items[i]->DetailInfo;
    const auto& power = expected["powers"][i];
    // A null power in the reference marks a recipe without a skill. Then none of the four skill
    // fields of the card may be set, and the continue below keeps the loop from reading the absent
    // power data.
    EXPECT_EQ(card.HasSkill, !power.is_null()) << "item row " << i;
    if (power.is_null()) {
      EXPECT_FALSE(card.SkillPowerData || card.SkillEffectData || card.SkillRangeData || card.SkillEffectRaritySymbolViewModel);
      continue;
    }
    ASSERT_TRUE(card.SkillPowerData);
    EXPECT_FLOAT_EQ(card.SkillPowerData->SkillPowerValue, power.get<float>()) << "item row " << i;
    EXPECT_FALSE(card.SkillPowerData->IsShowPlus);
  }

  // The filters read these full lists and write the display lists, so one set of rows serves all
  // the cases and each case starts from every row, not from what the case before left over.
  viewModel->AllTokenCraftListViewModelList = built.tokens;
  viewModel->AllItemCraftListViewModelList = built.items;
  for (const auto& c : expected["cases"]) {
    tokenChoices->FilterDisplayZavoTypeList = KeysOf(c["zavo"]);
    itemChoices->FilterDisplaySkillEffectList = KeysOf(c["effects"]);
    itemChoices->FilterDisplaySkillRangeList = KeysOf(c["ranges"]);
    viewModel->FilterTokenCraftListData();
    viewModel->FilterItemCraftListData();
    // Compares the ids as sequences, so a filter that kept the right rows in another order would
    // fail as well.
    EXPECT_EQ(Ids(viewModel->TokenCraftListViewModel), c["token"].get<IdList>()) << c["zavo"].dump();
    EXPECT_EQ(Ids(viewModel->ItemCraftListViewModel), c["item"].get<IdList>())
        << c["effects"].dump() << " " << c["ranges"].dump();
  }
}


// The list of 0 recipes still runs its 40 filter cases, here on lists that exist but hold nothing.
INSTANTIATE_TEST_SUITE_P(RecipeLists, CraftRowsOracle,
                         ::testing::Values(std::pair{11, 0}, std::pair{12, 1}, std::pair{13, 3}, std::pair{14, 40},
                                           std::pair{15, 300}));

/// Cases the reference does not draw: the entries' own fields and the conversions.
TEST_F(CraftVmFixture, ZavoEntriesTokenKindsAndNumberTexts) {
  RecipeMaterial seen;
  seen.itemMaster = std::make_shared<ItemMaster>();
  seen.itemMaster->name = "Zavo 7";
  seen.itemMaster->smallImageUrl = "https://a.invalid/7-small.png";
  seen.owningQuantity = 3;
  seen.requiredQuantity = 5;
  const auto entry = UICraftMainViewModel::GetZavoCountDisplayViewModel(seen);
  ASSERT_TRUE(entry->UrlImageViewModel);
  EXPECT_EQ(entry->UrlImageViewModel->ImageUrl, "https://a.invalid/7-small.png");
  EXPECT_EQ(entry->ZavoName, "Zavo 7");
  EXPECT_EQ(entry->CurrentZavoCount, 3);
  EXPECT_EQ(entry->NeededZavoCount, 5);
  EXPECT_TRUE(entry->IsFished);
  // This material has quantities but no item master. It is the missing master, then, and not an
  // empty stock, that makes the entry unrevealed, without image or name.
  RecipeMaterial secret;
  secret.owningQuantity = 1;
  secret.requiredQuantity = 2;
  const auto hidden = UICraftMainViewModel::GetZavoCountDisplayViewModel(secret);
  EXPECT_FALSE(hidden->UrlImageViewModel);
  EXPECT_EQ(hidden->ZavoName, "");
  EXPECT_FALSE(hidden->IsFished);

  // Kinds are compared exactly: "UT" is a token and "ut" is not.
  const struct {
    const char* kind;
    bool token;
  } kinds[] = {{"UT", true}, {"GT", true}, {"NT", true}, {"ut", false}, {"ITEM", false}, {"", false}, {"USDC", false}};
  for (const auto& k : kinds) {
    EXPECT_EQ(UICraftMainViewModel::IsTokenCraftRecipeKind(k.kind), k.token) << k.kind;
    if (k.token) {
      EXPECT_NO_THROW((void)UICraftMainViewModel::ConvertTokenType(k.kind));
    } else {
      // The check and the conversion agree on every kind in the table. The conversion throws for a
      // kind the check refuses, so a caller has to ask the check first.
      EXPECT_THROW((void)UICraftMainViewModel::ConvertTokenType(k.kind), std::out_of_range) << k.kind;
    }
  }
  EXPECT_EQ(UICraftMainViewModel::ConvertTokenType("GT"), ETokenType::GT);
  EXPECT_EQ(UICraftMainViewModel::ConvertTokenType("NT"), ETokenType::NT);

  // Apart from outer spaces the whole text must be a number. "1e" gives 0 and not 1, and "1,5"
  // gives 0, neither 1.5 nor 15, whatever the decimal sign of the locale.
  const struct {
    const char* text;
    float value;
  } numbers[] = {{"1.5", 1.5f}, {"1,5", 0.0f}, {" 2 ", 2.0f}, {"+3", 3.0f}, {"-0.25", -0.25f}, {"1e2", 100.0f},
                 {".5", 0.5f},  {"abc", 0.0f}, {"", 0.0f},    {"1e", 0.0f}, {"--1", 0.0f},    {"inf", 0.0f},
                 {"nan", 0.0f}, {"0x10", 0.0f}, {"1 000", 0.0f}};
  for (const auto& n : numbers) EXPECT_FLOAT_EQ(UICraftMainViewModel::ParseInvariantFloat(n.text), n.value) << n.text;
}

// A token recipe's amount is read the same way, but exactly: every digit reaches the reveal.
TEST(CraftRowsTest, ATokenRecipesAmountKeepsEveryDigit) {
  // The first amount is 2^24 + 1, the smallest positive whole number a 32-bit float cannot hold;
  // read through one it would become 16777216.
  const struct {
    const char* text;
    const char* value;
  } amounts[] = {{"16777217", "16777217"},
                 {"0.000000000000000001", "0.000000000000000001"},
                 {"123456789.123456789012345678", "123456789.123456789012345678"},
                 {" 1e2 ", "100"},
                 {"-0.25", "-0.25"},
                 {"1,5", "0"},
                 {"1e", "0"},
                 {"inf", "0"},
                 {"1e40", "0"}};  // beyond the decimal's range
  for (const auto& a : amounts)
    EXPECT_EQ(UICraftMainViewModel::ParseInvariantAmount(a.text), plat::Decimal::Parse(a.value)) << a.text;
}

}  // namespace
}  // namespace nerolu::test
