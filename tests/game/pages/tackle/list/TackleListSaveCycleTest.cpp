// The tackle list's saved choices on a temporary save folder: loads read the defaults
// without a file and never write; a save writes the whole record (read back by the openssl
// command line and compared as JSON); a new page and new dialog view models read the saved
// choices back (a restart); a damaged file gives the defaults and the next save replaces
// it; a save that starts while a load is running loses none of its choices.

#include <gtest/gtest.h>

#include <fstream>

#include "framework/data/save/SaveFileSaveLoader.h"
#include "game/protocol/save/SavaDataConst.h"
#include "tests/game/pages/tackle/list/TackleListTestSupport.h"

namespace nerolu::test {
namespace {

using Keys = std::vector<std::string>;

// Each call makes its own vector, so two choices set from equal keys still hold separate lists.
FilterKeyList KeyList(Keys keys) { return std::make_shared<Keys>(std::move(keys)); }
// A null list reads as an empty one. A filter that was not set and a filter set to no keys
// therefore compare equal in the checks below.
Keys KeysIn(const FilterKeyList& list) { return list ? *list : Keys{}; }

// ChooseTackles and ExpectChosenTackles hold the same values twice, once as settings and once as
// expectations. A field added to one must be added to the other, and to the expected JSON of the
// whole-record test.
class TackleListSaveCycle : public TackleListPeerFixture {
 public:
  const std::string& TackleSave() const { return SavaDataConst::TackleListSortFilterTackleListSaveFileName; }
  // Changes the shared view model in memory only; nothing reaches the disk until a save runs. Each
  // value differs from the one ExpectDefaultTackles wants, for example the mint range 2 to 5
  // against 0 to 7, so a field that is dropped on the way shows up as its default.
  void ChooseTackles() {
    tackleChoices->SortDisplayOrder = "HP";
    tackleChoices->FilterDisplayLureList = KeyList({"bug"});
    // Two keys in different letter case: the lists are compared as vectors, so the order and the
    // case of the keys must both survive the save.
    tackleChoices->FilterDisplayReelList = KeyList({"HYBRID", "manual"});
    tackleChoices->FilterDisplayRarityList = KeyList({"Epic"});
    tackleChoices->FilterDisplayAvailableList = KeyList({"Available"});
    tackleChoices->FilterDisplaySkillEffectList = KeyList({"SHIELD"});
    tackleChoices->FilterDisplaySkillRangeList = KeyList({"cross"});
    tackleChoices->FilterDisplayMintTimesBottom = 2;
    tackleChoices->FilterDisplayMintTimesTop = 5;
    tackleChoices->IsSaveFilter = true;
  }
  void ExpectChosenTackles(const UISortFilterTackleListDialogViewModel& c) {
    EXPECT_EQ(c.SortDisplayOrder, "HP");
    EXPECT_EQ(KeysIn(c.FilterDisplayLureList), Keys{"bug"});
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(KeysIn(c.FilterDisplayReelList), (Keys{"HYBRID", "manual"}));
    EXPECT_EQ(KeysIn(c.FilterDisplayRarityList), Keys{"Epic"});
    EXPECT_EQ(KeysIn(c.FilterDisplayAvailableList), Keys{"Available"});
    EXPECT_EQ(KeysIn(c.FilterDisplaySkillEffectList), Keys{"SHIELD"});
    EXPECT_EQ(KeysIn(c.FilterDisplaySkillRangeList), Keys{"cross"});
    // 2 and 5 have exact float values, so plain equality is enough after the trip through JSON.
    EXPECT_EQ(c.FilterDisplayMintTimesBottom, 2.0f);
    EXPECT_EQ(c.FilterDisplayMintTimesTop, 5.0f);
    EXPECT_TRUE(c.IsSaveFilter);
  }
  void ExpectDefaultTackles(const UISortFilterTackleListDialogViewModel& c) {
    EXPECT_EQ(c.SortDisplayOrder, "Collect");
    // KeysIn lets both a null and an empty list pass here, so this does not fix which of the two a
    // load leaves behind.
    for (const auto* list : {&c.FilterDisplayLureList, &c.FilterDisplayReelList, &c.FilterDisplayRarityList,
                             &c.FilterDisplayAvailableList, &c.FilterDisplaySkillEffectList, &c.FilterDisplaySkillRangeList})
      EXPECT_EQ(KeysIn(*list), Keys{});
    EXPECT_EQ(c.FilterDisplayMintTimesBottom, 0.0f);
    EXPECT_EQ(c.FilterDisplayMintTimesTop, 7.0f);
    EXPECT_FALSE(c.IsSaveFilter);
  }
  /// A restart: new shared dialog view models and a new page over the same save folder.
  void Restart() {
    // The choices are replaced before MakeViewModel runs, because it registers whatever these
    // members point to at that moment. In the other order the new page would work on the old
    // choices, and a read-back would pass without any file being read.
    tackleChoices = std::make_shared<UISortFilterTackleListDialogViewModel>();
    boxChoices = std::make_shared<UISortFilterTackleBoxListDialogViewModel>();
    zavoChoices = std::make_shared<UISortFilterZavoListDialogViewModel>();
    otherChoices = std::make_shared<UISortFilterOtherListDialogViewModel>();
    MakeViewModel();
  }
};

// All four loads finish before the first check, so a load that wrote another list's file would be
// caught too.
TEST_F(TackleListSaveCycle, LoadsGiveTheDefaultsAndWriteNothing) {
  Run(viewModel->OnGetTacklesApiAsync(false, {}));
  Run(viewModel->OnGetTackleBoxesApiAsync(false, {}));
  Run(viewModel->OnGetZavoApiAsync(false, {}));
  Run(viewModel->OnGetItemsApiAsync(false, {}));
  ExpectDefaultTackles(*tackleChoices);
  EXPECT_EQ(boxChoices->SortDisplayOrder, "Collect");
  // The zavo list starts from a sort key of its own; the other three start from "Collect".
  EXPECT_EQ(zavoChoices->SortDisplayOrder, "ZavoType");
  EXPECT_EQ(otherChoices->SortDisplayOrder, "Collect");
  for (const auto* name : {&SavaDataConst::TackleListSortFilterTackleListSaveFileName,
                           &SavaDataConst::TackleListSortFilterTackleBoxListSaveFileName,
                           &SavaDataConst::TackleListSortFilterZavoListSaveFileName,
                           &SavaDataConst::TackleListSortFilterOtherListSaveFileName})
    EXPECT_FALSE(SaveFileExists(*name)) << *name;
}

TEST_F(TackleListSaveCycle, ASaveWritesTheWholeRecordAndARestartReadsItBack) {
  // No file exists yet, so this load ends in the defaults. It runs before ChooseTackles, so it
  // cannot replace the chosen values afterwards.
  Run(viewModel->LoadSortFilterTackleListDataAsync({}));
  ChooseTackles();
  Run(viewModel->SaveSortFilterTackleListDataAsync({}));

  // The record is decrypted outside the save loader, so a mistake made alike in its writing and
  // its reading cannot hide here.
  const nlohmann::json saved = SavedRecord(TackleSave());
  // Inner braces such as {"bug"} become JSON arrays, while the outer pairs of a name and a value
  // become an object. JSON numbers compare by value, so a top stored as 5 would equal 5.0.
  const nlohmann::json expected = {{"SortDisplayOrder", "HP"},
                                   {"FilterDisplayLureList", {"bug"}},
                                   {"FilterDisplayReelList", {"HYBRID", "manual"}},
                                   {"FilterDisplayRarityList", {"Epic"}},
                                   {"FilterDisplayAvailableList", {"Available"}},
                                   {"FilterDisplaySkillEffectList", {"SHIELD"}},
                                   {"FilterDisplaySkillRangeList", {"cross"}},
                                   {"FilterDisplayMintTimesTop", 5.0},
                                   {"FilterDisplayMintTimesBottom", 2.0},
                                   {"IsSaveFilter", true}};
  // value() gives null for a field that is not in the record, so a missing field fails under its
  // own name instead of throwing. Fields that the record has beyond the expected ones are not
  // looked at.
  for (const auto& [field, value] : expected.items()) EXPECT_EQ(saved.value(field, nlohmann::json()), value) << field;

  // Only the sort key changes: every field is written back, the filter lists included.
  tackleChoices->SortDisplayOrder = "Mint";
  Run(viewModel->SaveSortFilterTackleListDataAsync({}));
  // On a record that is not const, operator[] adds a missing key as null, so a lost field fails
  // the comparison.
  nlohmann::json resaved = SavedRecord(TackleSave());
  EXPECT_EQ(resaved["SortDisplayOrder"], "Mint");
  EXPECT_EQ(resaved["FilterDisplayReelList"], expected["FilterDisplayReelList"]);

  Restart();
  // The list load itself has to bring the saved choices in; the test does not call the separate
  // load of the choices after the restart.
  Run(viewModel->OnGetTacklesApiAsync(false, {}));
  EXPECT_EQ(tackleChoices->SortDisplayOrder, "Mint");
  // Putting "HP" back in memory lets ExpectChosenTackles check all the other fields in one call.
  tackleChoices->SortDisplayOrder = "HP";  // the only field changed since
  ExpectChosenTackles(*tackleChoices);
}

TEST_F(TackleListSaveCycle, EachListKeepsItsOwnFile) {
  boxChoices->SortDisplayOrder = "Rarity";
  boxChoices->FilterDisplayRarityList = KeyList({"RARE"});
  zavoChoices->SortDisplayOrder = "ZavoSize";
  // The zavo and other-item records both have a FilterDisplayTypeList. The different values, "Zavo
  // 301" and "item", tell the two files apart.
  zavoChoices->FilterDisplayTypeList = KeyList({"Zavo 301"});
  otherChoices->SortDisplayOrder = "Rarity";
  otherChoices->FilterDisplayTypeList = KeyList({"item"});
  otherChoices->FilterDisplaySkillEffectList = KeyList({"BONUS"});
  otherChoices->FilterDisplaySkillRangeList = KeyList({"SELF"});
  Run(viewModel->SaveSortFilterTackleBoxListDataAsync({}));
  Run(viewModel->SaveSortFilterZavoListDataAsync({}));
  Run(viewModel->SaveSortFilterOtherListDataAsync({}));
  // No tackle save ran in this test, so a tackle file here would mean that another list's save had
  // written it.
  EXPECT_FALSE(SaveFileExists(TackleSave()));

  const auto box = SavedRecord(SavaDataConst::TackleListSortFilterTackleBoxListSaveFileName);
  EXPECT_EQ(box["SortDisplayOrder"], "Rarity");
  EXPECT_EQ(box["FilterDisplayRarityList"], nlohmann::json({"RARE"}));
  const auto zavo = SavedRecord(SavaDataConst::TackleListSortFilterZavoListSaveFileName);
  EXPECT_EQ(zavo["SortDisplayOrder"], "ZavoSize");
  EXPECT_EQ(zavo["FilterDisplayTypeList"], nlohmann::json({"Zavo 301"}));
  const auto other = SavedRecord(SavaDataConst::TackleListSortFilterOtherListSaveFileName);
  EXPECT_EQ(other["FilterDisplayTypeList"], nlohmann::json({"item"}));
  EXPECT_EQ(other["FilterDisplaySkillRangeList"], nlohmann::json({"SELF"}));

  // The new choices start without the values set above, so what the checks below find has come
  // from the files.
  Restart();
  Run(viewModel->LoadSortFilterTackleBoxListDataAsync({}));
  Run(viewModel->LoadSortFilterZavoListDataAsync({}));
  Run(viewModel->LoadSortFilterOtherListDataAsync({}));
  EXPECT_EQ(boxChoices->SortDisplayOrder, "Rarity");
  EXPECT_EQ(KeysIn(zavoChoices->FilterDisplayTypeList), Keys{"Zavo 301"});
  EXPECT_EQ(KeysIn(otherChoices->FilterDisplaySkillEffectList), Keys{"BONUS"});
}

TEST_F(TackleListSaveCycle, ADamagedFileGivesTheDefaultsAndTheNextSaveReplacesIt) {
  ChooseTackles();
  Run(viewModel->SaveSortFilterTackleListDataAsync({}));
  {
    // Truncating drops the good record written just before. The block closes the stream, so the
    // damage is on disk before the page loads.
    std::ofstream damaged(kiv::SaveFileSaveLoader::MakePath(TackleSave()), std::ios::binary | std::ios::trunc);
    damaged << "\x10\x00\x00\x00not an iv at all and no cipher text either";
  }
  // Without new choices the old values would still be in memory, and the check could not tell them
  // from a record that was read.
  Restart();
  Run(viewModel->OnGetTacklesApiAsync(false, {}));
  ExpectDefaultTackles(*tackleChoices);

  // The load has put the defaults in place, so the choices are made again before the save.
  ChooseTackles();
  Run(viewModel->SaveSortFilterTackleListDataAsync({}));
  EXPECT_EQ(SavedRecord(TackleSave())["SortDisplayOrder"], "HP");
}

TEST_F(TackleListSaveCycle, ADecisionWhileALoadRunsLosesNothing) {
  for (int i = 0; i < 3; ++i) server.AddTackle(player.userId);
  Run(viewModel->LoadSortFilterTackleListDataAsync({}));
  // A list load starts (pull-to-refresh) and the player decides before it has read the file.
  plat::Task<> load = viewModel->OnGetTacklesApiAsync(true, {});
  // The test does not step the engine between starting the load and starting the save, so both are
  // open together and the load may finish after the choices were made.
  ChooseTackles();
  plat::Task<> save = viewModel->SaveSortFilterTackleListDataAsync({});
  // One wait drives both tasks, in whichever order they finish. It is an assertion because the
  // results are taken right after it.
  ASSERT_TRUE(engine.RunUntil([&] { return load.IsCompleted() && save.IsCompleted(); }));
  load.Result();
  save.Result();
  // The choices are checked in three places: in memory once both tasks are done, in the file, and
  // in new view models that read the file.
  ExpectChosenTackles(*tackleChoices);
  EXPECT_EQ(SavedRecord(TackleSave())["FilterDisplayLureList"], nlohmann::json({"bug"}));
  Restart();
  Run(viewModel->LoadSortFilterTackleListDataAsync({}));
  ExpectChosenTackles(*tackleChoices);
}

}  // namespace
}  // namespace nerolu::test
