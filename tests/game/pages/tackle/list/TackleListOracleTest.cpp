// The tackle list's filter passes, stable sorts and row pairing against an independent
// Python reference (tackle_list_oracle.py): random inventories of 0, 1, 2, 3 and 500 cards
// of each list, each with many random choices (keys in any letter case, unknown keys,
// rarities by number and names of no member, equal keys) in both directions. The reference
// works out the rows from the rules alone.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/pages/tackle/list/TackleListSortFilter.h"
#include "game/protocol/Enums.h"
#include "game/ui/card/other/UIOtherDetailInfo.h"
#include "game/ui/card/skill/UISkillValue.h"
#include "game/ui/card/skill/UITackleParts.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/card/tacklebox/UITackleBoxDetailInfo.h"
#include "game/ui/card/zavo/UIZavoDetailInfo.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/time/DateTime.h"

namespace nerolu::test {
namespace {

using json = nlohmann::json;
using Rows = std::vector<std::vector<std::string>>;

// Runs the Python reference and returns its JSON document, which holds both the cards and the
// expected rows of each case. The seed, number of cards and number of cases go on the command
// line. A pipe that cannot be opened, a script that fails or output that is no JSON throws, so the
// test cannot pass without a reference.
json RunTackleListOracle(int seed, int cards, int cases) {
  // The macro must expand to a string literal with the script's path. The single quotes keep a
  // path with spaces together in the shell.
  const std::string command = std::string("python3 '") + NEROLU_TACKLE_LIST_ORACLE + "' " + std::to_string(seed) + " " +
                              std::to_string(cards) + " " + std::to_string(cases);
  std::FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::string out;
  std::array<char, 65536> buffer{};
  // The output is read to its end before the pipe is closed. Each round appends just the n bytes
  // it got, as the buffer has no terminating zero.
  for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
  // A missing interpreter or an error in the script shows up here and not at popen, which only
  // starts the shell. Checking before the parse gives an error that names the command, not one
  // about broken JSON.
  if (::pclose(pipe) != 0) throw std::runtime_error(command + " failed");
  return json::parse(out);
}

// The name is written over whatever the constructor chose, so texts that are no rarity reach the
// filters and sorts unchanged.
std::shared_ptr<UIRaritySymbolViewModel> RarityNamed(const std::string& name) {
  auto symbol = std::make_shared<UIRaritySymbolViewModel>(1, EUIRaritySymbolDisplayType::Default);
  symbol->RarityType = name;
  return symbol;
}

plat::DateTime AtMs(std::int64_t ms) { return plat::DateTime::FromUnixTimeMilliseconds(ms); }

FilterKeyList KeysOf(const json& keys) { return std::make_shared<std::vector<std::string>>(keys.get<std::vector<std::string>>()); }

// Builds cards straight from the reference's document, with no server or view model, so a
// difference in the rows comes down to the filter, the sort, the pairing or this copying. The
// order of the document is kept, since cards with equal keys must stay in it.
TackleListTackleEntries TackleCards(const json& cards) {
  TackleListTackleEntries out;
  for (const auto& c : cards) {
    auto card = std::make_shared<UITackleDetailInfoViewModel>();
    card->TackleId = TackleId(c["id"].get<std::string>());
    auto lure = std::make_shared<UITacklePartsViewModel>(ETackleSkillRangeType::SELF, std::string());
    lure->TypeName = c["lure"].get<std::string>();
    auto reel = std::make_shared<UITacklePartsViewModel>(ETackleSkillRangeType::SELF, std::string());
    reel->TypeName = c["reel"].get<std::string>();
    // Lure first and reel second, the order in which the filters and the other tests expect the
    // parts.
    card->TacklePartsViewModelList = {lure, reel};
    card->RaritySymbolViewModel = RarityNamed(c["rarity"].get<std::string>());
    card->IsAvailable = c["available"].get<bool>();
    card->CurrentSkillLevel = c["skillLevel"].get<int>();
    // The document gives enum values as numbers, and the cast does not check them, so the script's
    // numbers must agree with the C++ enums.
    card->SkillEffect = static_cast<ETackleSkillEffectType>(c["effect"].get<int>());
    card->SkillRange = static_cast<ETackleSkillRangeType>(c["range"].get<int>());
    card->MintValue = c["mint"].get<int>();
    card->AcquiredAt = AtMs(c["acquiredMs"].get<std::int64_t>());
    // Level and hit points live in this separate object, which a bare card does not get here
    // otherwise; the sorts by "TackleLV" and "HP" need it.
    card->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
    card->TackleStatusViewModel->Level = c["level"].get<int>();
    card->TackleStatusViewModel->Hp = c["hp"].get<float>();
    out.push_back({card});
  }
  return out;
}

TackleListTackleBoxEntries BoxCards(const json& cards) {
  TackleListTackleBoxEntries out;
  for (const auto& c : cards) {
    auto card = std::make_shared<UITackleBoxDetailInfoViewModel>();
    card->TackleBoxId = TackleBoxId(c["id"].get<std::string>());
    card->RaritySymbolViewModel = RarityNamed(c["rarity"].get<std::string>());
    card->AcquiredAt = AtMs(c["acquiredMs"].get<std::int64_t>());
    out.push_back({card});
  }
  return out;
}

TackleListZavoEntries ZavoCards(const json& cards) {
  TackleListZavoEntries out;
  for (const auto& c : cards) {
    auto card = std::make_shared<UIZavoDetailInfoViewModel>();
    card->ZavoName = c["name"].get<std::string>();
    card->Type = c["type"].get<std::string>();
    card->Weight = c["weight"].get<float>();
    card->RaritySymbolViewModel = RarityNamed(c["rarity"].get<std::string>());
    // Zavo cards carry no id of their own; the test keeps the reference's in the picture address.
    card->UrlImageViewModel = std::make_shared<UIUrlImageViewModel>(c["id"].get<std::string>());
    out.push_back({card});
  }
  return out;
}

TackleListOtherEntries OtherCards(const json& cards) {
  TackleListOtherEntries out;
  for (const auto& c : cards) {
    auto card = std::make_shared<UIOtherDetailInfoViewModel>();
    card->OtherItemId = ItemId(c["id"].get<std::string>());
    card->Kind = static_cast<EItemMasterKind>(c["kind"].get<int>());
    // For an item without a skill both pointers stay null, which puts that case before the effect
    // and range filters.
    if (c["hasSkill"].get<bool>()) {
      card->SkillEffect = std::make_shared<UISkillValueViewModel>(static_cast<EItemSkillEffectType>(c["effect"].get<int>()));
      card->SkillRange = std::make_shared<UISkillValueViewModel>(static_cast<EItemSkillRangeType>(c["range"].get<int>()));
    }
    card->AcquiredAt = AtMs(c["acquiredMs"].get<std::int64_t>());
    card->RaritySymbolViewModel = RarityNamed(c["rarity"].get<std::string>());
    out.push_back({card});
  }
  return out;
}

// Pairs the cards with the production code and reduces each row to its ids, in the shape of the
// reference's rows. Three cards a, b, c become {a, b} and {c}, and no cards give no rows. The
// member pointer picks the card list, as each row type names its own differently.
template <class Row, class Entries, class IdOf>
Rows RowIds(const Entries& ordered, std::optional<std::vector<typename Row::ListData>> Row::*entries, IdOf idOf) {
  std::vector<std::shared_ptr<Row>> rows;
  PairTackleListRows(rows, ordered);
  Rows out;
  for (const auto& row : rows) {
    auto& ids = out.emplace_back();
    // The list in a row is optional and is opened without a check, so the pairing has to set it in
    // each row it makes.
    for (const auto& entry : *((*row).*entries)) ids.push_back(idOf(*entry.DetailInfo));
  }
  return out;
}

class TackleListOracle : public ::testing::TestWithParam<int> {};

TEST_P(TackleListOracle, FiltersSortsAndPairsAsTheReferenceDoes) {
  const int size = GetParam();
  // The large inventory gets 60 cases and the small ones 40 each.
  const int cases = size > 100 ? 60 : 40;
  // The seed depends on the size alone, 1500 for 500 cards, so each run repeats the same
  // inventories and a failure can be reproduced. One run of the script serves all cases of a size.
  const json doc = RunTackleListOracle(1000 + size, size, cases);
  const auto tackles = TackleCards(doc["tackles"]);
  const auto boxes = BoxCards(doc["boxes"]);
  const auto zavo = ZavoCards(doc["zavo"]);
  const auto others = OtherCards(doc["others"]);
  int index = 0;
  for (const auto& c : doc["cases"]) {
    // Puts the whole case into each failure message, so the choices that broke a rule can be read
    // there.
    SCOPED_TRACE("case " + std::to_string(index++) + ": " + c.dump());
    // One direction per case, shared by all four lists.
    const bool ascending = c["ascending"].get<bool>();

    // New choices for each case, so no key carries over from the one before.
    UISortFilterTackleListDialogViewModel tackleChoices;
    const auto& tc = c["tackle"];
    tackleChoices.SortDisplayOrder = tc["order"].get<std::string>();
    tackleChoices.FilterDisplayLureList = KeysOf(tc["lure"]);
    tackleChoices.FilterDisplayReelList = KeysOf(tc["reel"]);
    tackleChoices.FilterDisplayRarityList = KeysOf(tc["rarity"]);
    tackleChoices.FilterDisplayAvailableList = KeysOf(tc["available"]);
    tackleChoices.FilterDisplaySkillEffectList = KeysOf(tc["skillEffect"]);
    tackleChoices.FilterDisplaySkillRangeList = KeysOf(tc["skillRange"]);
    tackleChoices.FilterDisplayMintTimesBottom = tc["mintBottom"].get<float>();
    tackleChoices.FilterDisplayMintTimesTop = tc["mintTop"].get<float>();
    // The filter returns a new list and leaves the loaded cards as they were, so each case starts
    // from the document's order. The sort then works on that new list in place.
    auto keptTackles = FilterTackleListEntries(tackles, tackleChoices);
    SortTackleListEntries(keptTackles, tackleChoices.SortDisplayOrder, ascending);
    EXPECT_EQ(RowIds<UICommonTackleListItemViewModel>(keptTackles, &UICommonTackleListItemViewModel::TackleDetailDataList,
                                                      [](const auto& card) { return *card.TackleId.Value; }),
              c["tackleRows"].get<Rows>())
        << "tackles";

    UISortFilterTackleBoxListDialogViewModel boxChoices;
    boxChoices.SortDisplayOrder = c["box"]["order"].get<std::string>();
    boxChoices.FilterDisplayRarityList = KeysOf(c["box"]["rarity"]);
    auto keptBoxes = FilterTackleBoxListEntries(boxes, boxChoices);
    SortTackleBoxListEntries(keptBoxes, boxChoices.SortDisplayOrder, ascending);
    EXPECT_EQ(RowIds<UICommonTackleBoxListItemViewModel>(keptBoxes, &UICommonTackleBoxListItemViewModel::TackleBoxDetailDataList,
                                                         [](const auto& card) { return *card.TackleBoxId.Value; }),
              c["boxRows"].get<Rows>())
        << "tackle boxes";

    UISortFilterZavoListDialogViewModel zavoChoices;
    zavoChoices.SortDisplayOrder = c["zavo"]["order"].get<std::string>();
    zavoChoices.FilterDisplayTypeList = KeysOf(c["zavo"]["type"]);
    // The same steps as for tackles: filter first, then sort, then pair. Pairing has to come last
    // because the rows depend on which cards are left and in what order.
    auto keptZavo = FilterZavoListEntries(zavo, zavoChoices);
    SortZavoListEntries(keptZavo, zavoChoices.SortDisplayOrder, ascending);
    // Reads back the id that ZavoCards stored in the picture address.
    EXPECT_EQ(RowIds<UICommonZavoListItemViewModel>(keptZavo, &UICommonZavoListItemViewModel::ZavoDetailDataList,
                                                    [](const auto& card) { return card.UrlImageViewModel->ImageUrl; }),
              c["zavoRows"].get<Rows>())
        << "zavo";

    UISortFilterOtherListDialogViewModel otherChoices;
    otherChoices.SortDisplayOrder = c["other"]["order"].get<std::string>();
    otherChoices.FilterDisplayTypeList = KeysOf(c["other"]["type"]);
    otherChoices.FilterDisplaySkillEffectList = KeysOf(c["other"]["skillEffect"]);
    otherChoices.FilterDisplaySkillRangeList = KeysOf(c["other"]["skillRange"]);
    auto keptOthers = FilterOtherListEntries(others, otherChoices);
    SortOtherListEntries(keptOthers, otherChoices.SortDisplayOrder, ascending);
    EXPECT_EQ(RowIds<UICommonOtherListItemViewModel>(keptOthers, &UICommonOtherListItemViewModel::OtherDetailDataList,
                                                     [](const auto& card) { return *card.OtherItemId.Value; }),
              c["otherRows"].get<Rows>())
        << "other items";
    if (HasFailure()) break;  // one failing case tells the story
  }
}

// The small sizes cover the edges of pairing: no row, one half-filled row, one full row, and a
// full row followed by a half-filled one. With 500 cards there are many equal keys, which tests
// that the sorts are stable.
INSTANTIATE_TEST_SUITE_P(Inventories, TackleListOracle, ::testing::Values(0, 1, 2, 3, 500));

}  // namespace
}  // namespace nerolu::test
