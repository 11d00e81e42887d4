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
#include "tests/game/ui/sortfilter/SortFilterLayouts.h"

namespace nerolu {
namespace {

using test::Json;
using test::SfLayout;

// Opens the dialogs as a page would, taps their buttons by object path, and checks the result on
// the screen, in the view model and in the save file. A test starts the provider, fills the view
// model, opens the dialog, taps, and ends the opening with "Decision" or "Cancel" before reading
// the task's result. `Model` gives the view model that the opened dialog works on, so a value set
// there before an opening is what the dialog restores, and a decision is read back from the same
// object. The dialog object also survives between openings, so later openings in a test depend on
// earlier ones.
class SortFilterDialogFixture : public test::SortFilterFixture {
 protected:
  void SetUp() override {
    SortFilterFixture::SetUp();
    // The text has two titled sections split by a line of dashes, one ending its title with "\n"
    // and the other with "\r\n". Both must be recognised: a test below expects two content entries
    // per pop-up.
    PutHelpTexts(test::SfHelpKeys(), "<Title>\nFirst\n---\n<Second>\r\nBody");
  }

  // The task is taken by value, so it lives in this call while the engine runs it to its end.
  template <class T>
  std::shared_ptr<T> Load(plat::Task<std::shared_ptr<T>> task) {
    return engine.RunUntilComplete(task);
  }
  // Hands the write nothing but a file name, so what gets saved is the `T` record held by the data
  // store. A test must change that record, not a copy, for the change to reach the file.
  template <class T>
  void Save(const std::string& saveName) {
    auto write = std::make_shared<GameSaveWriteApi<T>>();
    write->FileName = saveName;
    auto run = kiv::KivDataApi::ExecuteAsync(write, {});
    engine.RunUntilComplete(run);
  }
  /// The page's write-back: the change and the write under the save name's lock.
  template <class T>
  static plat::Task<> WriteBackUnderLock(std::string saveName, std::function<void()> change) {
    // The lock is a local of the coroutine, so it is held across the change and the awaited write
    // and released when the coroutine ends. The parameters are taken by value because the
    // coroutine can outlive the statement that started it, and references to temporaries would
    // then dangle.
    auto lock = co_await SaveFileLocks::LockAsync(saveName, {});
    change();
    auto write = std::make_shared<GameSaveWriteApi<T>>();
    write->FileName = saveName;
    plat::Task<> run = kiv::KivDataApi::ExecuteAsync(write, {});
    co_await run;
  }

  /// One of the nine dialogs as the shared cases see it.
  struct NineRow {
    // Names the dialog for both opening and finding it, and labels failures in the loops.
    const char* key;
    plat::Task<std::int64_t> (*open)(plat::CancellationToken);
    test::SfLayout layout;
    /// The view model's sort key (null without one), group 0's list and its flag.
    std::function<std::string*()> sortKey;
    // These functions fetch the list or flag afresh at each call. A row therefore keeps no pointer
    // across a load or decision that might replace the list.
    std::function<std::vector<std::string>*()> group0;
    std::function<bool*()> isSaveFilter;
    /// Group 0's buttons (the zavo dialogs make them from the listed zavo).
    std::vector<std::string> buttons;
    // True when tapping the check box changes the view model's flag straight away. When false, the
    // flag changes at the decision, so a cancelled opening leaves it alone.
    bool checkBoxStoresAtOnce = true;
    // False for a dialog that opens with nothing selected even though its view model holds a
    // selection.
    bool showsViewModel = true;
  };

  /// Zavo items of three masters (ids "3", "10", "9"), in that order.
  void ListZavo() {
    const auto zavo = [](const char* id, const char* name) {
      auto item = std::make_shared<Item>();
      item->itemMaster = std::make_shared<ItemMaster>();
      item->itemMaster->id = id;
      item->itemMaster->name = name;
      item->itemMaster->smallImageUrl = std::string("Zavo/") + name + ".png";
      return item;
    };
    // The ids are chosen so that order as text differs from order as numbers: "10" < "3" < "9",
    // which puts Alpha first, then Carp, then Bream. Sorting by number, or keeping the list order,
    // would start with Carp.
    Model<UISortFilterZavoListDialogViewModel>()->ZavoTypeList = {zavo("3", "Carp"), zavo("10", "Alpha"), zavo("9", "Bream")};
    // The same masters feed the token-craft dialog, so both zavo dialogs are expected to show the
    // same three buttons. Clearing first keeps a repeated call from piling up materials.
    auto& materials = Model<UISortFilterTokenCraftListDialogViewModel>()->RecipeMaterialList;
    materials.clear();
    for (const auto& item : Model<UISortFilterZavoListDialogViewModel>()->ZavoTypeList) {
      auto material = std::make_shared<RecipeMaterial>();
      material->itemMaster = item->itemMaster;
      materials.push_back(material);
    }
  }

