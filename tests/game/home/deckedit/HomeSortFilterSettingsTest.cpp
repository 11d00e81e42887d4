// The home pickers' sort-filter settings in a scratch save folder: the defaults of a first
// launch, the read-modify-write of a confirmed dialog (the files read back with the openssl
// command line), and the home files kept apart from the list screens' files of the same
// record types.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/app/save/SortFilterSaveFiles.h"
#include "framework/core/util/Kiv.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/ui/card/item/UIItemDetailInfo.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "tests/game/protocol/save/SaveTestSupport.h"

namespace nerolu::test {
namespace {

// Drives the home view model's load, save and button handlers against real files and checks both
// the dialog models and what lands on disk. The fixture hands its three dialog models to the view
// model, so a test changes a picker's settings through the same objects that the view model loads
// into and saves from. Await runs a task on the test engine until it is done, which keeps every
// load, change and save in strict order. A test that pushes into a filter list loads first.
class HomeSortFilterSettingsTest : public SaveDataFixture {
 public:  // the case table's lambdas reach the fixture through a reference
  HomeSortFilterSettingsTest() {
    vm->SortFilterTackleListDialogViewModel = tackles;
    vm->SortFilterLandListDialogViewModel = lands;
    vm->SortFilterItemListDialogViewModel = items;
  }
  void Await(plat::Task<> task) { engine.RunUntilComplete(task); }
  template <class T>
  T Await(plat::Task<T> task) {
    return engine.RunUntilComplete(task);
  }

