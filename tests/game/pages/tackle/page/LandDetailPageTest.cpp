// The land detail page against the local game server: it shows a land of the land list the
// opening page loaded (never asking the server), its congestion at and above the limit,
// its rates cut to whole numbers, and the arrows that step through the list in place with
// wrap-around (from a land missing from the list too); offline it takes the id alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/page/facade/KivPage.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/domain/land/LandInfo.h"
#include "game/pages/shop/landdetail/UILandDetail.h"
#include "game/pages/shop/landdetail/UILandDetailMainViewModel.h"
#include "game/ui/card/land/UILandDetailInfo.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/gauge/UICircleGauge.h"
#include "game/ui/controls/gauge/UIGauge.h"
#include "game/ui/controls/text/UIText.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/tackle/page/TacklePageFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// The tests go through the helpers in a fixed order: the start page, then GiveLands, then
// OpenLand. The land page reads the list that GiveLands loaded, so opening it earlier would leave
// it without lands to show.
class LandDetailPageTest : public TacklePageFixture {
 protected:
  /// The player's lands: 101 at the congestion limit (80), 102 above it, 103 well below;
  /// then the land service's list, loaded as the home page loads it.
  void GiveLands() {
    const auto user = peer.player.userId;
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& player = state.players.at(user);
      // Only the three lands below remain, so the list holds no land the test did not make.
      player.lands.clear();
      const struct {
        std::uint64_t id;
        int usage;
      } rows[] = {{101, 80}, {102, 81}, {103, 45}};
      for (const auto& row : rows) {
        kiv::test::gameserver::LandState land;
        land.id = row.id;
        land.name = "Land " + std::to_string(row.id);
        land.capacity = 120;
        land.usageRate = row.usage;
        // The fractions are picked so that cutting differs from rounding: 7.9, 12.7 and 3.99 must
        // give 7, 12 and 3, where rounding would give 8, 13 and 4. 0.4 must give 0, which rules
        // out rounding up.
        land.commissionRate = 7.9;
        land.xRate = 12.7;
        land.wRate = 0.4;
        land.lRate = 3.99;
        player.lands[row.id] = land;
      }
    });
    // The load runs after the edit and to its end, so the cached list holds the new lands before
    // any page opens.
    auto load = lands->GetLandInfoAsync(true).AsTask();
    engine.RunUntilComplete(load);
  }

  // Opens the page for one land with the list its arrows walk through; the land need not be in
  // that list. The function returns a value, so it cannot use the ASSERT macros, and callers must
  // check the result for null themselves.
  std::shared_ptr<UILandDetail> OpenLand(const char* id, std::vector<const char*> list) {
    auto parameter = std::make_shared<UILandDetailPageParameter>();
    parameter->LandId = LandId(id);
    for (const char* each : list) parameter->LandIdList.emplace_back(each);
    ChangeTo("land_detail", parameter, "LandDetail");
    // The cast gives null when another page is in front, so a failed page change shows up here.
    auto page = std::dynamic_pointer_cast<UILandDetail>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    // The parts' set-up (balloons, footer) takes a few frames before the page draws.
    engine.StepFrames(30);
    return page;
  }

  /// Presses an arrow and lets the redraw run.
  void Press(const std::shared_ptr<UILandDetail>& page, bool right) {
    // The assertions leave only this helper when they fail, and the test goes on. The check of the
    // shown land after each press then fails as well.
    const auto arrow = (right ? page->rightArrowButton : page->leftArrowButton).Get(*page);
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->Button()->Press());
    engine.StepFrames(3);
  }

  static std::string Shown(const std::shared_ptr<UILandDetail>& page) {
    // A page without a land id reads as an empty string, which matches none of the ids used here.
    return page->ViewModelOfPage()->LandId.Value.value_or("");
  }
};

TEST_F(LandDetailPageTest, ShowsTheCachedLandWithItsRatesCutAndItsCongestionAboveTheLimitOnly) {
  OpenStart(true);
  GiveLands();
  // Counted after GiveLands, so the load it made itself is left out of the comparison at the end.
  const std::size_t landCalls = peer.Count("lands");
  struct Row {
    const char* id;
    bool congested;
  };
  // Usage 80 is not congested and 81 is, so the limit itself still counts as free; 45 is the plain
  // case.
  for (const Row row : {Row{"101", false}, Row{"102", true}, Row{"103", false}}) {
    SCOPED_TRACE(row.id);
    // The first pass is already on the start page. Later passes go back first, so each land is
    // opened from the same place.
    if (SettledPage() == "LandDetail") kiv::KivPage::ChangePage("back");
    ASSERT_EQ(SettledPage(), "Start");
    const auto page = OpenLand(row.id, {"101", "102", "103"});
    ASSERT_NE(page, nullptr);
    const auto& vm = page->ViewModelOfPage();
    EXPECT_EQ(vm->LandName, std::string("Land ") + row.id);
    // The flag is checked on the page's view model and again on the image's, since the image draws
    // from its own copy.
    EXPECT_EQ(vm->IsLandImageExclamationEnabled, row.congested);
    ASSERT_NE(vm->LandImageViewModel, nullptr);
    EXPECT_EQ(vm->LandImageViewModel->IsExclamationEnabled, row.congested);
    EXPECT_EQ(page->landIdText.Get(*page)->GetText(), std::string("#") + row.id);
    EXPECT_EQ(page->commissionPercentText.Get(*page)->GetText(), "7%") << "7.9 cut towards zero";
    EXPECT_EQ(vm->CommissionPercent, 7);
    ASSERT_NE(vm->TrendRateViewModel, nullptr);
    // The land's three rates arrive as whole numbers: 12.7 as 12, 0.4 as 0 and 3.99 as 3.
    EXPECT_EQ(vm->TrendRateViewModel->LegendaryValue, 12.0f);
    EXPECT_EQ(vm->TrendRateViewModel->WhaleValue, 0.0f);
    EXPECT_EQ(vm->TrendRateViewModel->EpicValue, 3.0f);
    ASSERT_NE(vm->PlayerRatioViewModel, nullptr);
    EXPECT_EQ(vm->PlayerRatioViewModel->Capacity, 120);
    const auto fill = page->capacityGage.Get(*page)->CurrentValueImage();
    ASSERT_NE(fill, nullptr);
    // The fill colour follows the same strict limit as the exclamation mark, so 80 keeps the
    // normal colour.
    EXPECT_EQ(fill->color(), row.congested ? kErrorColour : kGaugeColour);
    EXPECT_TRUE(page->leftArrowButton.Get(*page)->Button()->interactable());
  }
  // The usage rate reaches the gauge as a fraction once its animation ran.
  engine.StepFrames(40);
  // The loop ended on land 103, whose page is still open. Its usage of 45 must end as an anchor of
  // 0.45, with a small tolerance for the float animation.
  const auto page = std::dynamic_pointer_cast<UILandDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(page, nullptr);
  EXPECT_NEAR(page->capacityGage.Get(*page)->CurrentValueImage()->rectTransform()->anchorMax.x, 0.45f, 1e-4f);
  EXPECT_EQ(peer.Count("lands"), landCalls) << "the page reads the cached land list only";
}