  std::vector<NineRow> NineRows() {
    using std::string;
    using Keys = std::vector<string>;
    // These lambdas look the model up when called, through the fixture, and the rows copy them.
    // Rows must therefore not be used after the fixture is gone.
    const auto tackle = [this] { return Model<UISortFilterTackleListDialogViewModel>(); };
    const auto market = [this] { return Model<UISortFilterMarketTackleListDialogViewModel>(); };
    const auto box = [this] { return Model<UISortFilterTackleBoxListDialogViewModel>(); };
    const auto other = [this] { return Model<UISortFilterOtherListDialogViewModel>(); };
    const auto zavo = [this] { return Model<UISortFilterZavoListDialogViewModel>(); };
    const auto land = [this] { return Model<UISortFilterLandListDialogViewModel>(); };
    const auto item = [this] { return Model<UISortFilterItemCraftListDialogViewModel>(); };
    const auto token = [this] { return Model<UISortFilterTokenCraftListDialogViewModel>(); };
    const auto avatar = [this] { return Model<UISortFilterAvatarCraftListDialogViewModel>(); };
    const Keys zavoButtons{"Alpha", "Carp", "Bream"};  // ordered by the master id's text: "10", "3", "9"
    // The two trailing booleans are `checkBoxStoresAtOnce` and `showsViewModel`, both true when
    // left out. Tackle sets the first to false and market the second. The three craft dialogs
    // return null for the sort key, so callers check the layout's sort keys before dereferencing.
    // Tackle must stay first, because another test takes `front()` and checks its key.
    return {
        {"SortFilterTackleList", &UIUtil::OpenSortFilterTackleListDialogAsync, test::SfTackleLayout(),
         [=] { return &tackle()->SortDisplayOrder; }, [=] { return tackle()->FilterDisplayLureList.get(); },
         [=] { return &tackle()->IsSaveFilter; }, {"BUG", "SHRIMP", "ZAVO"}, false},
        {"SortFilterMarketTackleList", &UIUtil::OpenSortFilterMarketTackleListDialogAsync, test::SfTackleLayout(true),
         [=] { return &market()->SortDisplayOrder; }, [=] { return market()->FilterDisplayLureList.get(); },
         [=] { return &market()->IsSaveFilter; }, {"BUG", "SHRIMP", "ZAVO"}, true, false},
        {"SortFilterTackleBoxList", &UIUtil::OpenSortFilterTackleBoxListDialogAsync, test::SfTackleBoxLayout(),
         [=] { return &box()->SortDisplayOrder; }, [=] { return box()->FilterDisplayRarityList.get(); },
         [=] { return &box()->IsSaveFilter; }, test::SfRarities()},
        {"SortFilterOtherList", &UIUtil::OpenSortFilterOtherListDialogAsync, test::SfOtherLayout(),
         [=] { return &other()->SortDisplayOrder; }, [=] { return other()->FilterDisplayTypeList.get(); },
         [=] { return &other()->IsSaveFilter; }, {"XT1", "SKILL_ITEM", "ZAVO", "WHALE"}},
        {"SortFilterZavoList", &UIUtil::OpenSortFilterZavoListDialogAsync, test::SfZavoLayout(),
         [=] { return &zavo()->SortDisplayOrder; }, [=] { return zavo()->FilterDisplayTypeList.get(); },
         [=] { return &zavo()->IsSaveFilter; }, zavoButtons},
        {"SortFilterLandList", &UIUtil::OpenSortFilterLandListDialogAsync, test::SfLandLayout(),
         [=] { return &land()->SortDisplayOrder; }, [=] { return land()->FilterDisplayMajorZavoList.get(); },
         [=] { return &land()->IsSaveFilter; }, {"Whale", "Legendary", "Epic", "Rare", "Uncommon"}},
        {"SortFilterItemCraftList", &UIUtil::OpenSortFilterItemCraftListDialogAsync, test::SfItemCraftLayout(),
         [] { return static_cast<string*>(nullptr); }, [=] { return item()->FilterDisplaySkillEffectList.get(); },
         [=] { return &item()->IsSaveFilter; }, test::SfEffects()},
        {"SortFilterTokenCraftList", &UIUtil::OpenSortFilterTokenCraftListDialogAsync, test::SfTokenCraftLayout(),
         [] { return static_cast<string*>(nullptr); }, [=] { return token()->FilterDisplayZavoTypeList.get(); },
         [=] { return &token()->IsSaveFilter; }, zavoButtons},
        {"SortFilterAvatarCraftList", &UIUtil::OpenSortFilterAvatarCraftListDialogAsync, test::SfAvatarCraftLayout(),
         [] { return static_cast<string*>(nullptr); }, [=] { return avatar()->FilterDisplayGenderList.get(); },
         [=] { return &avatar()->IsSaveFilter; }, {"Male", "Female"}},
    };
  }
  /// The path of group 0's button `key`.
  static std::string Group0Button(const NineRow& row, const std::string& key) {
    // Buttons made from the zavo template are placed under the group's holder, while layout
    // buttons sit directly under the group.
    return row.layout.zavoTemplate ? "Groups/G0/Holder/" + key : "Groups/G0/" + key;
  }

  // The cast is unchecked and the lookup is dereferenced, so the path must name an existing object
  // that has a rectangle transform.
  static plat::RectTransform& RectAt(const std::shared_ptr<kiv::UIDialogBase>& dialog, const std::string& path) {
    return static_cast<plat::RectTransform&>(SfFind(dialog->gameObject(), path)->transform());
  }
  /// The filter page's background and scroll-area heights.
  static std::pair<float, float> Page(const std::shared_ptr<kiv::UIDialogBase>& dialog) {
    // In each page these tests measure, the scroll area is 60 higher than the background, for
    // example 1920 and 1980, so comparing the pair also catches one being resized without the
    // other.
    return {RectAt(dialog, "ScrollBg").sizeDelta.y, RectAt(dialog, "Scroll").sizeDelta.y};
  }
  static std::shared_ptr<UIFilterSlider> SliderOf(const std::shared_ptr<kiv::UIDialogBase>& dialog) {
    return SfFind(dialog->gameObject(), "Slider")->GetComponent<UIFilterSlider>();
  }
  // Requires a sort-filter dialog that has this pop-up field. Step some frames after opening the
  // pop-up before reading it, since the height is settled by a later layout pass.
  static float PopupHeight(const std::shared_ptr<kiv::UIDialogBase>& dialog, const std::string& field) {
    return std::static_pointer_cast<UISortFilterDialogBase>(dialog)->HelpPopup(field)->BgHeight();
  }
  static std::shared_ptr<Item> ZavoItem(const std::string& id, const std::string& name) {
    auto item = std::make_shared<Item>();
    item->itemMaster = std::make_shared<ItemMaster>();
    item->itemMaster->id = id;
    item->itemMaster->name = name;
    // The address is derived from the name, so a test can tell from the picture which of several
    // items with one id was used.
    item->itemMaster->smallImageUrl = "Zavo/" + name + ".png";
    return item;
  }
  // Runs the engine until the task ends and gives the dialog's result. If the task is still
  // pending, the test fails and -1 comes back, because the result is not asked of an unfinished
  // task. The caller keeps the task.
  std::int64_t Finish(plat::Task<std::int64_t>& task) {
    engine.RunUntil([&] { return task.IsCompleted(); });
    EXPECT_TRUE(task.IsCompleted());
    return task.IsCompleted() ? task.Result() : -1;
  }
};

TEST_F(SortFilterDialogFixture, TheTackleListCycleRunsFromTheSaveFileThroughTapsBackToTheSaveFile) {
  StartProvider(test::SfAllLayouts());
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
    // The edits above were made on the store's own record, which is why saving by file name alone
    // writes them.
    Save<UISortFilterTackleListData>(saveName);
    // Drops the record from the store so that the next load has to take the stored values from the
    // file. Otherwise it could pass on the record still in memory.
    models.Clear<UISortFilterTackleListData>();
  }
  const auto record = Load(UIUtil::LoadTackleListSortFilterTackleListDataAsync({}));
  ASSERT_EQ(record->SortDisplayOrder, "Rarity");
  const auto vm = Model<UISortFilterTackleListDialogViewModel>();
  // Cleared first, so that the flag checked after the load can only have been set by it.
  vm->ClearChanged();
  vm->LoadSaveData(record);
  EXPECT_TRUE(vm->WasChangedFlag());
  // Separate lists are what allow the player's edits to be thrown away: with a shared list, a
  // decision would change the record before the page writes back.
  EXPECT_NE(vm->FilterDisplayRarityList.get(), &record->FilterDisplayRarityList) << "a copy, not the record's own list";
  EXPECT_EQ(*vm->FilterDisplayRarityList, (std::vector<std::string>{"EPIC", "LEGENDARY"}));

