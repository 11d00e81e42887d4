// The tips dialog opened through UIUtil on its real template, over a running page changer:
// the tutorial's pages with their pictures (later pages keep the last picture), the page
// counter, the button groups, skip, and the decision, which then changes to the shop; the
// first-fishing tip with its own label, picture layout and no close button, whose decision
// changes no page; every opening from the first page, in the mode the opener wrote.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/page/facade/KivPage.h"
#include "game/ui/dialog/tips/UITipsDialog.h"
#include "game/ui/dialog/tips/UITipsDialogViewModel.h"
#include "game/ui/facade/UIUtil.h"
#include "platform/engine/Transform.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/game/ui/dialog/WithPageChanger.h"

namespace nerolu::test {
namespace {

constexpr const char* kFirstFishingText = "Tap a zone when a zavo bites to land the catch.";

/// The dialogs over a page changer on page "A" whose graph also has the page "Shop".
class TipsDialogTest : public WithPageChanger<DialogFixture> {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    StartPageChanger();
    model = Model<UITipsDialogViewModel>();
  }
  void TearDown() override {
    pages.reset();
    kiv::SceneChanger::ResetForTest();
    DialogFixture::TearDown();
  }
  void StartPageChanger() {
    kiv::SceneChanger::ResetForTest();
    kiv::PageSettingsBase::RegisterSettingsTypes();
    plat::ComponentRegistry::Register<kiv::test::RecordingMainUI>("RecordingMainUI");
    plat::ComponentRegistry::Register<kiv::test::RecordingTask>("RecordingTask");
    plat::ComponentRegistry::Register<kiv::test::RecordingViewController>("RecordingViewController");
    // Pages without scenes of their own (and no default scene): the change loads no scene,
    // so the dialogs' objects stay.
    Put("UI/TipsMain.prefab", nlohmann::json{{"name", "TipsMain"}, {"rect", true}, {"components", {{{"$type", "RecordingMainUI"}}}}});
    Put("Page/TipsA.asset", nlohmann::json{{"$type", "PageSettings"}, {"pageName", "A"}, {"uiRef", "UI/TipsMain.prefab"}});
    Put("Page/TipsShop.asset",
        nlohmann::json{{"$type", "PageSettings"}, {"pageName", "Shop"}, {"uiRef", "UI/TipsMain.prefab"}});
    Put("Page/TipsRoot.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"},
                       {"category", "Main"},
                       {"pageTransitionDataList",
                        {{{"debugName", "A"}, {"pageSettings", "Page/TipsA.asset"}},
                         {{"debugName", "Shop"}, {"pageSettings", "Page/TipsShop.asset"}}}}});
    StartPageChangerOn("A", "Page/TipsRoot.asset");
  }

  plat::Task<std::int64_t> OpenTips(EUITipsDialogDisplayMode mode, std::vector<std::string> texts) {
    model->DisplayMode = mode;
    model->ContentTextList = std::move(texts);
    return OpenShown(&UIUtil::OpenTipsDialogAsync, "Tips");
  }
  std::shared_ptr<UITipsDialog> View() const { return DialogAs<UITipsDialog>("Tips"); }
  [[nodiscard]] std::string Picture() const { return View()->img.Get(*View())->spriteName(); }
  [[nodiscard]] const plat::RectTransform& PictureRect() const {
    return dynamic_cast<const plat::RectTransform&>(View()->img.Get(*View())->transform());
  }
  /// Frames for a page change to start and end; the page then.
  std::string PageAfterChange() {
    Frames(3);
    EXPECT_TRUE(RunUntil([&] { return !changer->IsPageChanging(); }));
    return changer->CurrentPageName();
  }

  std::shared_ptr<UITipsDialogViewModel> model;
};

TEST_F(TipsDialogTest, TheTutorialPagesThroughItsTextsKeepingTheLastPictureThenOpensTheShop) {
  // Four pages over the template's three pictures.
  auto opening = OpenTips(EUITipsDialogDisplayMode::Default, {"one", "two", "three", "four"});
  struct Page {
    const char* text;
    const char* picture;
    const char* counter;
    bool last;
  };
  const std::vector<Page> shown = {{"one", "Tips/tips_01", "1 / 4", false},
                                   {"two", "Tips/tips_02", "2 / 4", false},
                                   {"three", "Tips/tips_03", "3 / 4", false},
                                   {"four", "Tips/tips_03", "4 / 4", true}};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(shown[i].text);
    if (i > 0) EXPECT_TRUE(Tap("Tips", "TwoButtons/Next"));
    EXPECT_EQ(LabelText("Tips", "Content"), shown[i].text);
    EXPECT_EQ(Picture(), shown[i].picture);
    EXPECT_TRUE(IsObjectShown("Tips", "PageCount"));
    EXPECT_EQ(LabelText("Tips", "PageCount"), shown[i].counter);
    EXPECT_EQ(IsObjectShown("Tips", "TwoButtons"), !shown[i].last);
    EXPECT_EQ(IsObjectShown("Tips", "OneButton"), shown[i].last);
  }
  View()->OnClickNextBtn();  // past the last page: nothing
  EXPECT_EQ(View()->PageNumber(), 3);
  EXPECT_EQ(LabelText("Tips", "Content"), "four");
  EXPECT_EQ(LabelText("Tips", "PageCount"), "4 / 4");
  EXPECT_TRUE(IsObjectShown("Tips", "Close"));
  EXPECT_EQ(LabelText("Tips", "OneButton/Decision/Label"), "Visit the shop");

  EXPECT_TRUE(Tap("Tips", "OneButton/Decision"));
  EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Decision"));
  EXPECT_EQ(PageAfterChange(), "Shop") << "the tutorial's decision opens the shop";
}

