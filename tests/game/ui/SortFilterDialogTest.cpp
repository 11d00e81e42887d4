// The sort-filter dialogs through the facade's openings and the landed dialog provider,
// driven by taps on named objects of their layouts: the whole cycle of the tackle list
// (save file -> record -> view model -> dialog -> decision -> save file, read back with
// the openssl command line), then the cases the nine dialogs share (in one table) and
// each dialog's own rule.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/app/save/SaveFileLocks.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/ShopRecords.h"
#include "game/protocol/save/SaveDataApis.h"
#include "game/ui/help/UIHelpPopup.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"
#include "tests/game/ui/SortFilterTestSupport.h"

namespace nerolu {
namespace {

using test::Json;
using test::SfLayout;

// Runs the tackle list's sort-filter dialog through one whole cycle, from a stored save file to
// the file written after the player's decision. The record loaded from the file is shared with the
// view model, which edits its lists in place; the dialog shows that state, taps change it, and the
// decision commits it. The write-back then copies the remaining values into the record and saves
// it under the save name's lock. These lists give the button keys of each filter group in display
// order, which is also the order of the characters in the group checks.
const std::vector<std::string> kLures{"BUG", "SHRIMP", "ZAVO"};
const std::vector<std::string> kReels{"MANUAL", "AUTOMATIC", "HYBRID"};
const std::vector<std::string> kRarities{"COMMON", "UNCOMMON", "RARE", "EPIC", "LEGENDARY"};
const std::vector<std::string> kEffects{"BONUS", "AUTO_REPAIR", "SHIELD", "LURE_BOOST", "REEL_BOOST", "REVIVAL"};
const std::vector<std::string> kRanges{"SELF", "VERTICAL", "HORIZONTAL", "CROSS", "SAME_LURE_TYPE", "ALL"};

SfLayout TackleLayout() {
  return SfLayout{"UISortFilterTackleListDialog",
                  {"Collect", "Rarity", "TackleLV", "HP", "Mint", "SkillLV"},
                  {kLures, kReels, kRarities, {"Available", "Unavailable"}, kEffects, kRanges},
                  true,
                  false,
                  {{"lureHelpPopup", "OnClickLureIBtn"},
                   {"reelHelpPopup", "OnClickReelIBtn"},
                   {"rarityHelpPopup", "OnClickRarityIBtn"},
                   {"availableHelpPopup", "OnClickAvailableIBtn"},
                   {"skillEffectHelpPopup", "OnClickSkillEffectIBtn"},
                   {"skillRangeHelpPopup", "OnClickSkillRangeIBtn"},
                   {"mintTimesHelpPopup", "OnClickMintTimesIBtn"}},
                  "OnOutClickIBtn"};
}

class SortFilterDialogFixture : public test::SortFilterFixture {
 protected:
  void SetUp() override {
    SortFilterFixture::SetUp();
    // Each key gets the same text of two titled sections split by a dashed line, with mixed line
    // endings, so a pop-up built from it must hold two entries.
    PutHelpTexts({"iBtn_TackleFilter_Lure", "iBtn_TackleFilter_Reel", "iBtn_TackleFilter_Rarity",
                  "iBtn_TackleFilter_Available", "iBtn_TackleFilter_SkillEffect", "iBtn_TackleFilter_SkillRange",
                  "iBtn_TackleFilter_MintTimes", "iBtn_OtherFilter_Type", "iBtn_ItemCraft_SkillEffect",
                  "iBtn_ItemCraft_SkillRange", "iBtn_TokenCraft_ZavoType", "iBtn_LandFilter_Availability",
                  "iBtn_LandFilter_MajorZavo"},
                 "<Title>\nFirst\n---\n<Second>\r\nBody");
  }