  auto open = OpenShown(&UIUtil::OpenSortFilterTackleListDialogAsync, "SortFilterTackleList");
  const auto dialog = Dialog("SortFilterTackleList");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(ShownSort(dialog), "Rarity");
  // The rarity group has five buttons, and the two stored keys are the fourth and fifth. Groups
  // without a stored choice show neither image, hence the dots in the next check.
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
  Tap(dialog, "Sort/HP");  // the selected option stays selected
  EXPECT_EQ(ShownSort(dialog), "HP");
  // BUG is the group's first choice, so its other buttons go from "." to "-". EPIC was selected by
  // the restore, so one tap on it drops it and leaves LEGENDARY.
  Tap(dialog, "Groups/G0/BUG");
  Tap(dialog, "Groups/G2/EPIC");
  EXPECT_EQ(GroupLook(dialog, 0), "+--");
  EXPECT_EQ(GroupLook(dialog, 2), "----+");
  Tap(dialog, "CheckBox");
  EXPECT_FALSE(Shown(dialog, "CheckMark"));
  EXPECT_TRUE(vm->IsSaveFilter) << "the tackle dialog stores the box only on decision";
  Tap(dialog, "Decision");
  // A second press of the same showing counts for nothing.
  std::static_pointer_cast<UISortFilterDialogBase>(dialog)->OnClickDecision();
  // The task ends with `H` of the deciding button's name, and the second decision above must not
  // disturb that result.
  EXPECT_EQ(Finish(open), kiv::Kiv::H("Decision"));
  EXPECT_FALSE(Shown(dialog, "TouchGuard"));