TEST_F(LandDetailPageTest, ArrowsStepThroughTheListInPlaceAndWrapAround) {
  OpenStart(true);
  GiveLands();
  const std::size_t landCalls = peer.Count("lands");
  // Starts on the last of three, so the first press to the right already has to wrap. The shown
  // lands run 103, 101, 103, 102.
  const auto page = OpenLand("103", {"101", "102", "103"});
  ASSERT_NE(page, nullptr);
  Press(page, true);
  EXPECT_EQ(Shown(page), "101") << "right from the last: the first";
  // The drawn text is checked besides the view model, so a step that changes the id without a
  // redraw fails.
  EXPECT_EQ(page->landNameText.Get(*page)->GetText(), "Land 101");
  Press(page, false);
  EXPECT_EQ(Shown(page), "103") << "left from the first: the last";
  Press(page, false);
  EXPECT_EQ(Shown(page), "102");
  EXPECT_EQ(page->ViewModelOfPage()->LandIdList.size(), 3u) << "the list stays as the opening page passed it";
  EXPECT_EQ(SettledPage(), "LandDetail") << "no page change";
  // The same page object is still in front, so the steps redrew it instead of opening a new page.
  EXPECT_EQ(kiv::KivPage::CurrentPageMainUI(), page);
  EXPECT_EQ(peer.Count("lands"), landCalls);
}

TEST_F(LandDetailPageTest, ALandMissingFromTheListStepsToTheFirstOrTheSecondToLastAndOneLandHasNoArrows) {
  OpenStart(true);
  GiveLands();
  {
    // Land 103 is in the cached list but not in the list passed to the page. The arrows behave as
    // if it stood at index -1: right gives entry 0, and left gives -2, which in a list of two
    // wraps to entry 0 again.
    const auto page = OpenLand("103", {"101", "102"});
    ASSERT_NE(page, nullptr);
    Press(page, true);
    EXPECT_EQ(Shown(page), "101") << "right: the first";
  }
  // The press has moved the page to a land that is in the list, so the left arrow needs a newly
  // opened page to start from the missing one.
  kiv::KivPage::ChangePage("back");
  ASSERT_EQ(SettledPage(), "Start");
  {
    const auto page = OpenLand("103", {"101", "102"});
    ASSERT_NE(page, nullptr);
    Press(page, false);
    EXPECT_EQ(Shown(page), "101") << "left: the second to last, the first of two";
  }
  kiv::KivPage::ChangePage("back");
  ASSERT_EQ(SettledPage(), "Start");
  // With one land both arrows would lead back to it, so they are switched off.
  const auto single = OpenLand("102", {"102"});
  ASSERT_NE(single, nullptr);
  EXPECT_FALSE(single->leftArrowButton.Get(*single)->Button()->interactable());
  EXPECT_FALSE(single->rightArrowButton.Get(*single)->Button()->interactable());
}

TEST_F(LandDetailPageTest, OfflineThePageTakesTheIdAloneAndAsksNothing) {
  OpenStart(false);
  // Counts every entry in the server's log, not just the land calls, so a request of any kind made
  // by the page would show.
  const std::size_t before = peer.server.Log().size();
  const auto page = OpenLand("102", {"101", "102"});
  ASSERT_NE(page, nullptr);
  const auto& vm = page->ViewModelOfPage();
  EXPECT_EQ(Shown(page), "102");
  // GiveLands is not called here and the page does not ask the server, so there is an id to show
  // but no name.
  EXPECT_TRUE(vm->LandName.empty());
  EXPECT_TRUE(vm->LandIdList.empty()) << "offline no list is supplied";
  // Two ids were passed in, but the page's list is empty, so the arrow has nowhere to go and is
  // off.
  EXPECT_FALSE(page->leftArrowButton.Get(*page)->Button()->interactable());
  EXPECT_EQ(peer.server.Log().size(), before);
}

}  // namespace
}  // namespace nerolu::test
