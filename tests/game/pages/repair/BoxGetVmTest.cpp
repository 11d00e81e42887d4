// The tackle box acquisition page's view model against the local game server: the minted
// boxes are asked for once by id (one box or both, in order), fill the box-get cut scene
// and hide the page frame; a failed or short read leaves no box of an earlier mint in the
// cut scene; offline nothing is asked.

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/pages/tackle/params/UITackleBoxGetPageParameter.h"
#include "game/ui/card/symbol/UIRaritySymbol.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "tests/game/pages/repair/RepairTestSupport.h"

namespace nerolu::test {
namespace {

// Drives the view model without a page: a parameter goes in through LoadAsync, and the results are
// read from the cut scene's view model, the shared footer and header, and the request log.
class BoxGetVmTest : public RepairPeerFixture {
 protected:
  void Load(UITackleBoxGetDisplayMode mode, std::vector<std::string> ids) {
    auto parameter = std::make_shared<UITackleBoxGetPageParameter>();
    parameter->DisplayMode = mode;
    for (auto& id : ids) parameter->TackleBoxIdList.emplace_back(std::optional<std::string>(std::move(id)));
    Run(boxGet->LoadAsync("TackleMint", std::any(parameter), {}));
  }
  /// The cut scene as an earlier mint left it.
  void EarlierMintShown() {
    boxGetScene->OneTackleBoxRaritySymbolViewModel =
        std::make_shared<UIRaritySymbolViewModel>(ETackleBoxRarity::EPIC, EUIRaritySymbolDisplayType::StarOnly);
    boxGetScene->OneTackleBoxUrlImageViewModel = std::make_shared<UIUrlImageViewModel>("https://old.invalid/one.png", nullptr);
    boxGetScene->OneTackleBoxRarity = 3;
    boxGetScene->TwoTackleBoxAUrlImageViewModel = std::make_shared<UIUrlImageViewModel>("https://old.invalid/a.png", nullptr);
    boxGetScene->TwoTackleBoxBUrlImageViewModel = std::make_shared<UIUrlImageViewModel>("https://old.invalid/b.png", nullptr);
    boxGetScene->TwoTackleBoxBRarity = 4;
  }
  // Empty means null view models and rarity 0, in both layouts.
  [[nodiscard]] bool NoBoxShown() const {
    return !boxGetScene->OneTackleBoxRaritySymbolViewModel && !boxGetScene->OneTackleBoxUrlImageViewModel &&
           boxGetScene->OneTackleBoxRarity == 0 && !boxGetScene->TwoTackleBoxAUrlImageViewModel &&
           !boxGetScene->TwoTackleBoxARaritySymbolViewModel && !boxGetScene->TwoTackleBoxBUrlImageViewModel &&
           !boxGetScene->TwoTackleBoxBRaritySymbolViewModel && boxGetScene->TwoTackleBoxBRarity == 0;
  }
  // Reads the ids from the variables of the latest request, so it shows what was sent and not what
  // the view model holds.
  [[nodiscard]] nlohmann::json AskedIds() const { return LastVariables("tackleBoxes")["tackleBoxesInput"]["ids"]; }
};

TEST_F(BoxGetVmTest, TwoBoxesAreAskedForOnceInOrderAndFillBothSides) {
  const std::uint64_t a = server.AddTackleBox(player.userId, "RARE");
  const std::uint64_t b = server.AddTackleBox(player.userId, "LEGENDARY");
  // The frame is shown first, since otherwise the checks for Hide could pass without the load
  // doing anything.
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  header->DisplayMode = UIPageHeaderDisplayMode::Show;
  Load(UITackleBoxGetDisplayMode::TwoTackleBox, {std::to_string(a), std::to_string(b)});
  EXPECT_EQ(Count("tackleBoxes"), 1u);
  // The parameter carries the ids as texts, the request as numbers, in the same order.
  EXPECT_EQ(AskedIds(), (nlohmann::json{a, b}));
  EXPECT_TRUE(boxGetScene->IsTwins);
  EXPECT_TRUE(boxGet->IsTackleBoxesReady);
  ASSERT_TRUE(boxGetScene->TwoTackleBoxARaritySymbolViewModel);
  ASSERT_TRUE(boxGetScene->TwoTackleBoxBRaritySymbolViewModel);
  EXPECT_EQ(boxGetScene->TwoTackleBoxARaritySymbolViewModel->RarityType, "RARE");
  EXPECT_EQ(boxGetScene->TwoTackleBoxARaritySymbolViewModel->DisplayType, EUIRaritySymbolDisplayType::StarOnly);
  EXPECT_EQ(boxGetScene->TwoTackleBoxBRaritySymbolViewModel->RarityType, "LEGENDARY");
  // The rarity also goes to the scene as a number: RARE is 2 and LEGENDARY 4 here, and UNCOMMON is
  // 1 in the one-box test.
  EXPECT_EQ(boxGetScene->TwoTackleBoxARarity, 2);
  EXPECT_EQ(boxGetScene->TwoTackleBoxBRarity, 4);
  ASSERT_TRUE(boxGetScene->TwoTackleBoxAUrlImageViewModel);
  // The image address contains the box's id, which proves that side A shows the first box.
  EXPECT_NE(boxGetScene->TwoTackleBoxAUrlImageViewModel->ImageUrl.find(std::to_string(a)), std::string::npos);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::Hide);
  EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::None);
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
}