  std::shared_ptr<UIHomeMainViewModel> vm = std::make_shared<UIHomeMainViewModel>();
  std::shared_ptr<UISortFilterTackleListDialogViewModel> tackles = std::make_shared<UISortFilterTackleListDialogViewModel>();
  std::shared_ptr<UISortFilterLandListDialogViewModel> lands = std::make_shared<UISortFilterLandListDialogViewModel>();
  std::shared_ptr<UISortFilterItemCraftListDialogViewModel> items =
      std::make_shared<UISortFilterItemCraftListDialogViewModel>();
};

TEST_F(HomeSortFilterSettingsTest, AFirstLaunchGivesEachPickerItsDefaultsAndWritesNoFile) {
  // Values that differ from the defaults are put in first, so the checks below prove that loading
  // overwrites the models even when there is no file.
  tackles->SortDisplayOrder = "left over";
  lands->FilterDisplayAvailability = 3;
  Await(vm->LoadSortFilterTackleListDataAsync({}));
  Await(vm->LoadSortFilterLandListDataAsync({}));
  Await(vm->LoadSortFilterItemListDataAsync({}));

  EXPECT_EQ(tackles->SortDisplayOrder, "Collect");
  EXPECT_FLOAT_EQ(tackles->FilterDisplayMintTimesTop, 7.0f);
  EXPECT_FLOAT_EQ(tackles->FilterDisplayMintTimesBottom, 0.0f);
  // A filter list that selects nothing may be null or empty; both pass.
  for (const auto* list : {&tackles->FilterDisplayLureList, &tackles->FilterDisplayReelList,
                           &tackles->FilterDisplayRarityList, &tackles->FilterDisplayAvailableList,
                           &tackles->FilterDisplaySkillEffectList, &tackles->FilterDisplaySkillRangeList,
                           &items->FilterDisplaySkillEffectList, &items->FilterDisplaySkillRangeList,
                           &lands->FilterDisplayMajorZavoList})
    EXPECT_TRUE(!*list || (*list)->empty());
  EXPECT_FALSE(tackles->IsSaveFilter);
  EXPECT_EQ(lands->SortDisplayOrder, "ItemID");
  EXPECT_FLOAT_EQ(lands->FilterDisplayAvailability, 100.0f);
  for (const auto* name : {"HomeUISortFilterTackleListSaveFileData", "HomeUISortFilterLandListSaveFileData",
                           "HomeUISortFilterItemCraftListSaveFileData"})
    EXPECT_FALSE(Exists(name)) << name << ": reading writes nothing";
}

TEST_F(HomeSortFilterSettingsTest, AConfirmedDialogWritesOnlyItsPickersHomeFile) {
  // Each row changes one picker, saves that picker and checks its file. The rows run in order in
  // one save folder, so files from earlier rows are still there in later ones.
  struct Case {
    const char* file;
    std::function<void(HomeSortFilterSettingsTest&)> change;
    std::function<plat::Task<>(UIHomeMainViewModel&)> save;
    std::function<void(const nlohmann::json&)> check;
  };
  const std::vector<Case> cases = {
      {"HomeUISortFilterTackleListSaveFileData",
       [](HomeSortFilterSettingsTest& t) {
         t.tackles->SortDisplayOrder = "Level";
         // Dereferences the list, so it must exist by then; the loads at the top of each round run
         // before this change.
         t.tackles->FilterDisplayLureList->push_back("Shrimp");
         t.tackles->FilterDisplayMintTimesTop = 3;
       },
       [](UIHomeMainViewModel& vm) { return vm.SaveSortFilterTackleListDataAsync({}); },
       [](const nlohmann::json& file) {
         // The quotes are part of the search, so only a complete JSON string matches and not a
         // longer word that contains it.
         EXPECT_NE(file.dump().find("\"Level\""), std::string::npos) << file.dump();
         EXPECT_NE(file.dump().find("\"Shrimp\""), std::string::npos) << file.dump();
       }},
      {"HomeUISortFilterLandListSaveFileData",
       [](HomeSortFilterSettingsTest& t) {
         t.lands->SortDisplayOrder = "Availability";
         t.lands->FilterDisplayMajorZavoList->push_back("Whale");
       },
       [](UIHomeMainViewModel& vm) { return vm.SaveSortFilterLandListDataAsync({}); },
       [](const nlohmann::json& file) {
         EXPECT_NE(file.dump().find("\"Availability\""), std::string::npos) << file.dump();
         EXPECT_NE(file.dump().find("\"Whale\""), std::string::npos) << file.dump();
       }},
      {"HomeUISortFilterItemCraftListSaveFileData",
       [](HomeSortFilterSettingsTest& t) { t.items->FilterDisplaySkillEffectList->push_back("Bonus"); },
       [](UIHomeMainViewModel& vm) { return vm.SaveSortFilterItemListDataAsync({}); },
       [](const nlohmann::json& file) { EXPECT_NE(file.dump().find("\"Bonus\""), std::string::npos) << file.dump(); }},
  };
  const std::vector<std::string> all = {"HomeUISortFilterTackleListSaveFileData", "HomeUISortFilterLandListSaveFileData",
                                        "HomeUISortFilterItemCraftListSaveFileData"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // Loading all three pickers puts the models back to what is on disk, or to the defaults,
    // before the row makes its change.
    Await(vm->LoadSortFilterTackleListDataAsync({}));
    Await(vm->LoadSortFilterLandListDataAsync({}));
    Await(vm->LoadSortFilterItemListDataAsync({}));
    std::vector<bool> before;
    // Whether the other files exist depends on the rows already run: in the land round the tackle
    // file is there and the item file is not. The check below therefore compares with this
    // snapshot and not with false.
    for (const auto& f : all) before.push_back(Exists(f));
    c.change(*this);
    Await(c.save(*vm));
    // Stops the test here if the file is missing, since the next step has to decrypt it.
    ASSERT_TRUE(Exists(c.file));
    // Reads the file without the game's own loader, so a mistake shared by writing and reading
    // cannot hide itself.
    c.check(DecryptWithOpenssl(c.file));
    for (std::size_t i = 0; i < all.size(); ++i)
      if (all[i] != c.file) {
        EXPECT_EQ(Exists(all[i]), before[i]) << all[i] << " is not written";
      }
  }
  // The saved settings come back on the next fetch, over an unconfirmed change.
  tackles->SortDisplayOrder = "not confirmed";
  // The tackle file was written in the first round only, so Level and 3 also show that the two
  // later rounds left its contents alone.
  Await(vm->LoadSortFilterTackleListDataAsync({}));
  EXPECT_EQ(tackles->SortDisplayOrder, "Level");
  EXPECT_FLOAT_EQ(tackles->FilterDisplayMintTimesTop, 3.0f);
}

TEST_F(HomeSortFilterSettingsTest, TheHomeFilesAndTheListScreensFilesOfTheSameRecordsStayApart) {
  // Rarity differs from the default Collect, so the list page would show it if both pages used one
  // file.
  tackles->SortDisplayOrder = "Rarity";
  Await(vm->SaveSortFilterTackleListDataAsync({}));
  auto listPage = Await(SortFilterSaveFiles::LoadTackleListSortFilterTackleListDataAsync({}));
  ASSERT_NE(listPage, nullptr);
  EXPECT_EQ(listPage->SortDisplayOrder, "Collect") << "the tackle list page keeps its own settings";

  // Now the other direction: the list page's file gets an order of its own, and the home page must
  // still load Rarity.
  listPage->SortDisplayOrder = "Durability";
  auto write = std::make_shared<UISortFilterTackleListDataWriteApi>();
  write->FileName = SavaDataConst::TackleListSortFilterTackleListSaveFileName;
  Run(write);
  Await(vm->LoadSortFilterTackleListDataAsync({}));
  EXPECT_EQ(tackles->SortDisplayOrder, "Rarity") << "the home page keeps its own settings";
}

TEST_F(HomeSortFilterSettingsTest, TheItemFileKeepsTheSortOrderTheHomePageNeverSets) {
  // The dialog model of the home page does not carry this order, so the test puts it straight into
  // the stored record.
  auto record = Await(SortFilterSaveFiles::LoadHomeSortFilterItemListDataAsync({}));
  record->SortDisplayOrder = "Stars";
  // The request is given only a file name. The test relies on the record edited above being the
  // one that is stored.
  auto write = std::make_shared<UISortFilterItemCraftListDataWriteApi>();
  write->FileName = SavaDataConst::HomeSortFilterItemListSaveFileName;
  Run(write);

  // Brings the filter lists in from the file before one of them is extended.
  Await(vm->LoadSortFilterItemListDataAsync({}));
  items->FilterDisplaySkillRangeList->push_back("Self");
  // The save has to start from the stored record and replace just the page's own fields. Building
  // a fresh record would lose Stars, while Self must arrive beside it.
  Await(vm->SaveSortFilterItemListDataAsync({}));
  const auto file = DecryptWithOpenssl(SavaDataConst::HomeSortFilterItemListSaveFileName).dump();
  EXPECT_NE(file.find("\"Stars\""), std::string::npos) << file;
  EXPECT_NE(file.find("\"Self\""), std::string::npos) << file;
}

TEST_F(HomeSortFilterSettingsTest, TheSortFilterButtonSavesAndFiltersOnlyTheShownPickerAndOnlyOnDecision) {
  struct Case {
    const char* name;
    CommonListType kind;
    // What the dialog returns: the hash of the pressed button's name, or 0 when it was cancelled.
    // Only the hash of Decision may lead to a save and a filter run.
    std::int64_t answer;
    const char* file;  // the file written, or null
  };
  // Three rows confirm, one for each picker. The others each break one condition: no button, a
  // button other than Decision, and a list kind that has no sort-filter dialog here.
  const Case cases[] = {
      {"tackle, decision", CommonListType::Tackle, kiv::Kiv::H("Decision"), "HomeUISortFilterTackleListSaveFileData"},
      {"land, decision", CommonListType::Land, kiv::Kiv::H("Decision"), "HomeUISortFilterLandListSaveFileData"},
      {"item, decision", CommonListType::Item, kiv::Kiv::H("Decision"), "HomeUISortFilterItemCraftListSaveFileData"},
      {"tackle, cancelled", CommonListType::Tackle, 0, nullptr},
      {"land, another button", CommonListType::Land, kiv::Kiv::H("Close"), nullptr},
      {"another list kind", CommonListType::Shop, kiv::Kiv::H("Decision"), nullptr},
  };
  const char* const files[] = {"HomeUISortFilterTackleListSaveFileData", "HomeUISortFilterLandListSaveFileData",
                               "HomeUISortFilterItemCraftListSaveFileData"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the files of the previous round, so a file found afterwards was written by this one.
    // Removing a file that is not there is no error.
    for (const char* f : files) std::filesystem::remove(kiv::SaveFileSaveLoader::MakePath(f));
    // One card in each cache, none on screen: a filter run shows it.
    vm->AllTackleDataList = {std::make_shared<UITackleDetailInfoViewModel>()};
    vm->AllTackleDataList[0]->IsAvailable = true;
    vm->AllLandDataList = {std::make_shared<UILandDetailInfoViewModel>()};
    vm->AllItemDataList = {std::make_shared<UIItemDetailInfoViewModel>()};
    // The shown lists start empty while each cache holds one card, so a size of 1 afterwards means
    // that this picker's filter ran, and 0 that it did not.
    vm->TackleListData.clear();
    vm->LandListData.clear();
    vm->ItemListData.clear();
    vm->ListFrameViewModel = std::make_shared<UICommonListFrameViewModel>();
    // The button handler has no argument for the picker; the kind shown in the list frame decides
    // which one it works on.
    vm->ListFrameViewModel->DisplayType = c.kind;
    std::vector<CommonListType> opened;
    // Stands in for the dialog. It captures this round's locals by reference, so it may run only
    // within the round; the Await below finishes the task before they go, and the next round
    // installs a new function.
    vm->OpenSortFilterDialog = [&](CommonListType kind, plat::CancellationToken) -> plat::Task<std::int64_t> {
      opened.push_back(kind);
      // The dialog's choices, made after the opening loaded the file.
      tackles->SortDisplayOrder = "Mint";
      // The tackle and land models are both changed whichever dialog opened, so unsaved changes
      // are waiting in a picker that is not shown and must not reach its file.
      lands->SortDisplayOrder = "Capacity";
      co_return c.answer;
    };
    Await(vm->OnClickSortFilterBtnImplAsync({}));

    // For the Shop kind the dialog must not even open, although its answer would have been
    // Decision.
    const bool shownKind = c.kind != CommonListType::Shop;
    // A cancelled dialog still counts as opened; only the steps after it are skipped.
    EXPECT_EQ(opened.size(), shownKind ? 1u : 0u);
    // The null test has to come first, as a std::string must not be built from a null pointer. In
    // rows without a file every name is then expected to be absent.
    for (const char* f : files) EXPECT_EQ(Exists(f), c.file && std::string(c.file) == f) << f;
    // The three sizes are checked in every round: a confirmed tackle dialog gives 1, 0, 0 and a
    // cancelled one 0, 0, 0, so filtering a picker that is not shown would be noticed.
    EXPECT_EQ(vm->TackleListData.size(), c.file && c.kind == CommonListType::Tackle ? 1u : 0u);
    EXPECT_EQ(vm->LandListData.size(), c.file && c.kind == CommonListType::Land ? 1u : 0u);
    EXPECT_EQ(vm->ItemListData.size(), c.file && c.kind == CommonListType::Item ? 1u : 0u);
  }
}

}  // namespace
}  // namespace nerolu::test