  template <class T>
  std::shared_ptr<T> Load(plat::Task<std::shared_ptr<T>> task) {
    // The task is a named parameter, so it stays alive while the engine runs frames until it
    // completes.
    return engine.RunUntilComplete(task);
  }
  template <class T>
  void Save(const std::string& saveName) {
    // The write is given a file name but no record, so a test changes the loaded record first and
    // then calls this.
    auto write = std::make_shared<GameSaveWriteApi<T>>();
    write->FileName = saveName;
    auto run = kiv::KivDataApi::ExecuteAsync(write, {});
    engine.RunUntilComplete(run);
  }
  /// The page's write-back: the change and the write under the save name's lock.
  template <class T>
  static plat::Task<> WriteBackUnderLock(std::string saveName, std::function<void()> change) {
    // Name and change are taken by value because a coroutine's parameters live in its frame;
    // references could dangle once it suspends here. The lock stays in scope through the change
    // and the write, so no other holder of the same name comes between them.
    auto lock = co_await SaveFileLocks::LockAsync(saveName, {});
    change();
    auto write = std::make_shared<GameSaveWriteApi<T>>();
    write->FileName = saveName;
    plat::Task<> run = kiv::KivDataApi::ExecuteAsync(write, {});
    co_await run;
  }
  std::int64_t Finish(plat::Task<std::int64_t>& task) {
    engine.RunUntil([&] { return task.IsCompleted(); });
    // The result is read only from a completed task; otherwise the failure is recorded and -1 is
    // returned, so the test goes on without touching an unfinished one.
    EXPECT_TRUE(task.IsCompleted());
    return task.IsCompleted() ? task.Result() : -1;
  }
};

TEST_F(SortFilterDialogFixture, TheTackleListCycleRunsFromTheSaveFileThroughTapsBackToTheSaveFile) {
  StartProvider({{"SortFilterTackleList", TackleLayout()}});
  const std::string saveName = SavaDataConst::TackleListSortFilterTackleListSaveFileName;
  {
    // A stored selection from an earlier run.
    auto stored = Load(UIUtil::LoadTackleListSortFilterTackleListDataAsync({}));
    stored->SortDisplayOrder = "Rarity";
    stored->FilterDisplayRarityList = {"EPIC", "LEGENDARY"};
    stored->FilterDisplaySkillEffectList = {"shield"};  // matches no button: dropped at the decision
    stored->FilterDisplayMintTimesBottom = 2;
    stored->FilterDisplayMintTimesTop = 5;
    stored->IsSaveFilter = true;
    Save<UISortFilterTackleListData>(saveName);
    // Drops the record kept in memory, so the next load has to read the file and proves that the
    // save worked.
    models.Clear<UISortFilterTackleListData>();
  }
  const auto record = Load(UIUtil::LoadTackleListSortFilterTackleListDataAsync({}));
  ASSERT_EQ(record->SortDisplayOrder, "Rarity");
  const auto vm = Model<UISortFilterTackleListDialogViewModel>();
  // Clears the flag first, so that the flag checked below can only come from LoadSaveData.
  vm->ClearChanged();
  vm->LoadSaveData(record);
  EXPECT_TRUE(vm->WasChangedFlag());
  EXPECT_EQ(vm->FilterDisplayRarityList.get(), &record->FilterDisplayRarityList) << "the record's own list, no copy";

  auto open = OpenShown(&UIUtil::OpenSortFilterTackleListDialogAsync, "SortFilterTackleList");
  const auto dialog = Dialog("SortFilterTackleList");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ShownSort(dialog), "Rarity");
  // One character per button: "+" is selected and "-" is not, here EPIC and LEGENDARY at the end.
  // A group with nothing selected shows dots instead.
  EXPECT_EQ(GroupLook(dialog, 2), "---++");
  EXPECT_EQ(GroupLook(dialog, 0), "...");
  EXPECT_EQ(GroupLook(dialog, 4), "......") << "the lower-case key selects nothing";
  const auto slider = dialog->gameObject().transform().Find("Slider")->gameObject().GetComponent<UIFilterSlider>();
  EXPECT_FLOAT_EQ(slider->BottomValue(), 2);
  EXPECT_FLOAT_EQ(slider->TopValue(), 5);
  EXPECT_TRUE(Shown(dialog, "CheckMark"));
  EXPECT_FALSE(Shown(dialog, "lureHelpPopup")) << "every pop-up starts hidden";
  EXPECT_EQ(vm->LureHelpPopupViewModel->PopupContentDataList.size(), 2u) << "the pop-ups were built from their texts";