  // The view model holds the decision; the record the page read is untouched until the write-back.
  EXPECT_EQ(vm->SortDisplayOrder, "HP");
  EXPECT_EQ(*vm->FilterDisplayLureList, (std::vector<std::string>{"BUG"}));
  EXPECT_EQ(*vm->FilterDisplayRarityList, (std::vector<std::string>{"LEGENDARY"}));
  // The decision gathers keys from the selected buttons, so the stored "shield", which no button
  // matched, disappears here.
  EXPECT_TRUE(vm->FilterDisplaySkillEffectList->empty());
  EXPECT_EQ(record->FilterDisplayRarityList, (std::vector<std::string>{"EPIC", "LEGENDARY"}));
  // The page's write-back under the save name's lock.
  auto writeBack = WriteBackUnderLock<UISortFilterTackleListData>(saveName, [&] { vm->WriteSaveData(*record); });
  // The change runs inside the coroutine, under the lock, so the record is updated and written as
  // one step.
  engine.RunUntilComplete(writeBack);
  // Reading the file with an outside tool checks what is really on disk, independently of the
  // game's own loading code.
  const Json file = DecryptWithOpenssl(saveName);
  EXPECT_EQ(file.at("SortDisplayOrder"), "HP");
  EXPECT_EQ(file.at("FilterDisplayLureList"), Json::array({"BUG"}));
  EXPECT_EQ(file.at("FilterDisplayRarityList"), Json::array({"LEGENDARY"}));
  // A group with no choice is written as an empty list and not left out of the file.
  EXPECT_EQ(file.at("FilterDisplaySkillEffectList"), Json::array());
  // The slider was not touched, so the restored range 2..5 has to pass through the dialog and the
  // decision unchanged.
  EXPECT_FLOAT_EQ(file.at("FilterDisplayMintTimesBottom").get<float>(), 2);
  EXPECT_FLOAT_EQ(file.at("FilterDisplayMintTimesTop").get<float>(), 5);
  EXPECT_EQ(file.at("IsSaveFilter"), false);
}

// The page hands the dialog the stored selection and the player decides, but the opening
// ends without the page seeing "Decision" (the page is left as the dialog closes): the
// page writes nothing, and the record it read, which the data store keeps and which any
// later write of the file saves, still holds what the file holds (read back with the
// openssl command line), so a later write keeps the stored selection, the next load gives
// it and the next opening shows it again.
TEST_F(SortFilterDialogFixture, EditsOfAnOpeningThatEndsWithoutADecisionNeverReachTheNextLoad) {
  StartProvider(test::SfAllLayouts());
  const std::string saveName = SavaDataConst::TackleListSortFilterTackleListSaveFileName;
  {
    // The load hands out the store's record, so these edits followed by a save put the stored
    // selection into the file and the store alike.
    auto stored = Load(UIUtil::LoadTackleListSortFilterTackleListDataAsync({}));
    stored->SortDisplayOrder = "Rarity";
    stored->FilterDisplayLureList = {"BUG"};
    stored->FilterDisplayRarityList = {"EPIC"};
    Save<UISortFilterTackleListData>(saveName);
  }
  const auto vm = Model<UISortFilterTackleListDialogViewModel>();
  const auto first = Load(UIUtil::LoadTackleListSortFilterTackleListDataAsync({}));
  vm->LoadSaveData(first);

  // Stands for the page's lifetime. The opening gets this token so that the test can end the page
  // while the dialog is closing.
  plat::CancellationTokenSource page;
  auto open = UIUtil::OpenSortFilterTackleListDialogAsync(page.Token());
  // Waits until the dialog exists and is active. It also stops when the opening ends early, so a
  // failed opening is caught by the assertions below and does not keep this wait going.
  engine.RunUntil([&] {
    const auto d = Dialog("SortFilterTackleList");
    return open.IsCompleted() || (d && d->gameObject().activeSelf());
  });
  engine.StepFrames(2);
  const auto dialog = Dialog("SortFilterTackleList");
  ASSERT_NE(dialog, nullptr);
  ASSERT_FALSE(open.IsCompleted());
  Tap(dialog, "Sort/HP");
  // BUG is already selected from the store, so this tap removes it, and the next one adds ZAVO in
  // its place.
  Tap(dialog, "Groups/G0/BUG");
  Tap(dialog, "Groups/G0/ZAVO");
  Tap(dialog, "Groups/G2/LEGENDARY");
  Tap(dialog, "Decision");
  EXPECT_EQ(*vm->FilterDisplayLureList, (std::vector<std::string>{"ZAVO"})) << "the decision gathered the taps";
  // Cancelled after the decision was tapped but before `Finish` runs the opening to its end. The
  // page then gets 0 and not `H("Decision")`, although the view model already holds the new
  // selection.
  page.Cancel();
  EXPECT_EQ(Finish(open), 0);

  EXPECT_EQ(first->SortDisplayOrder, "Rarity");
  EXPECT_EQ(first->FilterDisplayLureList, (std::vector<std::string>{"BUG"})) << "the record the page read is untouched";
  EXPECT_EQ(first->FilterDisplayRarityList, (std::vector<std::string>{"EPIC"}));
  // Compares the pointers: the page's record and the store's are one object. Any edit leaking into
  // it would therefore be saved by the next write of this file, whoever starts it.
  ASSERT_EQ(kiv::KivDataModel::Get<UISortFilterTackleListData>(), first) << "the data store's record";
  // A later write of the file (the data store's record) saves the stored selection, not the taps.
  Save<UISortFilterTackleListData>(saveName);
  const Json file = DecryptWithOpenssl(saveName);
  EXPECT_EQ(file.at("SortDisplayOrder"), "Rarity");
  EXPECT_EQ(file.at("FilterDisplayLureList"), Json::array({"BUG"}));
  EXPECT_EQ(file.at("FilterDisplayRarityList"), Json::array({"EPIC"}));
  const auto next = Load(UIUtil::LoadTackleListSortFilterTackleListDataAsync({}));
  // Compares the load with the file just read and not with literals, so the store and the disk
  // must agree.
  EXPECT_EQ(next->SortDisplayOrder, file.at("SortDisplayOrder").get<std::string>());
  EXPECT_EQ(next->FilterDisplayLureList, file.at("FilterDisplayLureList").get<std::vector<std::string>>());
  EXPECT_EQ(next->FilterDisplayRarityList, file.at("FilterDisplayRarityList").get<std::vector<std::string>>());

  // The view model still holds the decided ZAVO and HP. Loading the record replaces them, so the
  // dialog shows the stored BUG and EPIC again.
  vm->LoadSaveData(next);
  auto again = OpenShown(&UIUtil::OpenSortFilterTackleListDialogAsync, "SortFilterTackleList");
  EXPECT_EQ(ShownSort(dialog), "Rarity");
  EXPECT_EQ(GroupLook(dialog, 0), "+--");
  EXPECT_EQ(GroupLook(dialog, 2), "---+-");
  Tap(dialog, "Cancel");
  EXPECT_EQ(Finish(again), kiv::Kiv::H("Cancel"));
}

TEST_F(SortFilterDialogFixture, TheNineDialogsShareTheirRestoreResetDecisionAndCancelRules) {
  StartProvider(test::SfAllLayouts());
  // Must come before the openings, since the two zavo dialogs make their buttons from these lists.
  ListZavo();
  for (const auto& row : NineRows()) {
    SCOPED_TRACE(row.key);
    // Each row needs at least two buttons. The avatar row has exactly two, so there `second` and
    // `last` are the same button.
    const std::size_t n = row.buttons.size();
    const std::string last = row.buttons.back();
    const std::string second = row.buttons[1];
    // Guards each use of `sortKey()`, which is null for the dialogs without a sort half.
    const bool hasSort = !row.layout.sortKeys.empty();
    const std::string storedSort = hasSort ? row.layout.sortKeys[1] : "";

    // A stored unknown key and a known one; the sort key and the check mark are restored.
    if (hasSort) *row.sortKey() = storedSort;
    *row.group0() = {"NoSuchKey", second};
    *row.isSaveFilter() = true;
    auto first = OpenShown(row.open, row.key);
    const auto dialog = Dialog(row.key);
    ASSERT_NE(dialog, nullptr);
    // For three buttons this is "-+-": the second is restored and the unknown key lights nothing.
    // With two buttons nothing is appended and the look is "-+". A dialog that does not show its
    // view model gives only dots.
    const std::string restored = row.showsViewModel ? std::string("-+") + std::string(n - 2, '-') : std::string(n, '.');
    EXPECT_EQ(GroupLook(dialog, 0), restored);
    if (hasSort) {
      EXPECT_EQ(ShownSort(dialog), row.showsViewModel ? storedSort : "");
    }
    EXPECT_TRUE(Shown(dialog, "CheckMark"));
    // The market dialog opened without a sort option, so it is chosen by hand here. The checks
    // after reset and decision can then be the same for all dialogs.
    if (!row.showsViewModel && hasSort) Tap(dialog, "Sort/" + storedSort);

    // Reset deselects every button and keeps the sort option and the check mark.
    Tap(dialog, "Reset");
    // All dots, not dashes: with nothing chosen in the group, the Off images go out as well.
    EXPECT_EQ(GroupLook(dialog, 0), std::string(n, '.'));
    if (hasSort) {
      EXPECT_EQ(ShownSort(dialog), storedSort);
    }
    EXPECT_TRUE(Shown(dialog, "CheckMark"));

    // Chosen last first, the keys come back in button order; the unknown key is gone.
    Tap(dialog, Group0Button(row, last));
    Tap(dialog, Group0Button(row, row.buttons[0]));
    Tap(dialog, "Decision");
    EXPECT_EQ(Finish(first), kiv::Kiv::H("Decision"));
    // The last button was tapped before the first, yet the first key comes first, so the result
    // follows the buttons and not the taps. The restored second key is absent because the reset
    // dropped it, except in the two-button row, where it is the last button tapped again.
    EXPECT_EQ(*row.group0(), (std::vector<std::string>{row.buttons[0], last}));
    if (hasSort) {
      EXPECT_EQ(*row.sortKey(), storedSort);
    }
    EXPECT_TRUE(*row.isSaveFilter());

    // Cancel gathers nothing; only a check box that stores at once changes the flag.
    *row.group0() = {second};
    auto again = OpenShown(row.open, row.key);
    EXPECT_EQ(Dialog(row.key), dialog) << "the dialog object is reused";
    // This edit must vanish with the cancel: the list still holds just `second` afterwards.
    Tap(dialog, Group0Button(row, row.buttons[0]));
    Tap(dialog, "CheckBox");
    EXPECT_FALSE(Shown(dialog, "CheckMark"));
    Tap(dialog, "Cancel");
    EXPECT_EQ(Finish(again), kiv::Kiv::H("Cancel"));
    EXPECT_EQ(*row.group0(), (std::vector<std::string>{second}));
    // The flag was true and the tap cleared the box. A dialog that stores at once now has false,
    // while the tackle dialog, which waits for a decision, still has true.
    EXPECT_EQ(*row.isSaveFilter(), !row.checkBoxStoresAtOnce);
  }
}

// A template whose group list names a path it does not hold (a damaged or older template):
// the dialog opens without that group, and the groups it holds still take their taps.
TEST_F(SortFilterDialogFixture, AGroupPathTheTemplateDoesNotHoldIsLeftOutAndTheOtherGroupsStillWork) {
  // Copies the row, because the vector it comes from is a temporary.
  const NineRow row = NineRows().front();
  // Stops the test if the rows are reordered, since the rest depends on this dialog's prefab and
  // groups.
  ASSERT_STREQ(row.key, "SortFilterTackleList");
  StartProvider({{row.key, row.layout}});
  // Builds the same prefab again, adds a path that leads nowhere to the group list of its first
  // component, and puts it in place before the dialog is opened. The bad path is last, so the real
  // groups keep their indexes.
  Json prefab = test::SfDialogPrefab(row.layout);
  prefab["components"][0]["filterButtonGroups"].push_back("Groups/NoSuchGroup");
  Put("UI/" + row.layout.className + ".prefab", prefab);

  *row.group0() = {};
  auto open = OpenShown(row.open, row.key);
  const auto dialog = Dialog(row.key);
  ASSERT_NE(dialog, nullptr);
  Tap(dialog, Group0Button(row, row.buttons[0]));
  Tap(dialog, "Decision");
  EXPECT_EQ(Finish(open), kiv::Kiv::H("Decision"));
  EXPECT_EQ(*row.group0(), (std::vector<std::string>{row.buttons[0]}));
}

// Each dialog's layout agrees with the layout data it is made from: its sort half, sliders,
// information pop-ups (in order, each with its handler and a pop-up object that the
// handler shows) and tap-outside handler.
TEST_F(SortFilterDialogFixture, EachDialogsLayoutMatchesItsLayoutDataAndItsPopupsOpenByTheirHandlers) {
  StartProvider(test::SfAllLayouts());
  ListZavo();
  for (const auto& row : NineRows()) {
    SCOPED_TRACE(row.key);
    auto open = OpenShown(row.open, row.key);
    // The checked cast gives null for a dialog of another kind, which the assertion turns into a
    // clear failure.
    const auto dialog = std::dynamic_pointer_cast<UISortFilterDialogBase>(Dialog(row.key));
    ASSERT_NE(dialog, nullptr);
    const SortFilterDialogLayout& layout = dialog->DialogLayout();
    EXPECT_EQ(layout.hasSort, !row.layout.sortKeys.empty());
    EXPECT_EQ(layout.hasMintSlider, row.layout.mintSlider);
    EXPECT_EQ(layout.hasAvailabilitySlider, row.layout.availabilitySlider);
    EXPECT_EQ(layout.buildsZavoButtons, row.layout.zavoTemplate);
    EXPECT_EQ(std::string(layout.outClickHandler), row.layout.outClick);
    // Copied into pairs of strings so that one comparison covers the fields, their handlers and
    // their order.
    std::vector<std::pair<std::string, std::string>> popups;
    for (const SortFilterPopupLayout& popup : layout.popups) popups.emplace_back(popup.field, popup.handler);
    EXPECT_EQ(popups, row.layout.popups);
    for (const SortFilterPopupLayout& popup : layout.popups) {
      SCOPED_TRACE(popup.field);
      ASSERT_NE(dialog->HelpPopup(popup.field), nullptr);
      EXPECT_FALSE(Shown(dialog, popup.field));
      // The same handler shows the pop-up and then hides it. Running it twice also leaves no
      // pop-up open when the next one is tested.
      EXPECT_TRUE(dialog->RunHandler(popup.handler));
      EXPECT_TRUE(Shown(dialog, popup.field));
      EXPECT_TRUE(dialog->RunHandler(popup.handler));
      EXPECT_FALSE(Shown(dialog, popup.field));
    }
    // Ends the opening before the loop goes on, so no dialog is left showing under the next one.
    Tap(dialog, "Cancel");
    EXPECT_EQ(Finish(open), kiv::Kiv::H("Cancel"));
  }
}

TEST_F(SortFilterDialogFixture, TheTackleRangeResetsToTheWholeTrackAndTallPopupsGrowTheFilterPage) {
  StartProvider(test::SfAllLayouts());
  const auto vm = Model<UISortFilterTackleListDialogViewModel>();
  // A stored range narrower than the track, so that both its restore and its reset can be seen on
  // the fill: the anchors go from 2/7 and 5/7 to 0 and 1.
  vm->FilterDisplayMintTimesBottom = 2;
  vm->FilterDisplayMintTimesTop = 5;
  auto open = OpenShown(&UIUtil::OpenSortFilterTackleListDialogAsync, "SortFilterTackleList");
  const auto dialog = Dialog("SortFilterTackleList");
  const auto slider = SliderOf(dialog);
  auto& fill = RectAt(dialog, "Slider/Mint/Fill");
  EXPECT_FLOAT_EQ(fill.anchorMin.x, 2.0f / 7.0f);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 5.0f / 7.0f);
  EXPECT_FLOAT_EQ(fill.anchoredPosition.x, 0.0f) << "a narrower range sits at 0";
  EXPECT_FALSE(Shown(dialog, "Slider/Availability")) << "the range slider hides the other block";
  Tap(dialog, "Sort/Mint");
  // Reset puts the range back to 0..7 but keeps the sort option that was just tapped.
  Tap(dialog, "Reset");
  EXPECT_FLOAT_EQ(slider->BottomValue(), 0);
  EXPECT_FLOAT_EQ(slider->TopValue(), 7);
  EXPECT_FLOAT_EQ(fill.anchorMin.x, 0.0f);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 1.0f);
  EXPECT_FLOAT_EQ(fill.anchoredPosition.x, 12.0f) << "the whole track sits at its layout position";
  EXPECT_EQ(ShownSort(dialog), "Mint");

  EXPECT_EQ(Page(dialog), (std::pair<float, float>{1920, 1980}));
  struct Tall {
    const char* field;
    // The part of the pop-up's height that the page can already hold. The page becomes popup +
    // 1920 - overlap: with two sections of 100, an overlap of 130 gives 1990 plus the pop-up's
    // padding, and 560 gives 1560 plus the padding.
    float overlap;
  };
  for (const Tall tall : {Tall{"skillRangeHelpPopup", 560}, Tall{"mintTimesHelpPopup", 130}}) {
    SCOPED_TRACE(tall.field);
    Tap(dialog, std::string("I_") + tall.field);
    EXPECT_TRUE(Shown(dialog, tall.field));
    // The pop-up gets its height some frames after it is shown, and the page is sized from it, so
    // both are read after stepping.
    engine.StepFrames(3);
    const float popup = PopupHeight(dialog, tall.field);
    EXPECT_FLOAT_EQ(popup, 2 * 100 + UIHelpPopup::Padding) << "two sections of 100";
    EXPECT_EQ(Page(dialog), (std::pair<float, float>{popup + 1920 - tall.overlap, popup + 1920 - tall.overlap + 60}));
    Tap(dialog, std::string("I_") + tall.field);
    EXPECT_FALSE(Shown(dialog, tall.field));
    engine.StepFrames(3);  // hiding through the information button waits and sizes as well
    // A tap outside returns the page to its opening height. Without this, the second pop-up would
    // be measured on a page that had already grown.
    Tap(dialog, "Outside");
    EXPECT_EQ(Page(dialog), (std::pair<float, float>{1920, 1980}));
  }
  Tap(dialog, "I_lureHelpPopup");
  engine.StepFrames(3);
  EXPECT_TRUE(Shown(dialog, "lureHelpPopup"));
  EXPECT_EQ(Page(dialog), (std::pair<float, float>{1920, 1980})) << "a short pop-up leaves the page alone";
  // The decision is taken with a pop-up still open and must store the reset range and the new sort
  // key all the same.
  Tap(dialog, "Decision");
  EXPECT_EQ(Finish(open), kiv::Kiv::H("Decision"));
  EXPECT_EQ(vm->SortDisplayOrder, "Mint");
  EXPECT_FLOAT_EQ(vm->FilterDisplayMintTimesBottom, 0);
  EXPECT_FLOAT_EQ(vm->FilterDisplayMintTimesTop, 7);
}

