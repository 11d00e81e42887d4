// The tackle repair page's view model against the local game server: the materials it
// offers over a table of holdings and choices against a Python reference, its own save file
// beside the tackle list's, the preview and the commit with and without a rarity rise (the
// server's log holding one preview and one commit per repair), overlapping previews and
// filter passes, a failing deck read, and the offline twin.

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/pages/tackle/repair/UITackleRepairTestMainViewModel.h"
#include "game/protocol/save/SavaDataConst.h"
#include "game/ui/card/status/UITackleStatus.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/help/UIHelpPopup.h"
#include "tests/game/pages/repair/RepairTestSupport.h"

namespace nerolu::test {
namespace {

// One hour in milliseconds, 3,600,000, the unit of the server's clock and time stamps.
constexpr std::int64_t kHour = 3600 * 1000;

/// One tackle of the player besides the target.
struct Holding {
  // The defaults describe a tackle that is free to be used: unlisted, with hearts left, not
  // upgrading, off the deck and with a skill. A case therefore states only what sets a holding
  // apart.
  std::string rarity = "RARE";
  bool listed = false;
  double hearts = 2;
  bool upgrading = false;
  int deckPosition = 0;  // 0: not on the deck
  int mintingCount = 0;
  int hoursOld = 1;      // created this many hours before the peer's now
  int level = 1;
  int skillLevel = 1;
  std::string skillEffect = "BONUS";
  std::string lureType = "BUG";
};

// The defaults filter by nothing except the minting count, which has to lie between 0 and 7. An
// empty list means the player chose nothing in that group.
struct Choices {
  std::string sort = "Collect";
  std::vector<std::string> lure, rarity, available, effect;
  float top = 7, bottom = 0;
};

// One row of the table. `name` becomes part of the test's name, so it has to be unique and made of
// letters, digits or underscores. `expected` lists indices in display order, not in the order of
// `holdings`.
struct MaterialCase {
  const char* name;
  std::string targetRarity;
  bool targetOnDeck;
  std::vector<Holding> holdings;
  Choices choices;
  bool ascending;
  /// The shown materials, by their index in `holdings`, as the rules give them.
  std::vector<int> expected;
};

class RepairMaterialsTest : public RepairPeerFixture, public ::testing::WithParamInterface<MaterialCase> {};

// Turns an empty list into null, the form in which the dialog's view model holds "no choice".
FilterKeyList Keys(const std::vector<std::string>& keys) {
  return keys.empty() ? nullptr : std::make_shared<std::vector<std::string>>(keys);
}

// Compares three answers: the order written in the case, the Python reference and the view model.
// Both the case and the reference have to be right for a row to pass, so a rule changed in one
// place shows up in the others.
TEST_P(RepairMaterialsTest, OffersTheMaterialsTheRulesAllowInTheirOrder) {
  const MaterialCase& c = GetParam();
  const std::int64_t now = peerClock->NowMs();
  const std::uint64_t target = server.AddTackle(player.userId, c.targetRarity);
  // The target is made 100 hours old, older than any holding in the table, so its age does not tie
  // with that of a material.
  EditTackle(target, [&](auto& t) { t.createdAtMs = now - 100 * kHour; });
  if (c.targetOnDeck) PutOnDeck(16, target);
  std::vector<std::uint64_t> ids;
  for (std::size_t i = 0; i < c.holdings.size(); ++i) {
    const Holding& h = c.holdings[i];
    const std::uint64_t id = server.AddTackle(player.userId, h.rarity);
    // `ids` runs parallel to `holdings`, which lets the indices in `expected` be turned into
    // server ids below.
    ids.push_back(id);
    EditTackle(id, [&](auto& t) {
      if (h.listed) {
        t.listPrice = "10";
        t.listedAtMs = now;
      }
      t.durabilityHearts = h.hearts;
      if (h.upgrading) t.levelUpEndsAtMs = now + kHour;
      t.mintingCount = h.mintingCount;
      t.createdAtMs = now - h.hoursOld * kHour;
      t.level = h.level;
      t.skillLevel = h.skillLevel;
      t.skillEffect = h.skillEffect;
      t.lureType = h.lureType;
    });
    if (h.deckPosition) PutOnDeck(h.deckPosition, id);
  }
  // The choices come from the repair's own file.
  tackleChoices->SortDisplayOrder = c.choices.sort;
  tackleChoices->FilterDisplayLureList = Keys(c.choices.lure);
  tackleChoices->FilterDisplayRarityList = Keys(c.choices.rarity);
  tackleChoices->FilterDisplayAvailableList = Keys(c.choices.available);
  tackleChoices->FilterDisplaySkillEffectList = Keys(c.choices.effect);
  tackleChoices->FilterDisplayMintTimesTop = c.choices.top;
  tackleChoices->FilterDisplayMintTimesBottom = c.choices.bottom;
  // Saves the choices, after which the dialog's view model is reset to its defaults. `LoadRepair`
  // then has to bring them back from the file; without the reset, the values left in memory would
  // hide a load that read nothing.
  Run(repair->SaveSortFilterTackleListDataAsync({}));
  *tackleChoices = UISortFilterTackleListDialogViewModel();
  // The direction is set on the frame and not through the saved choices, so it is given directly,
  // before the load that sorts by it.
  repairFrame->IsAscending = c.ascending;

  LoadRepair(target);

  // Collects the occupied cells only. When the case puts the target on the deck, its id is in this
  // list as well.
  nlohmann::json deckIds = nlohmann::json::array();
  server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    for (const auto& [position, cell] : s.players.at(player.userId).deck)
      if (cell.tackleId) deckIds.push_back(std::to_string(*cell.tackleId));
  });
  // Asked after the load on purpose: `OracleChoices` then reads the choices as the page restored
  // them from its file.
  const auto reference = Oracle({{"target", std::to_string(target)},
                                 {"cards", OracleCards()},
                                 {"deck", deckIds},
                                 {"choices", OracleChoices()},
                                 {"ascending", c.ascending}})["ids"]
                             .get<std::vector<std::string>>();
  std::vector<std::string> expected;
  for (const int index : c.expected) expected.push_back(std::to_string(ids.at(static_cast<std::size_t>(index))));
  // Checked before the view model, so that a wrong table row or a wrong reference is reported as
  // such and not taken for an error in the page.
  EXPECT_EQ(reference, expected) << "the reference disagrees with the case's own expectation";
  EXPECT_EQ(IdTexts(repair->TackleIdList), reference);
  // Two cards a row, the last alone when odd.
  std::vector<std::vector<std::string>> rows;
  // Five ids a to e give i = 0, 2 and 4, and so the rows {a, b}, {c, d} and {e}.
  for (std::size_t i = 0; i < reference.size(); i += 2)
    rows.push_back(i + 1 < reference.size() ? std::vector<std::string>{reference[i], reference[i + 1]}
                                            : std::vector<std::string>{reference[i]});
  EXPECT_EQ(RepairRows(), rows);
  EXPECT_EQ(repairFrame->DisplayDataList.size(), rows.size());
  EXPECT_EQ(repairFrame->DisplayType, CommonListType::TackleRepair);
  // The target's own card, its rarity shown as stars only, and never among the materials.
  ASSERT_TRUE(repair->TargetTackleDetailInfoViewModel->RaritySymbolViewModel);
  EXPECT_EQ(repair->TargetTackleDetailInfoViewModel->RaritySymbolViewModel->RarityType, c.targetRarity);
  EXPECT_EQ(repair->TargetTackleDetailInfoViewModel->RaritySymbolViewModel->DisplayType, EUIRaritySymbolDisplayType::StarOnly);
}