TEST_F(TipsDialogTest, OneTextShowsTheDecisionAtOnceWithoutACounterAndSkipClosesWithSkip) {
  auto single = OpenTips(EUITipsDialogDisplayMode::Default, {"only"});
  EXPECT_EQ(LabelText("Tips", "Content"), "only");
  EXPECT_FALSE(IsObjectShown("Tips", "PageCount"));
  EXPECT_FALSE(IsObjectShown("Tips", "TwoButtons"));
  EXPECT_TRUE(IsObjectShown("Tips", "OneButton"));
  EXPECT_TRUE(Tap("Tips", "Close"));
  EXPECT_EQ(RunToEnd(single), kiv::Kiv::H("Cancel"));

  auto skipped = OpenTips(EUITipsDialogDisplayMode::Default, {"a", "b"});
  EXPECT_TRUE(IsObjectShown("Tips", "PageCount"));
  EXPECT_EQ(LabelText("Tips", "PageCount"), "1 / 2");
  EXPECT_TRUE(IsObjectShown("Tips", "TwoButtons"));
  EXPECT_FALSE(IsObjectShown("Tips", "OneButton"));
  EXPECT_TRUE(Tap("Tips", "TwoButtons/Skip"));
  EXPECT_EQ(RunToEnd(skipped), kiv::Kiv::H("Skip"));
  EXPECT_EQ(PageAfterChange(), "A") << "skip stays on the page";
}

TEST_F(TipsDialogTest, EachModeDrawsItsOwnLayoutAndEveryOpeningStartsAtTheFirstPage) {
  struct Mode {
    const char* name;
    EUITipsDialogDisplayMode mode;
    const char* text;
    const char* picture;
    glm::vec2 size;
    float y;
    bool closeButton;
    const char* decisionLabel;
  };
  // Each opening after one of the other mode: nothing of the earlier mode may stay.
  const std::vector<Mode> modes = {
      {"first fishing", EUITipsDialogDisplayMode::FirstFishing, kFirstFishingText, "Tips/first_fishing_01", {704, 528},
       -36, false, "START"},
      {"tutorial after it", EUITipsDialogDisplayMode::Default, "one", "Tips/tips_01", {800, 450}, -16, true,
       "Visit the shop"},
      {"tutorial again, left on page two before", EUITipsDialogDisplayMode::Default, "one", "Tips/tips_01", {800, 450},
       -16, true, "Visit the shop"},
      {"first fishing after the tutorial", EUITipsDialogDisplayMode::FirstFishing, kFirstFishingText,
       "Tips/first_fishing_01", {704, 528}, -36, false, "START"},
  };
  std::optional<float> x;
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.name);
    auto opening = OpenTips(m.mode, {"one", "two"});
    if (!x) x = PictureRect().anchoredPosition.x;
    EXPECT_EQ(View()->PageNumber(), 0);
    EXPECT_EQ(LabelText("Tips", "Content"), m.text);
    EXPECT_EQ(Picture(), m.picture);
    EXPECT_EQ(PictureRect().sizeDelta, m.size);
    EXPECT_EQ(PictureRect().anchoredPosition.y, m.y);
    EXPECT_EQ(PictureRect().anchoredPosition.x, *x) << "the horizontal place stays";
    EXPECT_EQ(IsObjectShown("Tips", "Close"), m.closeButton);
    EXPECT_EQ(LabelText("Tips", "OneButton/Decision/Label"), m.decisionLabel);
    if (m.mode == EUITipsDialogDisplayMode::Default) {
      EXPECT_EQ(LabelText("Tips", "PageCount"), "1 / 2");
      EXPECT_TRUE(Tap("Tips", "TwoButtons/Next"));  // left on page two
      EXPECT_EQ(LabelText("Tips", "Content"), "two");
      EXPECT_TRUE(Tap("Tips", "Close"));
      EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Cancel"));
      continue;
    }
    EXPECT_FALSE(IsObjectShown("Tips", "PageCount")) << "one tip, no counter";
    EXPECT_TRUE(IsObjectShown("Tips", "OneButton"));
    EXPECT_FALSE(IsObjectShown("Tips", "TwoButtons"));
    EXPECT_TRUE(Tap("Tips", "OneButton/Decision"));
    EXPECT_EQ(RunToEnd(opening), kiv::Kiv::H("Decision"));
    EXPECT_EQ(PageAfterChange(), "A") << "the first-fishing decision changes no page";
  }
}

}  // namespace
}  // namespace nerolu::test