TEST_F(SortFilterDialogFixture, TheOtherItemTypeRuleCoversTheSkillGroupsWhileTypeButtonZeroStandsAlone) {
  StartProvider(test::SfAllLayouts());
  const auto vm = Model<UISortFilterOtherListDialogViewModel>();
  *vm->FilterDisplayTypeList = {"XT1"};
  *vm->FilterDisplaySkillEffectList = {"SHIELD"};
  *vm->FilterDisplaySkillRangeList = {"CROSS"};
  // Opens with type button 0 as the only type chosen. That covers the skill groups and clears
  // them, although the view model still holds SHIELD and CROSS.
  auto open = OpenShown(&UIUtil::OpenSortFilterOtherListDialogAsync, "SortFilterOtherList");
  const auto dialog = Dialog("SortFilterOtherList");
  EXPECT_TRUE(Shown(dialog, "Overlay"));
  EXPECT_EQ(GroupLook(dialog, 1), "......");
  EXPECT_EQ(GroupLook(dialog, 2), "......");
  // Type button 1 as well: uncovered, the skill buttons stay deselected.
  Tap(dialog, "Groups/G0/SKILL_ITEM");
  EXPECT_FALSE(Shown(dialog, "Overlay"));
  // Uncovering does not bring back the stored SHIELD: the choice was dropped when the groups were
  // covered.
  EXPECT_EQ(GroupLook(dialog, 1), "......");
  Tap(dialog, "Groups/G1/REVIVAL");
  // This tap deselects SKILL_ITEM and leaves XT1 as the only type. REVIVAL, chosen a moment ago,
  // has to be cleared along with the covering.
  Tap(dialog, "Groups/G0/SKILL_ITEM");  // type button 0 alone again: cleared and covered
  EXPECT_TRUE(Shown(dialog, "Overlay"));
  EXPECT_EQ(GroupLook(dialog, 1), "......");
  Tap(dialog, "Reset");
  EXPECT_FALSE(Shown(dialog, "Overlay")) << "reset uncovers";
  // The reset deselected XT1 too, so this tap selects it again and does not switch it off.
  Tap(dialog, "Groups/G0/XT1");
  Tap(dialog, "Decision");
  EXPECT_EQ(Finish(open), kiv::Kiv::H("Decision"));
  EXPECT_EQ(*vm->FilterDisplayTypeList, (std::vector<std::string>{"XT1"}));
  // The decision stores what the buttons show, so the SHIELD and CROSS kept in the view model
  // until now are replaced by empty lists.
  EXPECT_TRUE(vm->FilterDisplaySkillEffectList->empty());
  EXPECT_TRUE(vm->FilterDisplaySkillRangeList->empty());

  // The filter page: 1250 on opening, the skill pop-ups grow it.
  auto again = OpenShown(&UIUtil::OpenSortFilterOtherListDialogAsync, "SortFilterOtherList");
  EXPECT_EQ(Page(dialog), (std::pair<float, float>{1250, 1310}));
  Tap(dialog, "I_skillEffectHelpPopup");
  engine.StepFrames(3);
  const float popup = PopupHeight(dialog, "skillEffectHelpPopup");
  // The overlap for this pop-up is 772, so the background becomes the pop-up's height plus 478 and
  // the scroll area the pop-up's height plus 538.
  EXPECT_EQ(Page(dialog), (std::pair<float, float>{popup + 1250 - 772, popup + 1250 - 772 + 60}));
  Tap(dialog, "Outside");
  EXPECT_EQ(Page(dialog), (std::pair<float, float>{1250, 1310}));
  Tap(dialog, "Cancel");
  EXPECT_EQ(Finish(again), kiv::Kiv::H("Cancel"));
}

