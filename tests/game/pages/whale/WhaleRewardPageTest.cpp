// The whale reward page against the local game server: one panel per whale out, in the
// server's order, in front of the history button, with the two kept children untouched; a
// pull rebuilds the panels (three then two, not five) from the server while the opening
// used the whale cache; two pulls in a row reload once; a failing pull still ends its
// loading level and flag; the history button changes to the history page by its name;
// offline nothing is asked and no panel shows.

#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "framework/ui/facade/KivUI.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/ingame/result/UICommonWhaleRewardContent.h"
#include "game/pages/whale/reward/UIWhaleReward.h"
#include "game/pages/whale/reward/UIWhaleRewardMainViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "game/ui/parts/result/UIWhaleRewardContentViewModel.h"
#include "platform/async/Task.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/whale/WhalePageFixture.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/WhaleMasters.h"

namespace nerolu::test {
namespace {

namespace gs = kiv::test::gameserver;

// Drives the reward page from both ends: the tests edit the server's whale list or fail a request,
// trigger the page through its own refresh event or button, and then compare the scroll content,
// the view models and the server's request count.
class WhaleRewardPageTest : public WhalePageFixture {
 protected:
  // Clears the list first, so exactly these three whales are out, in this order. The first
  // record's id is 2^63 + 1, which does not fit a signed 64-bit integer. The two small numbers are
  // the difficulty and then the hits: 5 and 2 for the first whale.
  void ThreeWhalesOut() {
    peer.server.EditState([](gs::ModelState& state) {
      state.currentWhales.clear();
      gs::AddCurrentWhale(state, gs::kSpermWhaleMasterId, 9223372036854775809ULL, 5, 2, "1234.56789", 1740863100000);
      gs::AddCurrentWhale(state, gs::kBelugaMasterId, 81, 3, 3, "0.5", 1740863100000);
      gs::AddCurrentWhale(state, gs::kBlueWhaleMasterId, 82, 10, 0, "100", 1740863100000);
    });
  }

  // The cast gives null when another kind of page is shown. A fatal assertion cannot be used in a
  // function that returns a value, so the callers assert on the result themselves.
  std::shared_ptr<UIWhaleReward> OpenReward() {
    ChangeToPage("WhaleReward");
    auto page = std::dynamic_pointer_cast<UIWhaleReward>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    Settle();
    return page;
  }
  /// Runs frames until no load is under way (the server answers on its own thread).
  void Settle() {
    // These frames give a load that was just requested time to raise its loading; without them the
    // wait below could find none open and end too early.
    engine.StepFrames(2);
    EXPECT_TRUE(engine.RunUntil([] { return !kiv::KivUI::IsOpenLoading(); }, 3000));
    // A few more frames let changes that follow the end of the loading, such as removed panels,
    // reach the hierarchy.
    engine.StepFrames(3);
  }

  /// The live children of the scroll content by name, panels by their whale's name.
  static std::vector<std::string> Content(const UIWhaleReward& page) {
    std::vector<std::string> names;
    const auto content = page.scrollContentBg.Get(page);
    // A missing content gives an empty list, which the comparisons report as a difference instead
    // of crashing.
    if (!content) return names;
    for (int i = 0; i < content->childCount(); ++i) {
      const auto& child = content->GetChild(i);
      // A destroyed object can still stand among the children for a while, so dead ones are
      // skipped and not counted as panels.
      if (!child.gameObject().IsAlive()) continue;
      if (const auto panel = child.gameObject().GetComponent<UICommonWhaleRewardContent>()) {
        const auto model = panel->CurrentViewModel();
        // A panel without a view model is listed as "panel:?", so it still counts and shows up in
        // a failed comparison.
        names.push_back("panel:" + (model ? model->WhaleName : std::string("?")));
      } else {
        names.push_back(child.gameObject().name());
      }
    }
    return names;
  }

  // Invokes the refresh event directly, with no drag gesture, and runs no frames. Two calls in a
  // row therefore reach the page with no frame between them, and the caller has to run the engine
  // afterwards.
  void Pull(const UIWhaleReward& page) {
    const auto refresh = page.refreshFunction.Get(page);
    ASSERT_NE(refresh, nullptr);
    refresh->OnRefresh().Invoke();
  }
};

TEST_F(WhaleRewardPageTest, ThePanelsStandInTheServersOrderBeforeTheHistoryButton) {
  ThreeWhalesOut();
  OpenStart(true);
  const auto page = OpenReward();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Content(*page), (std::vector<std::string>{"panel:Sperm Whale", "panel:Beluga", "panel:Blue Whale",
                                                      "WhaleHistoryButton", "Loading#Transparent"}));
  // The view models are checked as well as the objects, index by index, so the order of the list
  // is tested along with its values.
  const auto& panels = *page->ViewModelOfPage()->WhaleRewardContentViewModelList;
  ASSERT_EQ(panels.size(), 3u);
  // Here the hits come before the difficulty, the reverse of the order in ThreeWhalesOut: the
  // first whale reads 2, 5.
  const struct {
    const char* id;
    const char* reward;
    int hits;
    int difficulty;
  } expected[] = {{"7760128887569784472", "1234.56789", 2, 5}, {"9972559094216680376", "0.5", 3, 3}, {"1416089823333989123", "100", 0, 10}};
  for (std::size_t i = 0; i < panels.size(); ++i) {
    SCOPED_TRACE(expected[i].id);
    EXPECT_EQ(panels[i]->WhaleId, expected[i].id);
    // Compared as decimals, so 1234.56789 must arrive exactly and not as a rounded floating-point
    // value.
    EXPECT_EQ(panels[i]->TokenValue, plat::Decimal::Parse(expected[i].reward));
    EXPECT_EQ(panels[i]->HitNum, expected[i].hits);
    EXPECT_EQ(panels[i]->Difficulty, expected[i].difficulty);
    EXPECT_EQ(panels[i]->TokenImgViewModel->TokenType(), ETokenType::UT);
    EXPECT_NE(panels[i]->WhaleImageUrlViewModel->ImageUrl.find(std::string(expected[i].id) + ".png"), std::string::npos)
        << "the whale's large picture";
  }
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowBackButton);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
}

