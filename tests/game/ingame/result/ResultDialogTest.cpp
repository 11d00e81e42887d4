// The result dialog with the shipped row template: no rows (the cooler box), one and
// three rows in list order, a refresh that replaces the rows, the total weight and its
// width fit; its decision and the whale appearance dialog's close once per showing with
// Decision.

#include "tests/game/ingame/result/InGameResultPageSupport.h"

#include <initializer_list>
#include <stdexcept>

#include "framework/ui/dialog/UIDialogResult.h"
#include "game/ui/dialog/result/UIResultDialog.h"
#include "game/ui/dialog/whale/UIWhaleAppearanceDialog.h"
#include "game/ui/parts/result/ResultTexts.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/layout/LayoutGroup.h"
#include "platform/ui/text/Text.h"

namespace nerolu::test {
namespace {

// The result row a shipped template holds under its "Templates".
std::string ShippedResultRowText(const char* address) {
  // Descends from the asset's root to the child named "Templates" and returns the first
  // "ResultContent" under it as text. ResultPageAssetText supplies the raw JSON, so no game object
  // is created here.
  const nlohmann::json tree = nlohmann::json::parse(ResultPageAssetText(address));
  for (const auto& part : tree.at("children"))
    if (part.value("name", "") == "Templates")
      for (const auto& row : part.at("children"))
        if (row.value("name", "") == "ResultContent") return row.dump();
  // An asset without such a row gives an empty object, so a comparison fails when just one of two
  // assets has lost its row.
  return "{}";
}

// Rows are shared pointers so that a test can later check that a row on screen holds this very
// view model and not an equal copy.
std::shared_ptr<UIResultContentViewModel> DialogRow(EGameFinishResultHitResult state, const char* weight, bool isNew) {
  auto row = std::make_shared<UIResultContentViewModel>();
  row->State = state;
  row->Weight = weight;
  row->IsNew = isNew;
  return row;
}

// Adds to the page fixture the two dialog templates and a list of the dialogs a test creates, so
// that they can be destroyed before the base fixture is taken down.
class ResultDialogTest : public InGameResultPageTest {
 protected:
  void SetUp() override {
    InGameResultPageTest::SetUp();
    // The toolkit's button and label, as the client's own registry names them.
    if (!plat::ComponentRegistry::Contains("Button"))
      plat::ComponentRegistry::Register<plat::Button>("Button", [](plat::Button&, const nlohmann::json&) {});
    // Registrations are static and outlast a test, hence the check before each one. The readers
    // are empty, so properties a template sets on its Button and Text components are not applied;
    // tests set texts themselves.
    if (!plat::ComponentRegistry::Contains("Text"))
      plat::ComponentRegistry::Register<plat::Text>("Text", [](plat::Text&, const nlohmann::json&) {});
    // The client's own templates, as its dialog settings list them.
    Put("UI/ResultDialog.prefab", ResultPageAssetText("Game/UI/Dialog/result/UIResultDialog.prefab"));
    Put("UI/WhaleAppearanceDialog.prefab", ResultPageAssetText("Game/UI/Dialog/whale/UIWhaleAppearanceDialog.prefab"));
  }

  // A failed load is reported and answered with null, since gtest's ASSERT macros cannot be used
  // in a function that returns a value. Callers must check the pointer before using it.
  template <class Dialog>
  std::shared_ptr<Dialog> MakeDialog(const char* address) {
    auto loaded = store.LoadAsset<plat::GameObject>(address);
    EXPECT_EQ(loaded.Status(), plat::AsyncOperationStatus::Succeeded) << address;
    if (loaded.Status() != plat::AsyncOperationStatus::Succeeded) return nullptr;
    // The list owns the instance and the returned pointer refers to a component on it. The frame
    // stepped next lets the new object start before a test touches it.
    objects_.push_back(plat::GameObject::Instantiate(*loaded.Result()));
    engine.StepFrame();
    return objects_.back()->GetComponent<Dialog>();
  }
  // The view model has to be set first, because InitializeAsync takes none and binds the one the
  // dialog already holds.
  void Refresh(UIResultDialog& dialog, std::shared_ptr<UIResultDialogViewModel> model) {
    dialog.SetDialogViewModel(std::move(model));
    auto bind = dialog.InitializeAsync({});
    engine.RunUntilComplete(bind, 100);
    engine.StepFrame();  // the rows of the last refresh go at the end of the frame
  }
  void Open(kiv::UIDialogBase& dialog) {
    auto open = dialog.OpenAsync({});
    engine.RunUntilComplete(open, 100);
  }
  // A path that is not found reads as hidden, so an expectation of false also holds for a child
  // that does not exist. The check looks at the object's own active flag and not at its parents'.
  static bool ShownIn(const kiv::UIDialogBase& dialog, const char* path) {
    const auto* found = dialog.transform().Find(path);
    return found && found->gameObject().activeSelf();
  }
  // Destroyed objects leave at the end of a frame, so one more frame is stepped while the base
  // fixture's engine is still up. The base teardown comes last for that reason.
  void TearDown() override {
    for (const auto& object : objects_) plat::Object::Destroy(object.get());
    objects_.clear();
    engine.StepFrame();
    InGameResultPageTest::TearDown();
  }