TEST_F(BoxGetVmTest, AOneBoxMintAsksForTheFirstBoxOnly) {
  const std::uint64_t a = server.AddTackleBox(player.userId, "UNCOMMON");
  // The display mode decides how many boxes are asked for, not the length of the list, so the
  // empty second id never reaches the server.
  Load(UITackleBoxGetDisplayMode::OneTackleBox, {std::to_string(a), ""});
  EXPECT_EQ(AskedIds(), (nlohmann::json{a}));
  EXPECT_FALSE(boxGetScene->IsTwins);
  EXPECT_TRUE(boxGet->IsTackleBoxesReady);
  ASSERT_TRUE(boxGetScene->OneTackleBoxRaritySymbolViewModel);
  EXPECT_EQ(boxGetScene->OneTackleBoxRaritySymbolViewModel->RarityType, "UNCOMMON");
  EXPECT_EQ(boxGetScene->OneTackleBoxRarity, 1);
  // The one-box layout leaves the two-box side empty.
  EXPECT_FALSE(boxGetScene->TwoTackleBoxAUrlImageViewModel);
}

// A text that is no number becomes id 0 and is still asked for. The load then does not count as
// ready, and the boxes of the earlier mint have to go.
TEST_F(BoxGetVmTest, IdsThatAreNoNumbersAskForTheBoxZeroAndShowNothingOld) {
  EarlierMintShown();
  Load(UITackleBoxGetDisplayMode::OneTackleBox, {"", "box"});
  EXPECT_EQ(AskedIds(), (nlohmann::json{0}));
  EXPECT_FALSE(boxGet->IsTackleBoxesReady);
  EXPECT_TRUE(NoBoxShown());
}

TEST_F(BoxGetVmTest, AFailedReadLeavesNoBoxOfAnEarlierMint) {
  const std::uint64_t a = server.AddTackleBox(player.userId, "RARE");
  const std::uint64_t b = server.AddTackleBox(player.userId, "RARE");
  EarlierMintShown();
  // Both ids exist, so the error alone is what makes this load fail.
  server.FailNextWithError("tackleBoxes", "APP_INTERNAL", "the boxes are not available");
  Load(UITackleBoxGetDisplayMode::TwoTackleBox, {std::to_string(a), std::to_string(b)});
  EXPECT_FALSE(boxGet->IsTackleBoxesReady);
  EXPECT_TRUE(NoBoxShown());
}

// One of the two ids exists, so one box comes back for two asked. The whole load counts as failed
// and the box that was found is not shown alone; the single request shows that there is no second
// try.
TEST_F(BoxGetVmTest, ARepliedListShortOfTheBoxesAskedForCountsAsFailed) {
  const std::uint64_t a = server.AddTackleBox(player.userId, "RARE");
  EarlierMintShown();
  Load(UITackleBoxGetDisplayMode::TwoTackleBox, {std::to_string(a), "99999"});
  EXPECT_EQ(Count("tackleBoxes"), 1u);
  EXPECT_FALSE(boxGet->IsTackleBoxesReady);
  EXPECT_TRUE(NoBoxShown());
}

TEST_F(BoxGetVmTest, OfflineNothingIsAsked) {
  kiv::Kiv::SetOnline(false);
  // The view model is made again after the flag changes, so that it is built for the offline
  // state.
  MakeRepairViewModel();
  footer->DisplayMode = UIPageFooterDisplayMode::ShowLauncher;
  const std::size_t before = server.Log().size();
  Load(UITackleBoxGetDisplayMode::TwoTackleBox, {"1", "2"});
  EXPECT_TRUE(boxGetScene->IsTwins);
  // The parameter is still taken over, with both ids and the two-box layout, although no box is
  // read.
  EXPECT_EQ(boxGet->TackleBoxIdList.size(), 2u);
  // Offline the page frame is left alone, so the footer keeps the mode set above.
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
  EXPECT_EQ(server.Log().size(), before);
}

}  // namespace
}  // namespace nerolu::test