// Follows the request count: warming the cache makes it 1, the opening leaves it at 1, and two
// pulls together raise it to 2.
TEST_F(WhaleRewardPageTest, TheOpeningUsesTheCacheAndAPullRebuildsFromTheServer) {
  ThreeWhalesOut();
  OpenStart(true);
  {
    // Fills the cache through the same service instance that the container gives out. The block
    // keeps the finished task from living on into the rest of the test.
    auto warm = whales->GetWhaleCurrentAsync(false).AsTask();
    engine.RunUntilComplete(warm, 3000);
    ASSERT_TRUE(warm.IsCompletedSuccessfully());
  }
  const auto page = OpenReward();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Calls("currentWhales"), 1u) << "a fresh cache answers the opening";

  // Removes the sperm whale on the server only; the cached list still has three, so two panels
  // after the pull prove that the data was fetched anew.
  peer.server.EditState([](gs::ModelState& state) { state.currentWhales.erase(state.currentWhales.begin()); });
  Pull(*page);
  Pull(*page);
  Settle();
  EXPECT_EQ(Calls("currentWhales"), 2u) << "the second pull of the two is dropped";
  EXPECT_EQ(Content(*page),
            (std::vector<std::string>{"panel:Beluga", "panel:Blue Whale", "WhaleHistoryButton", "Loading#Transparent"}));
  EXPECT_FALSE(kiv::KivUI::IsOpenLoading());

  // With no whales left the panels all go, while the button and the loading object stay.
  peer.server.EditState([](gs::ModelState& state) { state.currentWhales.clear(); });
  Pull(*page);
  Settle();
  EXPECT_EQ(Content(*page), (std::vector<std::string>{"WhaleHistoryButton", "Loading#Transparent"}));
}

TEST_F(WhaleRewardPageTest, AFailingPullEndsItsLoadingAndThePlayerCanPullAgain) {
  ThreeWhalesOut();
  OpenStart(true);
  const auto page = OpenReward();
  ASSERT_NE(page, nullptr);
  std::vector<std::exception_ptr> reported;
  // The handler is global and captures a local vector by reference, so the previous one must be
  // put back before this test returns.
  const auto previous = plat::SetUnobservedExceptionHandler([&](std::exception_ptr e) { reported.push_back(e); });
  // Set after the opening has settled, so the failure hits the pull's request and not the
  // opening's.
  peer.server.FailNextWithError("currentWhales", "APP_TEST", "the reload fails");
  Pull(*page);
  // Not a fatal assertion, because an early return here would skip restoring the handler below.
  EXPECT_TRUE(engine.RunUntil([&] { return !reported.empty() && !page->IsRefreshLoading(); }, 3000));
  Settle();
  plat::SetUnobservedExceptionHandler(previous);
  EXPECT_FALSE(reported.empty()) << "the failure reaches the exception handling";
  EXPECT_FALSE(page->IsRefreshLoading());
  EXPECT_FALSE(kiv::KivUI::IsOpenLoading());
  // Three panels plus the two kept children make five.
  EXPECT_EQ(Content(*page).size(), 5u) << "the panels of the last good load stay";
  // The count is taken after the failure and compared relatively, so it does not matter whether
  // the failed request was counted.
  const auto before = Calls("currentWhales");
  Pull(*page);
  ASSERT_TRUE(engine.RunUntil([&] { return Calls("currentWhales") == before + 1 && !page->IsRefreshLoading(); }, 3000));
}

TEST_F(WhaleRewardPageTest, TheHistoryButtonChangesToTheHistoryPageByItsName) {
  OpenStart(true);
  const auto page = OpenReward();
  ASSERT_NE(page, nullptr);
  const auto content = page->scrollContentBg.Get(*page);
  const auto* button = content->Find("WhaleHistoryButton");
  ASSERT_NE(button, nullptr);
  // The click is invoked directly; SettledPage then runs the engine until the change it started
  // has ended.
  button->gameObject().GetComponent<plat::Button>()->onClick().Invoke();
  EXPECT_EQ(SettledPage(), "WhaleHistory");
}

// The server does have three whales, so the missing panels come from being offline and not from an
// empty list.
TEST_F(WhaleRewardPageTest, OfflineNoPanelShowsAndNothingIsAsked) {
  ThreeWhalesOut();
  OpenStart(false);
  // The online opening ends in ShowBackButton, so starting from a different mode shows that the
  // offline opening leaves the footer alone.
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  const auto page = OpenReward();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Content(*page), (std::vector<std::string>{"WhaleHistoryButton", "Loading#Transparent"}));
  EXPECT_EQ(Calls("currentWhales"), 0u);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
}

}  // namespace
}  // namespace nerolu::test