 private:
  std::vector<std::shared_ptr<plat::GameObject>> objects_;
};

// Both rows are compared as serialised JSON. The parser sorts object keys, so key order in the
// assets does not matter, but values, children and component order do. A change to the row in one
// template must be made in the other as well.
TEST_F(ResultDialogTest, TheDialogsRowIsTheResultPagesRow) {
  EXPECT_EQ(ShippedResultRowText("Game/UI/Dialog/result/UIResultDialog.prefab"),
            ShippedResultRowText("Game/UI/UIInGameResult.prefab"));
}

TEST_F(ResultDialogTest, ListsOneRowPerHitUnderTheTotalWeight) {
  using R = EGameFinishResultHitResult;
  // The total is passed in and not added up by the dialog: the case of three hits has rows of 2,
  // 1234.75 and 3 with a total of 1234.75, and that total is what has to appear.
  struct Case {
    const char* name;
    std::vector<std::shared_ptr<UIResultContentViewModel>> rows;
    const char* totalWeight;
    const char* totalShown;
    std::vector<const char*> rowWeights;
    std::vector<const char*> icons;
  };
  const Case cases[] = {
      {"no hits", {}, "0", "0", {}, {}},
      {"one catch", {DialogRow(R::SUCCESS, "0.5", true)}, "0.5", "0<size=40>.5", {"0<size=20>.5"}, {"result_icon_get"}},
      {"three hits in list order",
       {DialogRow(R::LINE_BROKEN, "2", true), DialogRow(R::SUCCESS, "1234.75", true), DialogRow(R::TACKLE_BROKEN, "3", false)},
       "1234.75",
       "1,234<size=40>.75",
       {"2", "1,234<size=20>.75", "3"},
       {"result_icon_line_broken", "result_icon_get", "result_icon_tackle_broken"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a dialog of its own, so no rows of an earlier case can be counted. Replacing
    // rows within one dialog is the next test's subject.
    const auto dialog = MakeDialog<UIResultDialog>("UI/ResultDialog.prefab");
    ASSERT_NE(dialog, nullptr);
    auto model = std::make_shared<UIResultDialogViewModel>();
    model->ResultContentViewModelList = c.rows;
    model->TotalWeight = c.totalWeight;
    Refresh(*dialog, model);

    EXPECT_EQ(dialog->CurrentViewModel(), model);
    const auto& rows = *dialog->transform().Find("List/Rows");
    // The child count must equal the row count exactly, which also proves that the hidden template
    // does not sit among the rows.
    ASSERT_EQ(rows.childCount(), static_cast<int>(c.rows.size()));
    for (int i = 0; i < rows.childCount(); ++i) {
      const auto& row = rows.GetChild(i);
      const auto content = row.gameObject().GetComponent<UIResultContent>();
      ASSERT_NE(content, nullptr);
      // Comparing shared pointers checks identity, so this fixes the order of the rows as well as
      // their content.
      EXPECT_EQ(content->CurrentViewModel(), c.rows[static_cast<std::size_t>(i)]) << i;
      EXPECT_TRUE(row.gameObject().activeSelf()) << i << ": the template is hidden, its rows are not";
      EXPECT_EQ(row.Find("WeightRow/Weight")->gameObject().GetComponent<UIText>()->GetText(), c.rowWeights[static_cast<std::size_t>(i)]);
      EXPECT_EQ(row.Find("Icon")->gameObject().GetComponent<plat::Image>()->spriteName(), c.icons[static_cast<std::size_t>(i)]);
    }
    // The cooler box and the area background are opposites: an empty list shows the first, and a
    // single row is enough to switch to the second.
    EXPECT_EQ(ShownIn(*dialog, "List/CoolerBox"), c.rows.empty());
    EXPECT_EQ(ShownIn(*dialog, "List/ZavoAreaBg"), !c.rows.empty());
    // The height is set on "List", the parent of the rows. Three rows give 3 * 122 + 36 = 402, and
    // no rows give 36.
    EXPECT_FLOAT_EQ(dialog->transform().Find("List")->gameObject().GetComponent<plat::RectTransform>()->sizeDelta.y,
                    static_cast<float>(c.rows.size()) * 122.0f + 36.0f);
    EXPECT_EQ(dialog->transform().Find("WeightGroup/WeightTotal")->gameObject().GetComponent<UIText>()->GetText(), c.totalShown);
  }
}

TEST_F(ResultDialogTest, ARefreshReplacesTheRowsAndFitsAnOverlongTotal) {
  using R = EGameFinishResultHitResult;
  const auto dialog = MakeDialog<UIResultDialog>("UI/ResultDialog.prefab");
  ASSERT_NE(dialog, nullptr);
  auto first = std::make_shared<UIResultDialogViewModel>();
  first->ResultContentViewModelList = {DialogRow(R::SUCCESS, "1", true), DialogRow(R::MISS, "2", false),
                                       DialogRow(R::SUCCESS, "3", false)};
  first->TotalWeight = "4";
  Refresh(*dialog, first);
  ASSERT_EQ(dialog->transform().Find("List/Rows")->childCount(), 3);

  auto second = std::make_shared<UIResultDialogViewModel>();
  second->ResultContentViewModelList = {DialogRow(R::MISS, "7.25", true)};
  second->TotalWeight = "123456789.125";
  const auto total = dialog->transform().Find("WeightGroup/WeightTotal")->gameObject().GetComponent<UIText>();
  // The limit has to be in place before the refresh, since the width fit is worked out while the
  // dialog binds. Ten is far narrower than the total's twelve digits.
  total->maxWidth = 10;
  // The same dialog is bound a second time. Refresh also steps a frame, without which the three
  // old rows would still be counted below.
  Refresh(*dialog, second);
  const auto& rows = *dialog->transform().Find("List/Rows");
  ASSERT_EQ(rows.childCount(), 1) << "the rows of the first refresh are gone";
  EXPECT_EQ(rows.GetChild(0).gameObject().GetComponent<UIResultContent>()->CurrentViewModel(), second->ResultContentViewModelList[0]);
  // The row's model has IsNew set to true, so it is the MISS state that keeps the mark hidden.
  EXPECT_FALSE(rows.GetChild(0).Find("NewIcon")->gameObject().activeSelf()) << "a miss never shows the new mark";
  EXPECT_FLOAT_EQ(dialog->transform().Find("List")->gameObject().GetComponent<plat::RectTransform>()->sizeDelta.y, 158.0f);
  EXPECT_EQ(total->GetText(), "123,456,789<size=40>.125");
  const auto group = dialog->transform().Find("WeightGroup")->gameObject().GetComponent<plat::HorizontalLayoutGroup>();
  // The label's width depends on its font, so the expected padding is worked out from the width
  // measured after the refresh instead of being written as a number.
  const auto padding = ResultTexts::WidthFitPadding(total->GetTextWidth(), 10);
  ASSERT_TRUE(padding.has_value()) << "the total is wider than 10";
  // A negative padding on both sides widens the group evenly, which keeps the overlong total
  // centred.
  EXPECT_LT(*padding, 0);
  EXPECT_FLOAT_EQ(group->paddingLeft, static_cast<float>(*padding));
  EXPECT_FLOAT_EQ(group->paddingRight, static_cast<float>(*padding));

  // A total that is no number ends the refresh with the parse failure.
  auto broken = std::make_shared<UIResultDialogViewModel>();
  broken->TotalWeight = "heavy";
  dialog->SetDialogViewModel(broken);
  // Starting the bind is outside the EXPECT_THROW, so the parse failure has to travel through the
  // task and come out when the engine runs it.
  auto bind = dialog->InitializeAsync({});
  EXPECT_THROW(engine.RunUntilComplete(bind, 100), std::invalid_argument);
}

// A press must count once, yet the dialog has to be usable again afterwards. Both dialogs run
// through the same steps by way of their common base class.
TEST_F(ResultDialogTest, TheDecisionClosesOncePerShowing) {
  const auto result = MakeDialog<UIResultDialog>("UI/ResultDialog.prefab");
  const auto whale = MakeDialog<UIWhaleAppearanceDialog>("UI/WhaleAppearanceDialog.prefab");
  ASSERT_NE(result, nullptr);
  ASSERT_NE(whale, nullptr);
  auto empty = std::make_shared<UIResultDialogViewModel>();
  empty->TotalWeight = "0";
  Refresh(*result, empty);
  // The whale dialog's empty view model leaves its scene's texts in place.
  whale->TitleText()->set_text("A whale is here");
  whale->SetDialogViewModel(std::make_shared<UIWhaleAppearanceDialogViewModel>());
  auto bindWhale = whale->InitializeAsync({});
  EXPECT_NO_THROW(engine.RunUntilComplete(bindWhale, 100));
  EXPECT_EQ(whale->TitleText()->text(), "A whale is here");

  for (kiv::UIDialogBase* dialog : std::initializer_list<kiv::UIDialogBase*>{result.get(), whale.get()}) {
    SCOPED_TRACE(dialog->gameObject().name());
    // The second round reopens the same dialog without binding it again, which shows that the mark
    // left by the first press is reset by opening and that the bound content is not needed anew.
    for (int showing = 0; showing < 2; ++showing) {
      Open(*dialog);
      ASSERT_TRUE(dialog->gameObject().activeSelf());
      // Two decisions and a cancel arrive before the engine runs again, so the close has not
      // finished when the later presses come. The result must stay Decision and not turn into the
      // cancel that was pressed last.
      dialog->DecisionButton()->onClick().Invoke();
      dialog->DecisionButton()->onClick().Invoke();
      dialog->CancelButton()->onClick().Invoke();  // the first press took this showing
      ASSERT_TRUE(engine.RunUntil([&] { return dialog->IsClosed(); }, 100)) << showing;
      EXPECT_EQ(dialog->DialogResult(), kiv::UIDialogResult::Decision) << showing;
    }
  }
}

}  // namespace
}  // namespace nerolu::test