TEST_F(SortFilterDialogFixture, ZavoButtonsAreOnePerMasterAddedNeverRemovedAndGrowThePageByRows) {
  StartProvider(test::SfAllLayouts());
  const auto vm = Model<UISortFilterZavoListDialogViewModel>();
  // An empty list: no buttons, the dialog still opens with its sort options.
  auto empty = OpenShown(&UIUtil::OpenSortFilterZavoListDialogAsync, "SortFilterZavoList");
  const auto dialog = Dialog("SortFilterZavoList");
  EXPECT_EQ(GroupLook(dialog, 0), "");
  EXPECT_EQ(ShownSort(dialog), "");
  Tap(dialog, "Sort/ZavoSize");
  Tap(dialog, "Decision");
  EXPECT_EQ(Finish(empty), kiv::Kiv::H("Decision"));
  EXPECT_EQ(vm->SortDisplayOrder, "ZavoSize");

  // Three items of one master give one button, named and pictured after the last.
  vm->ZavoTypeList = {ZavoItem("7", "Old"), ZavoItem("7", "Older"), ZavoItem("7", "Carp")};
  *vm->FilterDisplayTypeList = {"Carp"};
  auto one = OpenShown(&UIUtil::OpenSortFilterZavoListDialogAsync, "SortFilterZavoList");
  // Items are merged by master id: three with id "7" leave one entry, and the last of them, Carp,
  // supplies the name and the picture.
  ASSERT_EQ(vm->ZavoFilterButtonGroupViewModel->ZavoFilterButtonViewModelList.size(), 1u);
  EXPECT_EQ(vm->ZavoFilterButtonGroupViewModel->ZavoFilterButtonViewModelList[0]->UrlImageViewModel->ImageUrl, "Zavo/Carp.png");
  EXPECT_EQ(GroupLook(dialog, 0), "+");
  auto* carp = SfFind(dialog->gameObject(), "Groups/G0/Holder/Carp");
  ASSERT_NE(carp, nullptr);
  EXPECT_TRUE(SfFind(*carp, "Picture")->activeSelf());
  EXPECT_FALSE(SfFind(*carp, "Fixed")->activeSelf()) << "the web picture replaces the fixed one";
  // One button is far below the limit of 24, so the page keeps the height 100 that it has in the
  // layout.
  EXPECT_EQ(Page(dialog), (std::pair<float, float>{100, 160})) << "few buttons keep the layout's height";
  Tap(dialog, "Cancel");
  EXPECT_EQ(Finish(one), kiv::Kiv::H("Cancel"));

  // More zavo: buttons are added for new names only; the page grows by started rows of three.
  struct Rows {
    int zavo;
    float height;
  };
  // The rows build on each other, so their order matters. With 24 zavo listed the group already
  // holds 25 buttons, Carp included, yet the height stays 100: the listed zavo count, not the
  // buttons. The final 3 comes after 31 and keeps 1360, so a shorter list does not shrink the
  // page.
  for (const Rows rows : {Rows{24, 100}, Rows{25, 1140}, Rows{27, 1140}, Rows{28, 1250}, Rows{31, 1360}, Rows{3, 1360}}) {
    SCOPED_TRACE(rows.zavo);
    vm->ZavoTypeList.clear();
    // The names repeat from row to row, so an opening adds buttons only for the numbers not seen
    // before.
    for (int i = 0; i < rows.zavo; ++i) vm->ZavoTypeList.push_back(ZavoItem("z" + std::to_string(i), "Zavo" + std::to_string(i)));
    auto open = OpenShown(&UIUtil::OpenSortFilterZavoListDialogAsync, "SortFilterZavoList");
    EXPECT_EQ(Page(dialog), (std::pair<float, float>{rows.height, rows.height + 60}));
    Tap(dialog, "Cancel");
    EXPECT_EQ(Finish(open), kiv::Kiv::H("Cancel"));
  }
  // One button for Carp plus Zavo0 to Zavo30. Those no longer listed in the last row, which had
  // three, are still there.
  EXPECT_EQ(GroupLook(dialog, 0).size(), 32u) << "Carp and the 31 others stay";
}