Holding Of(std::string rarity, int hoursOld) {
  Holding h;
  h.rarity = std::move(rarity);
  h.hoursOld = hoursOld;
  return h;
}
// This helper and the ones after it take a holding by value, set one field and return it through
// the comma operator. They can be nested in the table, as in `OnDeck(Of("RARE", 6), 3)`.
Holding Listed(Holding h) { return h.listed = true, h; }
Holding Broken(Holding h) { return h.hearts = 0, h; }
Holding Upgrading(Holding h) { return h.upgrading = true, h; }
Holding OnDeck(Holding h, int position) { return h.deckPosition = position, h; }
// The default upper bound of 7 is inclusive: a tackle minted 7 times is shown and one minted 8
// times is hidden.
Holding Minted(Holding h, int count) { return h.mintingCount = count, h; }
Holding Level(Holding h, int level) { return h.level = level, h; }
// Sets only the level to 0 and leaves the effect text at "BONUS", so a filter that looked at the
// text alone would still show the tackle.
Holding NoSkill(Holding h) { return h.skillLevel = 0, h; }
Holding Lure(Holding h, std::string lure) { return h.lureType = std::move(lure), h; }

// Changes the sort key alone. A key the list does not know, "Weight" in the table, leaves the
// owned order: holdings aged 3, 1 and 2 hours stay 0, 1, 2.
Choices Sorted(std::string sort) {
  Choices c;
  c.sort = std::move(sort);
  return c;
}