  // The player sorts by HP, picks BUG, drops EPIC and clears the save-filter box.
  Tap(dialog, "FilterTab");
  EXPECT_TRUE(Shown(dialog, "FilterArea"));
  EXPECT_FALSE(Shown(dialog, "SortArea"));
  Tap(dialog, "Sort/HP");
  // Sort options behave like radio buttons, so a second tap must not clear the choice, whereas a
  // filter button toggles.
  Tap(dialog, "Sort/HP");  // the selected option stays selected
  EXPECT_EQ(ShownSort(dialog), "HP");
  Tap(dialog, "Groups/G0/BUG");
  // EPIC was selected by the stored record, so this tap removes it and leaves LEGENDARY alone.
  Tap(dialog, "Groups/G2/EPIC");
  EXPECT_EQ(GroupLook(dialog, 0), "+--");
  EXPECT_EQ(GroupLook(dialog, 2), "----+");
  Tap(dialog, "CheckBox");
  EXPECT_FALSE(Shown(dialog, "CheckMark"));
  EXPECT_TRUE(vm->IsSaveFilter) << "the tackle dialog stores the box only on decision";
  Tap(dialog, "Decision");
  // A second press of the same showing counts for nothing.
  std::static_pointer_cast<UISortFilterDialogBase>(dialog)->OnClickDecision();
  // The dialog's result is the hash of the pressed button's name, which lets the caller tell a
  // decision from other ways of closing.
  EXPECT_EQ(Finish(open), kiv::Kiv::H("Decision"));
  EXPECT_FALSE(Shown(dialog, "TouchGuard"));

  // The record the page read was edited in place.
  EXPECT_EQ(vm->SortDisplayOrder, "HP");
  // The test still holds the record from before the dialog opened, and no write-back has run yet;
  // the changes are there because the lists are shared.
  EXPECT_EQ(record->FilterDisplayLureList, (std::vector<std::string>{"BUG"}));
  EXPECT_EQ(record->FilterDisplayRarityList, (std::vector<std::string>{"LEGENDARY"}));
  EXPECT_TRUE(record->FilterDisplaySkillEffectList.empty());
  // The page's write-back under the save name's lock.
  auto writeBack = WriteBackUnderLock<UISortFilterTackleListData>(saveName, [&] { vm->WriteSaveData(*record); });
  engine.RunUntilComplete(writeBack);
  // Decrypting with a separate tool checks the file's format independently of the game's own
  // reader, which could share a mistake with the writer.
  const Json file = DecryptWithOpenssl(saveName);
  EXPECT_EQ(file.at("SortDisplayOrder"), "HP");
  EXPECT_EQ(file.at("FilterDisplayLureList"), Json::array({"BUG"}));
  EXPECT_EQ(file.at("FilterDisplayRarityList"), Json::array({"LEGENDARY"}));
  EXPECT_EQ(file.at("FilterDisplaySkillEffectList"), Json::array());
  // The slider was never touched, so its stored range of 2 to 5 must survive the cycle unchanged.
  EXPECT_FLOAT_EQ(file.at("FilterDisplayMintTimesBottom").get<float>(), 2);
  EXPECT_FLOAT_EQ(file.at("FilterDisplayMintTimesTop").get<float>(), 5);
  EXPECT_EQ(file.at("IsSaveFilter"), false);
}

}  // namespace
}  // namespace nerolu