TEST_F(SortFilterDialogFixture, TokenCraftButtonsComeFromTheMaterialsOfAllRecipes) {
  StartProvider(test::SfAllLayouts());
  const auto vm = Model<UISortFilterTokenCraftListDialogViewModel>();
  const auto material = [](const std::shared_ptr<ItemMaster>& master) {
    auto m = std::make_shared<RecipeMaterial>();
    m->itemMaster = master;
    return m;
  };
  // Keeps the master alone. It is shared, so it outlives the temporary item made around it.
  const auto carp = ZavoItem("5", "Carp")->itemMaster;
  // Three recipes needing the same zavo, and a material without a master.
  vm->RecipeMaterialList = {material(carp), material(nullptr), material(carp), material(carp)};
  // The three Carp materials share a master and give a single button, and the one without a master
  // is passed over. The look is therefore one dot: one button, not chosen.
  auto open = OpenShown(&UIUtil::OpenSortFilterTokenCraftListDialogAsync, "SortFilterTokenCraftList");
  const auto dialog = Dialog("SortFilterTokenCraftList");
  EXPECT_EQ(GroupLook(dialog, 0), ".");
  Tap(dialog, "Groups/G0/Holder/Carp");
  Tap(dialog, "Decision");
  EXPECT_EQ(Finish(open), kiv::Kiv::H("Decision"));
  EXPECT_EQ(*vm->FilterDisplayZavoTypeList, (std::vector<std::string>{"Carp"}));
  // Follows the same row rule as the zavo list: 25 materials with different masters start one row
  // beyond 24 and 28 start two.
  for (const auto& [count, height] : {std::pair{25, 1140.0f}, std::pair{28, 1250.0f}}) {
    vm->RecipeMaterialList.clear();
    for (int i = 0; i < count; ++i) vm->RecipeMaterialList.push_back(material(ZavoItem(std::to_string(i), "Z" + std::to_string(i))->itemMaster));
    auto again = OpenShown(&UIUtil::OpenSortFilterTokenCraftListDialogAsync, "SortFilterTokenCraftList");
    EXPECT_EQ(Page(dialog), (std::pair<float, float>{height, height + 60}));
    Tap(dialog, "Cancel");
    EXPECT_EQ(Finish(again), kiv::Kiv::H("Cancel"));
  }
}

