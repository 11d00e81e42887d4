// The sort-filter controls on their own (the two-handle range, the availability slider's
// notice, a filter group's images, zavo buttons), the view models' load and write over the
// stored records, and the pages' matching rules.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/ui/sortfilter/controls/SortFilterControls.h"
#include "game/ui/sortfilter/dialogs/UISortFilterDialogBase.h"
#include "game/ui/sortfilter/matching/SortFilterMatching.h"
#include "game/ui/sortfilter/viewmodels/SortFilterViewModels.h"
#include "platform/assets/ObjectTreeReader.h"
#include "tests/game/ui/sortfilter/SortFilterTestSupport.h"

namespace nerolu {
namespace {

using test::Json;

// Builds single controls from small JSON layouts, with no dialog around them, and checks them
// through their setters, button presses and change events. A test reads results both from the
// control and from its named child objects, because state and picture have to agree. The engine is
// needed where a zavo group makes buttons asynchronously. The tests further down, on view models
// and matching rules, use no fixture: they copy lists between records and models, and pass plain
// values to the matching functions, so nothing carries over from one test to the next.
class SortFilterControlsFixture : public test::SortFilterFixture {
 protected:
  // The parsed tree goes into `templates` before it is instantiated, so the fixture owns the
  // source object for the rest of the test. The caller gets the component `T` of the new instance,
  // not of the template.
  template <class T>
  std::shared_ptr<T> Live(const Json& layout) {
    templates.push_back(plat::ObjectTreeReader::ReadDetached(layout));
    return kiv::Kiv::InstantiatePrefab<T>(templates.back());
  }
  // Both range handles run from 0 to 7, so a handle value v should appear as the anchor v / 7 on
  // the fill. The availability handle is a third, separate slider that ends at 10.
  std::shared_ptr<UIFilterSlider> RangeSlider() {
    const Json limits = {{"$type", "Slider"}, {"minValue", 0}, {"maxValue", 7}};
    Json fill = test::SfObject("Fill");
    // A start position other than 0 lets a test tell "put back at the layout's position" (12) from
    // "moved to 0".
    fill["transform"] = {{"anchoredPosition", {12, 0}}};
    return Live<UIFilterSlider>(test::SfObject(
        "Slider",
        Json::array({{{"$type", "UIFilterSlider"}, {"mintTopSlider", "Top"}, {"mintBottomSlider", "Bottom"},
                      {"mintSliderFillImage", "Fill"}, {"availabilitySlider", "Handle"}}}),
        Json::array({test::SfObject("Top", Json::array({limits})), test::SfObject("Bottom", Json::array({limits})), fill,
                     test::SfObject("Handle", Json::array({{{"$type", "Slider"}, {"maxValue", 10}}}))})));
  }
  // Looks the slider up by object name and dereferences at once, so the name must exist in the
  // layout. The reference is into the control's own tree: keep `slider` alive while using it.
  static plat::Slider& Handle(const std::shared_ptr<UIFilterSlider>& slider, const char* name) {
    return *test::SortFilterFixture::SfFind(slider->gameObject(), name)->GetComponent<plat::Slider>();
  }
  // Grows by one with each `Live` call and is not emptied during a test.
  std::vector<std::shared_ptr<plat::GameObject>> templates;
};

TEST_F(SortFilterControlsFixture, TheRangeKeepsBottomAtMostTopFromAnyStartAndDrawsItsFill) {
  struct Case {
    // The start values are listed upper handle first, but the values to set and the wanted ones
    // lower handle first: {6, 4, 4, 1, 4, 4} means top 6 and bottom 4, then set bottom 4 and top
    // 1, and expect 4..4.
    float top, bottom;  // the two handles' values before
    float setBottom, setTop;
    float wantBottom, wantTop;
  };
  // Two starts, both {2, 5}, have the handles crossed. In the last case the lower end becomes 3
  // although the upper handle still stands at 2. Clamping 3 against that raw 2 would leave 2 and
  // fail the case.
  const std::vector<Case> cases{
      {5, 2, 0, 7, 0, 7}, {2, 5, 0, 7, 0, 7}, {3, 3, 0, 7, 0, 7}, {7, 7, 0, 7, 0, 7}, {0, 0, 0, 7, 0, 7},
      {6, 4, 4, 1, 4, 4},  // the upper end cannot go below the lower end
      {6, 4, 9, 6, 6, 6},  // nor the lower end above the upper end
      {2, 5, 3, 4, 3, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.top << "," << c.bottom << " -> " << c.setBottom << ".." << c.setTop);
    // A new control per case keeps the listener and handle positions of one case out of the next.
    auto slider = RangeSlider();
    int notices = 0;
    // The start values are set silently, so the fill checked below was drawn by the range setters
    // and not by a change event during preparation.
    Handle(slider, "Top").SetValueWithoutNotify(c.top);
    Handle(slider, "Bottom").SetValueWithoutNotify(c.bottom);
    Handle(slider, "Top").onValueChanged().AddListener([&](float) { ++notices; });
    // The order decides the result. With {6, 4, 9, 6} the lower end is set while the upper is 6,
    // so 9 becomes 6. With {6, 4, 4, 1} the lower end is already 4 when 1 arrives, so the upper
    // end stops at 4.
    slider->SetBottomValue(c.setBottom);
    slider->SetTopValue(c.setTop);
    EXPECT_FLOAT_EQ(slider->BottomValue(), c.wantBottom);
    EXPECT_FLOAT_EQ(slider->TopValue(), c.wantTop);
    EXPECT_EQ(notices, 0) << "the range writes without notice";
    auto& fill = static_cast<plat::RectTransform&>(test::SortFilterFixture::SfFind(slider->gameObject(), "Fill")->transform());
    EXPECT_FLOAT_EQ(fill.anchorMin.x, c.wantBottom / 7);
    EXPECT_FLOAT_EQ(fill.anchorMax.x, c.wantTop / 7);
    // The fill has its layout position 12 only when the range spans all 7 steps. For 3..4 the span
    // is 1, so the position must be 0.
    EXPECT_FLOAT_EQ(fill.anchoredPosition.x, c.wantTop - c.wantBottom == 7 ? 12.0f : 0.0f);
  }
  // A handle dragged by the player redraws the fill through its change event.
  auto slider = RangeSlider();
  // `set_value` sends the change event, unlike the silent setter above. The upper handle moves
  // first so that 3 lies below it when the lower handle follows.
  Handle(slider, "Top").set_value(6);
  Handle(slider, "Bottom").set_value(3);
  auto& fill = static_cast<plat::RectTransform&>(test::SortFilterFixture::SfFind(slider->gameObject(), "Fill")->transform());
  EXPECT_FLOAT_EQ(fill.anchorMin.x, 3.0f / 7);
  EXPECT_FLOAT_EQ(fill.anchorMax.x, 6.0f / 7);
  // The availability value goes through the notifying setter and is clamped by the limits.
  std::vector<float> heard;
  // The listener hears the value after clamping: 5 passes unchanged, while 100 is cut to the
  // handle's maximum and heard as 10.
  Handle(slider, "Handle").onValueChanged().AddListener([&](float v) { heard.push_back(v); });
  slider->SetAvailabilityValue(5);
  slider->SetAvailabilityValue(100);
  EXPECT_EQ(heard, (std::vector<float>{5, 10}));
  EXPECT_FLOAT_EQ(slider->AvailabilityValue(), 10);
}

TEST_F(SortFilterControlsFixture, AGroupShowsItsImagesOnlyWhileOneIsChosenAndMakesZavoButtonsOncePerName) {
  // `filterBtnGroup` names only A, B and C, so the inactive template and the holder are children
  // of the group's object without counting as its buttons.
  Json buttons = Json::array({test::SfSelectButton("A"), test::SfSelectButton("B"), test::SfSelectButton("C")});
  Json templ = test::SfSelectButton("Template");
  templ["active"] = false;
  buttons.push_back(templ);
  buttons.push_back(test::SfObject("Holder"));
  auto group = Live<UIFilterButtonGroup>(test::SfObject(
      "G", Json::array({{{"$type", "UIFilterButtonGroup"}, {"filterBtnGroup", {"A", "B", "C"}}, {"buttonTemplate", "Template"},
                         {"parentObject", "Holder"}}}),
      buttons));
  // Gives one character per button: "+" for the On image, "-" for the Off image, "." for neither.
  // It asks the group for its buttons at each call, so buttons made later show up in the string
  // too.
  const auto look = [&] {
    std::string s;
    for (const auto& b : group->Buttons()) {
      const bool on = test::SortFilterFixture::SfFind(b->gameObject(), "On")->activeSelf();
      const bool off = test::SortFilterFixture::SfFind(b->gameObject(), "Off")->activeSelf();
      s += on ? "+" : off ? "-" : ".";
    }
    return s;
  };
  const auto b = group->Buttons()[1];
  b->gameObject().GetComponent<plat::Button>()->Press();
  EXPECT_EQ(look(), "-+-") << "the first choice turns the others to not selected";
  EXPECT_TRUE(group->IsOwnSelect(1));
  // Index 3 equals the button count here; the query must answer false for it and not read beyond
  // the list.
  EXPECT_FALSE(group->IsOwnSelect(3)) << "past the last button";
  b->gameObject().GetComponent<plat::Button>()->Press();
  EXPECT_EQ(look(), "...") << "deselecting the last one turns every image off";
  // The button is selected directly, without a press, so the reset has to clear the button's own
  // state as well as the images. Both are checked.
  group->Buttons()[0]->SetSelectedState();
  group->ResetStateButtons();
  EXPECT_EQ(look(), "...");
  EXPECT_FALSE(group->IsOwnSelect(0));

  // Zavo buttons: names present are skipped, a name twice and new gives two buttons.
  auto model = std::make_shared<UIZavoFilterButtonGroupViewModel>();
  // "B" already exists from the layout and must be skipped. "Pike" is new and appears twice in the
  // same list.
  for (const char* name : {"B", "Pike", "Pike"}) {
    auto entry = std::make_shared<UIZavoFilterButtonViewModel>();
    entry->ZavoName = name;
    model->ZavoFilterButtonViewModelList.push_back(entry);
  }
  auto init = group->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  std::vector<std::string> keys;
  for (const auto& button : group->Buttons()) keys.push_back(button->FilterDisplayButton());
  // Both Pikes are kept, so a new name is compared with the buttons that stood before this call
  // and not with those added during it. The made buttons follow the layout's three.
  EXPECT_EQ(keys, (std::vector<std::string>{"A", "B", "C", "Pike", "Pike"}));
  EXPECT_EQ(group->Buttons()[3]->gameObject().parent()->name(), "Holder");
  // Presses the second Pike. The first shows "-", so two buttons with the same key still hold
  // separate states.
  group->Buttons()[4]->gameObject().GetComponent<plat::Button>()->Press();
  EXPECT_EQ(look(), "----+") << "a made button redraws its group";
  // Marks the model as changed before the view is updated again. By now Pike exists as well, so
  // the whole list is skipped and the count stays at five.
  model->SetChanged();
  auto again = group->UpdateViewAsync(1, {});
  engine.RunUntilComplete(again);
  EXPECT_EQ(group->Buttons().size(), 5u) << "no name is added twice by a later update";
}

TEST_F(SortFilterControlsFixture, ASortOptionIsSelectedOnceAndItsKeyIsItsObjectsName) {
  // The click button and the sort option sit on the same object, and the radio image starts
  // hidden, so its being shown later is the work of the press.
  auto option = Live<UISortDisplayButton>(test::SfObject(
      "Collect", Json::array({{{"$type", "Button"}}, {{"$type", "UISortDisplayButton"}, {"radioButtonObject", "Radio"}}}),
      Json::array({test::SfObject("Radio", Json::array(), Json::array(), false)})));
  int actions = 0;
  option->OnClickSelectButtonAction = [&] { ++actions; };
  option->gameObject().GetComponent<plat::Button>()->Press();
  // A second press must not switch the option off, as it would a filter button. The option is
  // deselected by `SetInactiveRadioButton`, which clears the flag and the image together.
  option->gameObject().GetComponent<plat::Button>()->Press();
  EXPECT_TRUE(option->OwnSelect);
  EXPECT_TRUE(test::SortFilterFixture::SfFind(option->gameObject(), "Radio")->activeSelf());
  EXPECT_EQ(actions, 2) << "the select action runs on every click";
  option->SetInactiveRadioButton();
  EXPECT_FALSE(option->OwnSelect);
  EXPECT_FALSE(test::SortFilterFixture::SfFind(option->gameObject(), "Radio")->activeSelf());
  // The key is stored as the object's name, so setting it renames the object; a lookup by the old
  // name would no longer find it.
  option->SetSortDisplayButton("Rarity");
  EXPECT_EQ(option->SortDisplayButton(), "Rarity");
  EXPECT_EQ(option->gameObject().name(), "Rarity");
}

TEST(SortFilterViewModelTest, LoadCopiesTheRecordsListsAndWriteKeepsWhatTheModelDoesNotSave) {
  // The market record's absent lists read as empty lists; the record stays as it was.
  auto market = std::make_shared<UISortFilterMarketTackleListData>();
  UISortFilterMarketTackleListDialogViewModel marketModel;
  // A leftover entry from before the load shows that loading replaces the list. If absent lists
  // were merely skipped, "STALE" would survive.
  marketModel.FilterDisplayLureList->push_back("STALE");
  marketModel.LoadSaveData(market);
  EXPECT_FALSE(market->FilterDisplayLureList.has_value());
  ASSERT_NE(marketModel.FilterDisplayLureList, nullptr);
  EXPECT_TRUE(marketModel.FilterDisplayLureList->empty()) << "an absent list clears what an earlier load left";
  // Editing the model's list after the load must not bring the record's absent list into being.
  marketModel.FilterDisplayLureList->push_back("BUG");
  EXPECT_FALSE(market->FilterDisplayLureList.has_value());
  UISortFilterMarketTackleListData marketOut;
  marketModel.WriteSaveData(marketOut);
  // Comparing an optional with a vector is false when the optional is empty, so this checks both
  // that the list was created and what it holds.
  EXPECT_EQ(marketOut.FilterDisplayLureList, (std::vector<std::string>{"BUG"}));

  // The item-craft model has no sort key: writing keeps the record's.
  auto stored = std::make_shared<UISortFilterItemCraftListData>();
  stored->SortDisplayOrder = "Kept";
  stored->FilterDisplaySkillEffectList = {"SHIELD"};
  UISortFilterItemCraftListDialogViewModel item;
  // A fresh model may already count as changed, as the land model below does, so the flag is
  // cleared to make the next check speak for the load alone.
  item.ClearChanged();
  item.LoadSaveData(stored);
  EXPECT_TRUE(item.WasChangedFlag());
  item.FilterDisplaySkillRangeList->push_back("CROSS");
  item.IsSaveFilter = true;
  UISortFilterItemCraftListData other;
  // The target has a sort key different from the loaded record's. "Other" must survive the write,
  // and "Kept" must not be carried across.
  other.SortDisplayOrder = "Other";
  item.WriteSaveData(other);
  EXPECT_EQ(other.SortDisplayOrder, "Other");
  EXPECT_EQ(other.FilterDisplaySkillEffectList, (std::vector<std::string>{"SHIELD"}));
  EXPECT_EQ(other.FilterDisplaySkillRangeList, (std::vector<std::string>{"CROSS"}));
  EXPECT_TRUE(other.IsSaveFilter);
  EXPECT_TRUE(stored->FilterDisplaySkillRangeList.empty()) << "the loaded record shares no list with the model";
  other.FilterDisplaySkillEffectList.push_back("BONUS");
  EXPECT_EQ(*item.FilterDisplaySkillEffectList, (std::vector<std::string>{"SHIELD"})) << "nor does the written one";

  // A fresh model has every list and pop-up model; the record keeps the lists alive.
  UISortFilterLandListDialogViewModel land;
  EXPECT_TRUE(land.WasChangedFlag());
  ASSERT_NE(land.FilterDisplayMajorZavoList, nullptr);
  ASSERT_NE(land.MajorZavoHelpPopupViewModel, nullptr);
  EXPECT_EQ(land.AvailabilityHelpPopupViewModel->MaxHeight, 740);
  {
    // The local handle to the record ends with this block, before the list is read, so the list
    // must belong to something the model itself still holds.
    auto landRecord = std::make_shared<UISortFilterLandListData>();
    landRecord->FilterDisplayMajorZavoList = {"Epic"};
    land.LoadSaveData(landRecord);
  }
  EXPECT_EQ(*land.FilterDisplayMajorZavoList, (std::vector<std::string>{"Epic"}));
}

TEST(SortFilterMatchingTest, TackleGroupsMatchUpperCasedKeysAvailabilityAloneAndSkillsFromLevelOne) {
  // The last two numbers are the skill level, 2, and the mint times, 3. The 3..3 case below passes
  // on that 3, and a lower end of 4 rejects it.
  const TackleFilterFacts tackle{"BUG", "HYBRID", "EPIC", true, "SHIELD", "CROSS", 2, 3};
  TackleFilterFacts noSkill = tackle;
  noSkill.skillLevel = 0;
  TackleFilterFacts unavailable = tackle;
  unavailable.isAvailable = false;
  struct Case {
    const char* name;
    TackleFilterSelection selection;
    TackleFilterFacts facts;
    bool passes;
  };
  // Starts from a default selection and applies one change, so a row names just the groups it
  // tests. The first row shows that untouched groups let everything through.
  const auto sel = [](auto change) {
    TackleFilterSelection s;
    change(s);
    return s;
  };
  // One match is enough inside a group, but all chosen groups must match: lure BUG fits, yet reel
  // MANUAL against HYBRID rejects the tackle. Availability keys are compared exactly, unlike the
  // lure, rarity and skill keys, which may come in another case. Choosing both availability keys
  // lets unavailable tackle pass.
  const std::vector<Case> cases{
      {"nothing chosen", {}, tackle, true},
      {"lower-case lure", sel([](auto& s) { s.lure = {"bug"}; }), tackle, true},
      {"another lure", sel([](auto& s) { s.lure = {"SHRIMP"}; }), tackle, false},
      {"any of a group", sel([](auto& s) { s.rarity = {"RARE", "Epic"}; }), tackle, true},
      {"every group", sel([](auto& s) { s.lure = {"BUG"}; s.reel = {"MANUAL"}; }), tackle, false},
      {"Available alone", sel([](auto& s) { s.available = {"Available"}; }), unavailable, false},
      {"Available alone keeps", sel([](auto& s) { s.available = {"Available"}; }), tackle, true},
      {"the other key alone", sel([](auto& s) { s.available = {"Unavailable"}; }), unavailable, true},
      {"both keys", sel([](auto& s) { s.available = {"Available", "Unavailable"}; }), unavailable, true},
      {"Available is exact", sel([](auto& s) { s.available = {"AVAILABLE"}; }), tackle, false},
      {"skill effect", sel([](auto& s) { s.skillEffect = {"shield"}; }), tackle, true},
      {"skill level 0", sel([](auto& s) { s.skillEffect = {"SHIELD"}; }), noSkill, false},
      {"skill range level 0", sel([](auto& s) { s.skillRange = {"CROSS"}; }), noSkill, false},
      {"mint ends included", sel([](auto& s) { s.mintTimesBottom = 3; s.mintTimesTop = 3; }), tackle, true},
      {"mint below", sel([](auto& s) { s.mintTimesBottom = 4; }), tackle, false},
  };
  for (const auto& c : cases) EXPECT_EQ(TackleFilterPasses(c.selection, c.facts), c.passes) << c.name;
}

TEST(SortFilterMatchingTest, OtherItemsLandsCraftsAndTokenRecipes) {
  const OtherItemFilterFacts skillItem{"SKILL_ITEM", "SHIELD", "CROSS"};
  const OtherItemFilterFacts whale{"WHALE", "", ""};
  // The chosen key is compared without regard to case and may be just part of the kind: "skill" is
  // found in "SKILL_ITEM".
  EXPECT_TRUE(OtherItemFilterPasses({"skill"}, {}, {}, skillItem)) << "a part of the kind's name";
  EXPECT_FALSE(OtherItemFilterPasses({"ZAVO"}, {}, {}, skillItem));
  EXPECT_TRUE(OtherItemFilterPasses({}, {"shield"}, {"CROSS"}, skillItem));
  EXPECT_FALSE(OtherItemFilterPasses({}, {"SHIELD"}, {}, whale)) << "only skill items pass the skill groups";

  struct LandCase {
    LandCatchRates rates;
    const char* major;
  };
  // The largest rate wins and a tie goes to the earlier place: in {0, 5, 5, 3, 1} places 1 and 2
  // share 5, so place 1, Legendary, is the answer. By the same rule five equal rates, all zero
  // included, give Whale.
  for (const auto& c : {LandCase{{0, 5, 5, 3, 1}, "Legendary"}, LandCase{{0, 1, 6, 3, 1}, "Epic"},
                        LandCase{{2, 2, 2, 2, 2}, "Whale"}, LandCase{{0, 0, 0, 0, 0}, "Whale"},
                        LandCase{{0, 0, 0, 4, 4}, "Rare"}}) {
    EXPECT_EQ(LandMajorZavo(c.rates), c.major);
  }
  EXPECT_TRUE(LandMajorZavoPasses({"Legendary"}, {0, 5, 5, 3, 1}));
  EXPECT_FALSE(LandMajorZavoPasses({"Legendary"}, {0, 1, 6, 3, 1}));
  EXPECT_FALSE(LandMajorZavoPasses({"legendary"}, {0, 5, 5, 3, 1})) << "compared exactly";
  // The limit is ten times the slider value and is included: 5 admits 50 but not 50.5, and 0
  // admits nothing above 0.
  EXPECT_TRUE(LandAvailabilityPasses(5, 50));
  EXPECT_FALSE(LandAvailabilityPasses(5, 50.5));
  EXPECT_TRUE(LandAvailabilityPasses(0, 0));
  EXPECT_FALSE(LandAvailabilityPasses(0, 1));

  const ItemSkillFacts shieldCross{true, "SHIELD", "CROSS"};
  EXPECT_TRUE(ItemCraftFilterPasses({"SHIELD"}, {"CROSS"}, shieldCross));
  EXPECT_FALSE(ItemCraftFilterPasses({"SHIELD"}, {"ALL"}, shieldCross));
  // Default facts describe an item without a skill, which cannot pass once a skill group is
  // chosen.
  EXPECT_FALSE(ItemCraftFilterPasses({"SHIELD"}, {}, ItemSkillFacts{}));
  // One choice covers all four lure-type ranges, whatever its case. The rule runs one way: the
  // check after the loop shows that choosing BUG_LURE_TYPE does not bring in SAME_LURE_TYPE.
  for (const char* range : {"SAME_LURE_TYPE", "BUG_LURE_TYPE", "SHRIMP_LURE_TYPE", "ZAVO_LURE_TYPE"})
    EXPECT_TRUE(ItemSkillRangeMatches({"same_lure_type"}, range)) << range;
  EXPECT_FALSE(ItemSkillRangeMatches({"BUG_LURE_TYPE"}, "SAME_LURE_TYPE"));

  EXPECT_TRUE(TokenCraftFilterPasses({"Carp"}, {"Pike", "Carp"})) << "either zavo of a recipe";
  EXPECT_FALSE(TokenCraftFilterPasses({"carp"}, {"Carp"}));
  // With nothing chosen, even a recipe without zavo passes.
  EXPECT_TRUE(TokenCraftFilterPasses({}, {}));
  EXPECT_EQ(AvatarCraftGenders({"Male", "female"}), (std::vector<std::string>{"MALE", "FEMALE"}));
}

TEST(SortFilterMatchingTest, TheZavoPageGrowsByEveryStartedRowOfThreeBeyondTwentyFour) {
  // Up to 24 buttons the height passed in comes back unchanged. Beyond that it no longer matters:
  // 25 to 27 buttons start one extra row and give 1140, and each further started row adds 110, so
  // 28 gives 1250 and 31 gives 1360.
  for (const auto& [buttons, height] : std::vector<std::pair<std::size_t, float>>{
           {0, 500}, {24, 500}, {25, 1140}, {26, 1140}, {27, 1140}, {28, 1250}, {30, 1250}, {31, 1360}}) {
    EXPECT_FLOAT_EQ(ZavoFilterPageHeight(buttons, 500), height) << buttons;
  }
}

}  // namespace
}  // namespace nerolu