// By default the newest comes first. In the case of a COMMON target on the deck, the usable
// holdings are 3, 0, 5, 4 and 6, aged 1, 3, 4, 5 and 6 hours. For equal rarities the owned order
// holds in both directions: upwards gives 3, 1, 4, 0, 2 and downwards 0, 2, 1, 4, 3, which is not
// the first list reversed.
const MaterialCase kMaterialCases[] = {
    {"CommonTargetRefusesOtherRarities", "COMMON", false, {Of("RARE", 1), Of("EPIC", 2)}, {}, false, {}},
    {"EpicTargetTakesEveryUsableNonCommon",
     "EPIC",
     false,
     {Of("COMMON", 1), Of("UNCOMMON", 2), Listed(Of("RARE", 3)), Broken(Of("RARE", 4)), Upgrading(Of("RARE", 5)),
      OnDeck(Of("RARE", 6), 3), Of("LEGENDARY", 7), Of("RARE", 8)},
     {},
     false,
     {1, 6, 7}},
    {"CommonTargetTakesCommonsOffTheDeck",
     "COMMON",
     true,
     {Of("COMMON", 3), OnDeck(Of("COMMON", 2), 1), Of("UNCOMMON", 1), Of("COMMON", 1), Of("COMMON", 5), Of("COMMON", 4),
      Of("COMMON", 6)},
     {},
     false,
     {3, 0, 5, 4, 6}},
    {"DefaultMintRangeHidesAnEightTimesMinted", "RARE", false, {Minted(Of("EPIC", 1), 8), Minted(Of("EPIC", 2), 7)}, {}, false, {1}},
    {"LowerCaseRarityChoiceStillMatches",
     "EPIC",
     false,
     {Of("UNCOMMON", 1), Of("RARE", 2)},
     [] {
       // The server's rarities are in upper case, so this matches only if case is ignored. The
       // RARE holding is filtered out, which shows that the choice took effect.
       Choices c;
       c.rarity = {"uncommon"};
       return c;
     }(),
     false,
     {0}},
    {"LowerCaseLureChoiceMatchesUpperCaseParts",
     "EPIC",
     false,
     {Lure(Of("RARE", 1), "SHRIMP"), Of("RARE", 2)},
     [] {
       // The second holding keeps the default lure "BUG" and drops out; the first matches although
       // its part is written "SHRIMP".
       Choices c;
       c.lure = {"shrimp"};
       return c;
     }(),
     false,
     {0}},
    {"SkillChoiceHidesTacklesWithoutSkill",
     "EPIC",
     false,
     {NoSkill(Of("RARE", 1)), Of("RARE", 2)},
     [] {
       // Both holdings carry the effect "BONUS", but the first has skill level 0. An effect choice
       // therefore asks for a skill as well as a matching text.
       Choices c;
       c.effect = {"BONUS"};
       return c;
     }(),
     false,
     {1}},
    {"OnlyTheUnavailableChoiceHidesEveryMaterial",
     "EPIC",
     false,
     {Of("RARE", 1), Of("RARE", 2)},
     [] {
       // Materials that are listed, broken, upgrading or on the deck are already refused by the
       // rules, so what is left is available and this choice matches none of it.
       Choices c;
       c.available = {"Unavailable"};
       return c;
     }(),
     false,
     {}},
    {"BothAvailabilityChoicesFilterNothing",
     "EPIC",
     false,
     {Of("RARE", 1), Of("RARE", 2)},
     [] {
       // Choosing both sides of the pair is the same as choosing neither: both holdings stay,
       // newest first.
       Choices c;
       c.available = {"Available", "Unavailable"};
       return c;
     }(),
     false,
     {0, 1}},
    {"RarityUpwardsKeepsOwnedOrderForEqualRarities",
     "LEGENDARY",
     false,
     {Of("EPIC", 1), Of("RARE", 2), Of("EPIC", 3), Of("UNCOMMON", 4), Of("RARE", 5)},
     Sorted("Rarity"),
     true,
     {3, 1, 4, 0, 2}},
    {"RarityDownwardsKeepsOwnedOrderForEqualRarities",
     "LEGENDARY",
     false,
     {Of("EPIC", 1), Of("RARE", 2), Of("EPIC", 3), Of("UNCOMMON", 4), Of("RARE", 5)},
     Sorted("Rarity"),
     false,
     {0, 2, 1, 4, 3}},
    {"LevelDownwards",
     "RARE",
     false,
     {Level(Of("EPIC", 1), 2), Level(Of("EPIC", 2), 9), Level(Of("EPIC", 3), 5)},
     Sorted("TackleLV"),
     false,
     {1, 2, 0}},
    {"AnUnknownOrderKeepsTheOwnedOrder",
     "RARE",
     false,
     {Of("EPIC", 3), Of("EPIC", 1), Of("EPIC", 2)},
     Sorted("Weight"),
     false,
     {0, 1, 2}},
};