TEST_F(SortFilterDialogFixture, TheLandDialogShowsEveryLandOnItsFirstDisplayUnlessTheSelectionIsKept) {
  StartProvider(test::SfAllLayouts());
  const auto vm = Model<UISortFilterLandListDialogViewModel>();
  vm->SortDisplayOrder = "Capacity";
  *vm->FilterDisplayMajorZavoList = {"Epic"};
  vm->FilterDisplayAvailability = 5;
  vm->IsSaveFilter = false;
  // The first display replaces the stored availability 5 by the slider's maximum because the
  // selection is not to be kept. The sort key and the chosen zavo are restored all the same.
  auto first = OpenShown(&UIUtil::OpenSortFilterLandListDialogAsync, "SortFilterLandList");
  const auto dialog = Dialog("SortFilterLandList");
  const auto slider = SliderOf(dialog);
  EXPECT_FLOAT_EQ(slider->AvailabilityValue(), 10) << "a first display not to be saved shows every land";
  EXPECT_EQ(ShownSort(dialog), "Capacity");
  EXPECT_EQ(GroupLook(dialog, 0), "--+--");
  EXPECT_FALSE(Shown(dialog, "Slider/Mint"));
  Tap(dialog, "Decision");
  EXPECT_EQ(Finish(first), kiv::Kiv::H("Decision"));
  // The decision stores the value shown, so the 10 set by the first display overwrites the 5.
  EXPECT_FLOAT_EQ(vm->FilterDisplayAvailability, 10);

  // Puts 5 back without switching the save flag on, so what differs from the opening above is that
  // the dialog has been displayed before.
  vm->FilterDisplayAvailability = 5;
  auto second = OpenShown(&UIUtil::OpenSortFilterLandListDialogAsync, "SortFilterLandList");
  EXPECT_FLOAT_EQ(slider->AvailabilityValue(), 5) << "later displays restore it";
  Tap(dialog, "Reset");
  EXPECT_FLOAT_EQ(slider->AvailabilityValue(), 10);
  EXPECT_EQ(GroupLook(dialog, 0), ".....");
  EXPECT_EQ(ShownSort(dialog), "Capacity");
  // A fresh record's 100 is clamped by the slider, and the clamped value is what is stored.
  vm->FilterDisplayAvailability = 100;
  // Cancel gathers nothing, so the 100 set just before stays in the view model for the next
  // opening.
  Tap(dialog, "Cancel");
  EXPECT_EQ(Finish(second), kiv::Kiv::H("Cancel"));
  auto third = OpenShown(&UIUtil::OpenSortFilterLandListDialogAsync, "SortFilterLandList");
  EXPECT_FLOAT_EQ(slider->AvailabilityValue(), 10);
  Tap(dialog, "Decision");
  EXPECT_EQ(Finish(third), kiv::Kiv::H("Decision"));
  // The decision reads the slider, whose range ends at 10, so 100 is replaced in the view model
  // even though the player moved nothing.
  EXPECT_FLOAT_EQ(vm->FilterDisplayAvailability, 10);
}

// Needs a dialog that has not been displayed yet, hence a test of its own. With the save flag on,
// the first display restores 5, where the flag off would give 10.
TEST_F(SortFilterDialogFixture, AKeptLandSelectionShowsItsAvailabilityOnTheFirstDisplay) {
  StartProvider(test::SfAllLayouts());
  const auto vm = Model<UISortFilterLandListDialogViewModel>();
  vm->FilterDisplayAvailability = 5;
  vm->IsSaveFilter = true;
  auto first = OpenShown(&UIUtil::OpenSortFilterLandListDialogAsync, "SortFilterLandList");
  EXPECT_FLOAT_EQ(SliderOf(Dialog("SortFilterLandList"))->AvailabilityValue(), 5);
  Tap(Dialog("SortFilterLandList"), "Cancel");
  EXPECT_EQ(Finish(first), kiv::Kiv::H("Cancel"));
}

TEST_F(SortFilterDialogFixture, TheItemCraftPageReturnsToItsHeightAndADestroyedDialogLeavesNoWaitBehind) {
  StartProvider(test::SfAllLayouts());
  auto open = OpenShown(&UIUtil::OpenSortFilterItemCraftListDialogAsync, "SortFilterItemCraftList");
  const auto dialog = Dialog("SortFilterItemCraftList");
  EXPECT_EQ(Page(dialog), (std::pair<float, float>{1030, 1090}));
  Tap(dialog, "I_skillRangeHelpPopup");
  engine.StepFrames(3);
  const float popup = PopupHeight(dialog, "skillRangeHelpPopup");
  // The background grows to the pop-up's height plus 460, and the scroll area stays 60 above that.
  EXPECT_EQ(Page(dialog), (std::pair<float, float>{popup + 460, popup + 520}));
  Tap(dialog, "Groups/G0/SHIELD");
  Tap(dialog, "Groups/G1/CROSS");
  // Decides while the pop-up still holds the page at its grown height, so the next opening has to
  // set the height back itself.
  Tap(dialog, "Decision");
  EXPECT_EQ(Finish(open), kiv::Kiv::H("Decision"));
  const auto vm = Model<UISortFilterItemCraftListDialogViewModel>();
  EXPECT_EQ(*vm->FilterDisplaySkillEffectList, (std::vector<std::string>{"SHIELD"}));
  EXPECT_EQ(*vm->FilterDisplaySkillRangeList, (std::vector<std::string>{"CROSS"}));
  auto again = OpenShown(&UIUtil::OpenSortFilterItemCraftListDialogAsync, "SortFilterItemCraftList");
  EXPECT_EQ(Page(dialog), (std::pair<float, float>{1030, 1090})) << "every opening starts at 1030";
  // No pop-up is open now, so the tap outside must leave the page as it is.
  Tap(dialog, "Outside");
  EXPECT_EQ(Page(dialog), (std::pair<float, float>{1030, 1090}));

  // The pop-up is opened and the dialog destroyed before the pop-up lays itself out.
  Tap(dialog, "I_skillRangeHelpPopup");
  // Destroys the dialog while the sizing that follows the pop-up is still waiting. The frames
  // stepped next let that wait come due, and it must end without touching the dead dialog or
  // reporting a failure.
  plat::Object::Destroy(&dialog->gameObject());
  engine.StepFrames(5);
  EXPECT_TRUE(failures.empty());
  // Lets the opening end while its task is still in scope. The wait is bounded and its outcome is
  // not checked.
  engine.RunUntil([&] { return again.IsCompleted(); }, 50);
}

}  // namespace
}  // namespace nerolu