INSTANTIATE_TEST_SUITE_P(Table, RepairMaterialsTest, ::testing::ValuesIn(kMaterialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the view model without the page, so a test decides itself when a material is chosen and
// when a started task is awaited.
class RepairVmTest : public RepairPeerFixture {
 protected:
  /// A RARE target with `hearts` and RARE materials, loaded.
  std::vector<std::uint64_t> TargetAndMaterials(int materials, double hearts = 1) {
    std::vector<std::uint64_t> ids{server.AddTackle(player.userId, "RARE")};
    EditTackle(ids[0], [&](auto& t) { t.durabilityHearts = hearts; });
    // The materials are EPIC, which a RARE target accepts. They are free to use when the list
    // loads, so `ShownCard` finds each of them until a test changes something.
    for (int i = 0; i < materials; ++i) ids.push_back(server.AddTackle(player.userId, "EPIC"));
    LoadRepair(ids[0], {"7", "8"});
    return ids;
  }
  // Does in two steps what a tap does: choosing the material and asking the server about the pair.
  // Both are needed, because readiness depends on the previewed material being the chosen one. The
  // material has to be in the shown list.
  void ChooseAndPreview(std::uint64_t target, std::uint64_t material) {
    repair->SetMaterial(ShownCard(material));
    Run(repair->OnPrepareRepairingTackleApiAsync(TackleId(target), TackleId(material), {}));
  }
};

TEST_F(RepairVmTest, LoadSetsTheFrameAndTheHelpAndKeepsTheArrowList) {
  const auto ids = TargetAndMaterials(5);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowCenterButtonAndBackButton);
  EXPECT_FALSE(footer->IsAutoClearCallback);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
  ASSERT_TRUE(repairDialog->InformationViewModel);
  EXPECT_TRUE(repairDialog->InformationViewModel->PopupStringContent.has_value());
  // The arrow list from the detail page is kept apart from `TackleIdList`, which holds the
  // materials on offer.
  EXPECT_EQ(IdTexts(repair->TackleDetailTackleIdList), (std::vector<std::string>{"7", "8"}));
  EXPECT_EQ(repairFrame->CreateTypeList, std::vector<CommonListType>{CommonListType::TackleRepair});
  // Five materials: rows of two, two and one.
  const auto rows = RepairRows();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(rows[2].size(), 1u);
  EXPECT_FALSE(repair->IsRepairSuccess);
  (void)ids;
}

TEST_F(RepairVmTest, ATargetThatIsNotOwnedSetsNoRarityRule) {
  const std::uint64_t common = server.AddTackle(player.userId, "COMMON");
  const std::uint64_t epic = server.AddTackle(player.userId, "EPIC");
  // No tackle has this id, so no rarity is known to filter by. Both the COMMON and the EPIC tackle
  // are offered, which neither a COMMON nor an EPIC target would allow.
  LoadRepair(987654);
  EXPECT_EQ(IdTexts(repair->TackleIdList).size(), 2u);
  EXPECT_FALSE(repair->TargetTackleDetailInfoViewModel->RaritySymbolViewModel);
  EXPECT_EQ(repair->TargetTackleDetailInfoViewModel->TackleId.Value, std::optional<std::string>("987654"));
  (void)common;
  (void)epic;
}

TEST_F(RepairVmTest, TheRepairChoicesLiveInAFileApartFromTheTackleLists) {
  const auto repairFile = SavaDataConst::TackleRepairSortFilterTackleListSaveFileName;
  const auto listFile = SavaDataConst::TackleListSortFilterTackleListSaveFileName;
  // Stops the test if the names are equal, since the checks below mean something only with two
  // separate files.
  ASSERT_NE(repairFile, listFile);
  tackleChoices->SortDisplayOrder = "HP";
  tackleChoices->FilterDisplayMintTimesTop = 3;
  Run(repair->SaveSortFilterTackleListDataAsync({}));
  EXPECT_TRUE(SaveFileExists(repairFile));
  EXPECT_FALSE(SaveFileExists(listFile));
  EXPECT_EQ(SavedRecord(repairFile)["SortDisplayOrder"], "HP");

  // The list's load reads its own defaults, untouched by the repair's choice.
  Run(viewModel->LoadSortFilterTackleListDataAsync({}));
  // Both view models share one set of choices in memory. The list has no file yet, so its load
  // puts the defaults over the "HP" and 3 left there by the repair page.
  EXPECT_EQ(tackleChoices->SortDisplayOrder, "Collect");
  EXPECT_EQ(tackleChoices->FilterDisplayMintTimesTop, 7.0f);
  // A list choice saved now leaves the repair's file as it was.
  tackleChoices->SortDisplayOrder = "Mint";
  Run(viewModel->SaveSortFilterTackleListDataAsync({}));
  Run(repair->LoadSortFilterTackleListDataAsync({}));
  // Memory held the list's "Mint" just before this load, so "HP" can only have come from the
  // repair's own file.
  EXPECT_EQ(tackleChoices->SortDisplayOrder, "HP");
  EXPECT_EQ(tackleChoices->FilterDisplayMintTimesTop, 3.0f);
  EXPECT_EQ(SavedRecord(listFile)["SortDisplayOrder"], "Mint");
  EXPECT_EQ(SavedRecord(repairFile)["SortDisplayOrder"], "HP");
}

TEST_F(RepairVmTest, ARefusedPreviewGivesOneLinePerReasonAndNoRepair) {
  const auto ids = TargetAndMaterials(1);
  const std::uint64_t material = ids[1];
  // Listed and set in the deck after the list was shown.
  EditTackle(material, [&](auto& t) {
    t.listPrice = "5";
    t.listedAtMs = peerClock->NowMs();
  });
  PutOnDeck(2, material);
  const std::size_t before = server.Log().size();
  ChooseAndPreview(ids[0], material);
  EXPECT_FALSE(repair->IsEnableRepair);
  EXPECT_FALSE(repair->IsRepairReady());
  // One line per reason, joined by a line break, with the market before the deck.
  EXPECT_EQ(repair->AlertDialogMessage,
            "The consumed tackle is listed on the market.\nThe consumed tackle is on the deck.");
  EXPECT_EQ(Count("prepareRepairingTackle"), 1u);
  EXPECT_EQ(Count("repairTackle"), 0u);
  EXPECT_GT(server.Log().size(), before);
}

TEST_F(RepairVmTest, APreviewHoldsOnlyForItsOwnMaterial) {
  const auto ids = TargetAndMaterials(2);
  ChooseAndPreview(ids[0], ids[1]);
  EXPECT_TRUE(repair->IsEnableRepair);
  EXPECT_EQ(repair->RepairedTackleHp, 3.0f);
  EXPECT_FALSE(repair->NewBroken);
  EXPECT_TRUE(repair->IsRepairReady());
  // Another material (a long press chooses one without a preview): no repair until its own.
  repair->SetMaterial(ShownCard(ids[2]));
  EXPECT_FALSE(repair->IsRepairReady());
  Run(repair->OnPrepareRepairingTackleApiAsync(TackleId(ids[0]), TackleId(ids[2]), {}));
  EXPECT_TRUE(repair->IsRepairReady());
}

TEST_F(RepairVmTest, APreviewThatAnswersAfterAnotherMaterialWasChosenAllowsNoRepair) {
  const auto ids = TargetAndMaterials(2);
  repair->SetMaterial(ShownCard(ids[1]));
  plat::Task<> preview = repair->OnPrepareRepairingTackleApiAsync(TackleId(ids[0]), TackleId(ids[1]), {});
  // A long press chooses the other card while the first card's preview is still out.
  repair->SetMaterial(ShownCard(ids[2]));
  Run(std::move(preview));
  // `IsEnableRepair` repeats the server's answer, which was a yes for the first card.
  // `IsRepairReady` also asks whether that answer belongs to the chosen card, and so stays false.
  // The page has to go by the latter.
  EXPECT_TRUE(repair->IsEnableRepair);
  EXPECT_FALSE(repair->IsRepairReady());
}

TEST_F(RepairVmTest, OfTwoOverlappingPreviewsTheLatestDecides) {
  const auto ids = TargetAndMaterials(2);
  PutOnDeck(4, ids[1]);  // the first material is refused, the second is not
  repair->SetMaterial(ShownCard(ids[2]));
  plat::Task<> first = repair->OnPrepareRepairingTackleApiAsync(TackleId(ids[0]), TackleId(ids[1]), {});
  plat::Task<> second = repair->OnPrepareRepairingTackleApiAsync(TackleId(ids[0]), TackleId(ids[2]), {});
  // Awaited in reverse order. The earlier request is the refused one, so if its answer were taken
  // over, `IsEnableRepair` would turn false. Both requests still reach the server, hence the count
  // of 2.
  Run(std::move(second));
  Run(std::move(first));
  EXPECT_EQ(repair->PreviewedTackleId.Value, std::optional<std::string>(std::to_string(ids[2])));
  EXPECT_TRUE(repair->IsEnableRepair);
  EXPECT_TRUE(repair->IsRepairReady());
  EXPECT_EQ(Count("prepareRepairingTackle"), 2u);
}

TEST_F(RepairVmTest, ARepairWithoutARarityRiseFillsTheCutSceneAndCounts) {
  const auto ids = TargetAndMaterials(1, 1.5);
  // Taken after the load, so the requests made while loading are left out of the search through
  // the log below.
  const std::size_t from = server.Log().size();
  ChooseAndPreview(ids[0], ids[1]);
  Run(repair->OnRepairTackleApiAsync(TackleId(ids[0]), TackleId(ids[1]), {}));
  EXPECT_TRUE(repair->IsRepairSuccess);
  EXPECT_FALSE(repair->IsRarityUp);
  EXPECT_FALSE(repairScene->IsRarityUp);
  EXPECT_EQ(repairScene->TackleHp, 3.0f);
  // The hearts from before the repair are kept for the scene to start from: 1.5, rising to 3.
  EXPECT_EQ(repairScene->PreRepairTackleHp, 1.5f);
  EXPECT_FALSE(repairScene->IsBroken);
  ASSERT_TRUE(repairScene->UrlImageViewModel);
  EXPECT_EQ(repairScene->UrlImageViewModel, repair->RepairedTackleDetailInfoViewModel->DefaultUrlImageViewModel);
  EXPECT_EQ(repair->RepairedTackleDetailInfoViewModel->TackleId.Value, std::optional<std::string>(std::to_string(ids[0])));
  ASSERT_EQ(recorder->events.size(), 1u);
  EXPECT_EQ(recorder->events[0].name, "TackleRepair");
  // `any_cast` throws unless the stored value is exactly a `bool`, so this checks the type of the
  // parameter as well as its value.
  EXPECT_EQ(std::any_cast<bool>(recorder->events[0].parameters.at("cp_rarity_up")), false);
  // The server saw one preview and one commit; the material is gone, the hearts are back.
  std::vector<std::string> fields;
  const auto log = server.Log();
  for (std::size_t i = from; i < log.size(); ++i)
    for (const auto& f : log[i].rootFields)
      if (f == "prepareRepairingTackle" || f == "repairTackle") fields.push_back(f);
  EXPECT_EQ(fields, (std::vector<std::string>{"prepareRepairingTackle", "repairTackle"}));
  const auto owned = server.TackleIds(player.userId);
  EXPECT_EQ(std::count(owned.begin(), owned.end(), ids[1]), 0);
  EXPECT_EQ(PeerTackle(ids[0]).durabilityHearts, 3.0);
  EXPECT_EQ(PeerTackle(ids[0]).rarity, "RARE");
}

TEST_F(RepairVmTest, ARepairWithARarityRiseSaysSoEverywhere) {
  // Scripted before the commit; the checks below follow the rise from RARE to EPIC through the
  // view model, the cut scene, the server and the analytics event.
  server.ScriptRepairRarityUps({true});
  const auto ids = TargetAndMaterials(1);
  ChooseAndPreview(ids[0], ids[1]);
  Run(repair->OnRepairTackleApiAsync(TackleId(ids[0]), TackleId(ids[1]), {}));
  EXPECT_TRUE(repair->IsRarityUp);
  EXPECT_TRUE(repairScene->IsRarityUp);
  ASSERT_TRUE(repair->RepairedTackleDetailInfoViewModel->RaritySymbolViewModel);
  EXPECT_EQ(repair->RepairedTackleDetailInfoViewModel->RaritySymbolViewModel->RarityType, "EPIC");
  EXPECT_EQ(PeerTackle(ids[0]).rarity, "EPIC");
  ASSERT_EQ(recorder->events.size(), 1u);
  EXPECT_EQ(std::any_cast<bool>(recorder->events[0].parameters.at("cp_rarity_up")), true);
  EXPECT_EQ(Count("repairTackle"), 1u);
}

TEST_F(RepairVmTest, OnlyTheLatestOfOverlappingFilterPassesPublishesRows) {
  const auto ids = TargetAndMaterials(3);
  int published = 0;
  repair->OnFilteredEndListAction = [&] { ++published; };
  // Without a cached deck each pass has to wait for the server, so the first is still under way
  // when the second starts.
  deck->ClearCache();  // both passes read the deck from the server
  tackleChoices->SortDisplayOrder = "Collect";
  repairFrame->IsAscending = false;
  plat::Task<> first = repair->FilterTackleListData({});
  repairFrame->IsAscending = true;
  plat::Task<> second = repair->FilterTackleListData({});
  Run(std::move(first));
  Run(std::move(second));
  // The overtaken pass ends without an error but does not announce a list, so the page would
  // rebuild its rows once.
  EXPECT_EQ(published, 1);
  // The later pass's direction: the materials upwards by acquisition (all made at once, so
  // in the owned order).
  EXPECT_EQ(IdTexts(repair->TackleIdList),
            (std::vector<std::string>{std::to_string(ids[1]), std::to_string(ids[2]), std::to_string(ids[3])}));
}

TEST_F(RepairVmTest, AFailingDeckReadFailsTheFilterPassAndKeepsTheRows) {
  const auto ids = TargetAndMaterials(2);
  const auto rowsBefore = RepairRows();
  int published = 0;
  repair->OnFilteredEndListAction = [&] { ++published; };
  // The cache is cleared first because a cached deck would need no request, and the scripted
  // failure would not be met.
  deck->ClearCache();
  server.FailNextWithError("deck", "APP_INTERNAL", "the deck is not available");
  EXPECT_ANY_THROW(Run(repair->FilterTackleListData({})));
  EXPECT_EQ(published, 0);
  // A pass that fails leaves the earlier rows in place instead of an empty or half-built list.
  EXPECT_EQ(RepairRows(), rowsBefore);
  (void)ids;
}

TEST_F(RepairVmTest, TheOfflineTwinAnswersWithoutTheServer) {
  const std::uint64_t target = server.AddTackle(player.userId, "RARE");
  kiv::Kiv::SetOnline(false);
  // Made again after the flag changed, because the kind of view model is settled when it is
  // created.
  MakeRepairViewModel();
  ASSERT_TRUE(std::dynamic_pointer_cast<UITackleRepairTestMainViewModel>(repair));
  const std::size_t before = server.Log().size();
  // Set to a mode other than the one the online load chooses, so the check after the load shows
  // that the offline twin leaves the footer alone.
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  LoadRepair(target);
  EXPECT_EQ(repair->TargetTackleDetailInfoViewModel->TackleId.Value, std::optional<std::string>(std::to_string(target)));
  EXPECT_TRUE(repair->TackleListViewModel.empty());
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
  repair->TargetTackleDetailInfoViewModel->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
  // The hearts are filled in by hand, 1.9 for the target and 0.7 for the material. The expected
  // result is 1, neither the sum 2.6 nor its whole part 2, so the two fractions do not add up to
  // another heart.
  repair->TargetTackleDetailInfoViewModel->TackleStatusViewModel->Hp = 1.9f;
  auto material = std::make_shared<UITackleDetailInfoViewModel>();
  material->TackleId = TackleId(std::uint64_t{42});
  material->TackleStatusViewModel = std::make_shared<UITackleStatusViewModel>();
  material->TackleStatusViewModel->Hp = 0.7f;
  repair->SetMaterial(material);
  Run(repair->OnPrepareRepairingTackleApiAsync(TackleId(target), TackleId(std::uint64_t{42}), {}));
  EXPECT_TRUE(repair->IsEnableRepair);
  EXPECT_EQ(repair->RepairedTackleHp, 1.0f);
  EXPECT_TRUE(repair->IsRepairReady());
  Run(repair->OnRepairTackleApiAsync(TackleId(target), TackleId(std::uint64_t{42}), {}));
  EXPECT_EQ(repairScene->TackleHp, 1.0f);
  // Neither the load, the preview nor the commit added a request to the server's log, and no
  // analytics event was counted either.
  EXPECT_EQ(server.Log().size(), before);
  EXPECT_TRUE(recorder->events.empty());
}

}  // namespace
}  // namespace nerolu::test
