// The tackle mint page opened by the tackle detail page's event, on the local game server:
// the first state (the left pedestal set, Mint off, costs zero), a slot's candidate list,
// a confirmed right parent with its one preview (Mint on only after it answered), a second
// Confirm press while the preview runs doing nothing, the mint (one commit, the touch
// guard up until the end signal), a refused mint dropping the guard, and back.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>
#include <string>

#include "framework/page/facade/KivPage.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/pages/tackle/mint/UITackleMint.h"
#include "game/pages/tackle/mint/UITackleMintMainViewModel.h"
#include "game/pages/tackle/mint/UITackleMintStateConst.h"
#include "game/pages/boot/UIPlaceholderPage.h"
#include "game/pages/tackle/detail/UITackleDetail.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "game/ui/dialog/shop/UIAlertZavoButtonDialogViewModel.h"
#include "game/pages/tackle/params/UITackleBoxGetPageParameter.h"
#include "game/pages/tackle/params/UITackleMintPageParameter.h"
#include "game/app/asset/AssetLoader.h"
#include "tests/game/pages/mint/MintOracle.h"
#include <nlohmann/json.hpp>
#include "game/ui/card/tackle/UITackleDetailInfo.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/detail/page/DetailPageFixture.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/ServerRunOptions.h"

namespace nerolu::test {
namespace {

namespace gs = kiv::test::gameserver;

// Scene for the mint page on top of the detail page's fixture. A test first puts tackles on the
// server with Parent, then calls OpenMint, and from there drives the page by calling its click
// handlers directly and stepping frames until a condition holds. The footer's centre button serves
// as both Confirm and Mint, so one helper reads it for both.
class MintPageTest : public DetailPageFixture {
 protected:
  void SetUp() override {
    DetailPageFixture::SetUp();
    // Copies three real project files into the test's asset root under the addresses the game
    // uses, so the page runs on the shipped card list, texts and state settings. The base SetUp
    // has to run first.
    for (const char* address : {"Game/UI/List/UITackleListTackleList.prefab", "Localization/TackleMintString.json",
                                "Assets/Project/Runtime/Asset/Local/Page/TackleMint/TackleMintStateSettings.asset"}) {
      std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      Put(address, text.str());
    }
    // The acquisition page stands in as a placeholder that keeps its parameter.
    Put("Game/Page/TackleBoxGet.asset", nlohmann::json{{"$type", "PageSettings"},
                                                       {"pageName", "TackleBoxGet"},
                                                       {"uiRef", "Game/UI/UITackleBoxGetStandIn.prefab"}});
    // The prefab carries a single UIPlaceholderPage component. MintToTheEnd casts the current page
    // to that type to read the parameter the mint page handed over.
    Put("Game/UI/UITackleBoxGetStandIn.prefab",
        nlohmann::json{{"name", "TackleBoxGet"}, {"rect", true}, {"components", {{{"$type", "UIPlaceholderPage"}}}}});
    // The root asset already written to the test's asset root is read back and extended, so the
    // pages listed there stay reachable and TackleBoxGet is added after them.
    std::ifstream rootIn(kiv::testing::AssetRootFixture::root() / "Page/Root.asset");
    auto rootAsset = nlohmann::json::parse(rootIn);
    rootAsset["pageTransitionDataList"].push_back({{"debugName", "TackleBoxGet"}, {"pageSettings", "Game/Page/TackleBoxGet.asset"}});
    Put("Page/Root.asset", rootAsset);
  }

  // Adds a tackle of the given rarity to the player and lifts it to level 5, which makes it a
  // candidate for minting; a tackle left at its starting level is not offered. The number returned
  // is the server's id, and the client's TackleId holds the same id as decimal text.
  std::uint64_t Parent(const std::string& rarity) {
    const auto id = peer.server.AddTackle(peer.player.userId, rarity);
    peer.server.EditState([&](gs::ModelState& s) { s.players.at(peer.player.userId).tackles.at(id).level = 5; });
    return id;
  }

  /// The tackle detail page on `left`, then its mint event.
  std::shared_ptr<UITackleMint> OpenMint(std::uint64_t left) {
    // The tests add their tackles before this point, so that the holdings loaded here contain
    // them.
    OpenStart(true);
    LoadHoldings();
    // The list holds just the left tackle even when the player owns more, so the page is opened
    // with a list of one.
    auto detail = std::make_shared<UITackleDetailPageParameter>();
    detail->TackleId = TackleId(std::to_string(left));
    detail->TackleIdList = {detail->TackleId};
    ChangeTo("tackle_detail_open", detail, "TackleDetail");
    // The mint event gets a parameter of its own type, with the same tackle and the same list of
    // one as the detail page had.
    auto mint = std::make_shared<UITackleMintPageParameter>();
    mint->TackleId = TackleId(std::to_string(left));
    mint->TackleIdList = {mint->TackleId};
    ChangeTo("tackle_mint", mint, "TackleMint");
    // The cast gives null when another page is current. EXPECT only records that, so each caller
    // asserts on the returned page before using it.
    auto page = std::dynamic_pointer_cast<UITackleMint>(kiv::KivPage::CurrentPageMainUI());
    EXPECT_NE(page, nullptr);
    return page;
  }
  // A missing footer or button counts as not interactable, so this can be polled from the first
  // frame on without a separate check that the footer exists.
  static bool CentreInteractable() {
    const auto footer = UIUtil::GetPageFooter();
    const auto button = footer ? footer->centerButton.Get(*footer) : nullptr;
    return button && button->interactable();
  }
  // Tells whether the cover over the disabled centre button is shown. It is a different state from
  // a button that is merely not interactable: before a right parent is chosen both are off, after
  // a refused preview the cover is on.
  static bool InactiveCentreShown() {
    const auto footer = UIUtil::GetPageFooter();
    const auto cover = footer ? footer->inactiveCenterButton.Get(*footer) : nullptr;
    return cover && cover->gameObject().activeSelf();
  }
  /// Chooses `id` for the right slot as the player does: the pedestal, the card, Confirm.
  void ChooseRight(UITackleMint& page, std::uint64_t id) {
    // The list has to be the page's state before a card is picked. An ASSERT that fails in here
    // ends this helper only, and the calling test goes on to its next line.
    page.OnclickRightTackle();
    ASSERT_TRUE(RunFramesUntil([&] { return page.CheckState(UITackleMintStateConst::TackleList); }));
    // No list widget is drawn. A bare card is made by hand and given the view model that the page
    // itself keeps for this tackle.
    auto card = plat::GameObject::Create("card");
    auto info = card->AddComponent<UITackleDetailInfo>();
    std::shared_ptr<UITackleDetailInfoViewModel> model;
    // The model must be the page's own object and not an equal copy, because PendingRight is
    // compared by pointer below. It stays null when the id is not among the page's tackles.
    for (const auto& e : page.ViewModelOfPage()->AllTackleDataList)
      if (e.DetailInfo->TackleId == TackleId(std::to_string(id))) model = e.DetailInfo;
    ASSERT_NE(model, nullptr);
    info->SetViewModel(model, false);
    cards.push_back(card);
    // The second argument tells a tap (false) from a long press (true). A tap's task is stepped to
    // its end before the choice is checked.
    auto select = page.OnSelectTackleList(info, false, nullptr);
    ASSERT_TRUE(RunFramesUntil([&] { return select.IsCompleted(); }));
    // The choice is only pending here: the right slot takes it on OnClickConfirmBtn, which the
    // caller has to press.
    EXPECT_EQ(page.PendingRight(), model);
    EXPECT_TRUE(CentreInteractable());
  }
  // Shared body of the two outcome tests; the flag picks the scripted server outcome and all the
  // expectations that follow from it.
  void MintToTheEnd(bool great);
  // Keeps the hand-made cards alive until the fixture goes, since the page may still refer to a
  // card after ChooseRight has returned.
  std::vector<std::shared_ptr<plat::GameObject>> cards;
};

TEST_F(MintPageTest, ConfirmPreviewsThePairOnceAndMintCommitsOnceBehindTheTouchGuard) {
  const auto left = Parent("EPIC");
  const auto right = Parent("RARE");
  const auto low = peer.server.AddTackle(peer.player.userId, "RARE");  // level 1: never offered
  peer.server.SetBalance(peer.player.userId, kiv::test::PeerBalance{"0", "0", "1000"});
  auto page = OpenMint(left);
  ASSERT_NE(page, nullptr);
  const auto vm = page->ViewModelOfPage();
  ASSERT_TRUE(RunFramesUntil([&] { return page->CheckState(UITackleMintStateConst::Top); }));
  // The left pedestal is filled from the page parameter alone, without a choice by the player.
  EXPECT_TRUE(vm->IsSetLeftTackle);
  EXPECT_FALSE(vm->IsSetRightTackle);
  // With one parent missing there is nothing to mint and nothing refused, so neither the active
  // button nor its inactive cover is on.
  EXPECT_FALSE(CentreInteractable());
  EXPECT_FALSE(InactiveCentreShown());
  EXPECT_FALSE(page->touchGuardObj.Get(*page)->gameObject().activeSelf());

  ChooseRight(*page, right);
  // Searches the candidate ids of the list that is open. The left tackle must be absent because it
  // already stands on the other pedestal, and the third because of its level.
  const auto offered = [&](std::uint64_t id) {
    return std::find(vm->TackleIdList.begin(), vm->TackleIdList.end(), TackleId(std::to_string(id))) != vm->TackleIdList.end();
  };
  EXPECT_TRUE(offered(right));
  EXPECT_FALSE(offered(left));
  EXPECT_FALSE(offered(low));
  // No frame is stepped between the two presses, so the second is sure to meet the flow the first
  // one started.
  page->OnClickConfirmBtn();
  page->OnClickConfirmBtn();  // while the first one's preview runs: nothing
  EXPECT_TRUE(page->IsFlowRunning());
  EXPECT_FALSE(CentreInteractable());  // the new pair waits for its own preview
  ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); }));
  // Counts the field over the whole server log, adding 1 for each match and 0 otherwise. Two
  // presses must still leave a total of 1; a second preview would make it 2.
  std::size_t prepared = 0;
  for (const auto& r : peer.server.Log())
    for (const auto& f : r.rootFields) prepared += f == "prepareMintingTackleBox";
  EXPECT_EQ(prepared, 1u);
  EXPECT_TRUE(vm->IsSetRightTackle);
  EXPECT_TRUE(vm->IsEnableMint);
  // The flow's end is not enough to go on: the page also has to be back on Top with its button on
  // before Mint can be pressed.
  ASSERT_TRUE(RunFramesUntil([&] { return page->CheckState(UITackleMintStateConst::Top) && CentreInteractable(); }));

  page->OnClickMintBtn();
  page->OnClickMintBtn();  // a second press while it runs: nothing
  // Checked before any frame is stepped, so the guard has to go up within the press itself. A
  // guard raised a frame later would leave room for another touch.
  EXPECT_TRUE(page->touchGuardObj.Get(*page)->gameObject().activeSelf());
  // The first box id gets its value from the server's answer to the mint, so from here on the
  // commit is in the log and can be counted.
  ASSERT_TRUE(RunFramesUntil([&] { return vm->MintedTackleBoxAId.Value.has_value(); }));
  std::size_t minted = 0;
  for (const auto& r : peer.server.Log())
    for (const auto& f : r.rootFields) minted += f == "mintTackleBox";
  EXPECT_EQ(minted, 1u);
  EXPECT_TRUE(page->IsSkipAnimation());
}

/// A mint of an EPIC and a COMMON parent to the end of its animation: the outcome's
/// timeline, the pair's animation asked for by each clip, then the acquisition page.
void MintPageTest::MintToTheEnd(bool great) {
  // Ties the outcome to the display mode the next page must be given: a great success goes with
  // TwoTackleBox, a plain one with OneTackleBox.
  struct Case {
    bool great;
    UITackleBoxGetDisplayMode mode;
  };
  const Case c{great, great ? UITackleBoxGetDisplayMode::TwoTackleBox : UITackleBoxGetDisplayMode::OneTackleBox};
  {
    const auto left = Parent("EPIC");
    const auto right = Parent("COMMON");
    peer.server.SetBalance(peer.player.userId, kiv::test::PeerBalance{"0", "0", "1000"});
    // Fixes the result of the coming mint, so the test does not depend on chance. It has to be set
    // before the Mint press.
    peer.server.ScriptMintOutcomes({c.great ? kiv::test::PeerMintOutcome::GreatSuccess : kiv::test::PeerMintOutcome::OneBox});
    auto page = OpenMint(left);
    ASSERT_NE(page, nullptr);
    const auto vm = page->ViewModelOfPage();
    ASSERT_TRUE(RunFramesUntil([&] { return page->CheckState(UITackleMintStateConst::Top); }));
    ChooseRight(*page, right);
    page->OnClickConfirmBtn();
    // Both conditions matter: a press while a flow runs, or before this pair's preview has allowed
    // the mint, is ignored and the wait for the timeline would run out.
    ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning() && page->IsMintAllowed(); }));
    // Taken just before the press, so that the handles the mint opens begin at this index.
    const std::size_t loadsBefore = assetLoader->HandleCount();
    page->OnClickMintBtn();
    const auto director = page->playableDirector.Get(*page);
    ASSERT_NE(director, nullptr);
    // The director's asset is compared with the page's own timeline for this outcome, so playing
    // the other outcome's timeline would fail here.
    ASSERT_TRUE(RunFramesUntil([&] { return director->playableAsset() == (c.great ? page->greatSuccessTimeline : page->successTimeline); }));
    EXPECT_TRUE(page->IsSkipAnimation());
    // Each clip of the animation track asked for the pair's animation (left EPIC, right COMMON).
    const auto expected = MintOracle({{"spine", nlohmann::json::array({nlohmann::json::array({c.great, "EPIC", "COMMON"})})}});
    // Two clips make two loads of the same address. With 40 handles before the press, the wait
    // ends at 42 or more and handles 40 and 41 are compared, each by its debug name. Later loads
    // are left out of the check.
    ASSERT_TRUE(RunFramesUntil([&] { return assetLoader->HandleCount() >= loadsBefore + 2; }));
    for (std::size_t i = loadsBefore; i < loadsBefore + 2; ++i)
      EXPECT_EQ(assetLoader->HandleAt(i).DebugName(), "Load \"" + expected["spine"][0]["address"].get<std::string>() + "\"");
    // The end signal leaves for the acquisition page with both ids, the second empty after one box.
    ASSERT_TRUE(RunFramesUntil([&] { return SettledPage() == "TackleBoxGet"; }, 900));
    const auto standIn = std::dynamic_pointer_cast<UIPlaceholderPage>(kiv::KivPage::CurrentPageMainUI());
    ASSERT_NE(standIn, nullptr);
    const auto given = std::dynamic_pointer_cast<UITackleBoxGetPageParameter>(standIn->parameter());
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->DisplayMode, c.mode);
    // The list has two entries for either outcome. After one box the second entry is there but has
    // no value, so its size cannot be used to tell the outcomes apart.
    ASSERT_EQ(given->TackleBoxIdList.size(), 2u);
    EXPECT_TRUE(given->TackleBoxIdList[0].Value.has_value());
    EXPECT_EQ(given->TackleBoxIdList[1].Value.has_value(), c.great);
    const auto boxes = peer.server.TackleBoxIds(peer.player.userId);
    // The id must be one the server really holds for this player, so an invented or stale id
    // fails. The client's decimal text is turned back into a number for the comparison.
    EXPECT_NE(std::find(boxes.begin(), boxes.end(), std::stoull(*given->TackleBoxIdList[0].Value)), boxes.end());
  }
}

TEST_F(MintPageTest, AOneBoxMintPlaysTheSuccessTimelineAndHandsOneBox) { MintToTheEnd(false); }
TEST_F(MintPageTest, AGreatSuccessPlaysItsTimelineAndHandsBothBoxes) { MintToTheEnd(true); }

TEST_F(MintPageTest, AChangedPairWaitsForItsOwnPreviewAndARefusalShowsTheOverlayAndItsAlert) {
  const auto left = Parent("EPIC");
  const auto first = Parent("RARE");
  const auto second = Parent("UNCOMMON");
  peer.server.SetBalance(peer.player.userId, kiv::test::PeerBalance{"0", "0", "1000"});
  auto page = OpenMint(left);
  ASSERT_NE(page, nullptr);
  const auto vm = page->ViewModelOfPage();
  ASSERT_TRUE(RunFramesUntil([&] { return page->CheckState(UITackleMintStateConst::Top); }));
  ChooseRight(*page, first);
  page->OnClickConfirmBtn();
  // The first pair has to be fully allowed, so that the checks below show the permission being
  // withdrawn and not one that was never given.
  ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning() && CentreInteractable(); }));
  // Another right parent, and the server now refuses (too little UT): until that pair's
  // preview answers, Mint stays off, even when Top redraws its footer on the pop.
  gs::SetTackleCosts(peer.server, "5000", 0, "0");
  ChooseRight(*page, second);
  page->OnClickConfirmBtn();
  // Read right after Confirm with no frame in between: the first pair's permission must end with
  // the change of pair, not when the second preview answers.
  EXPECT_FALSE(page->IsMintAllowed());
  EXPECT_FALSE(CentreInteractable());
  page->OnClickMintBtn();  // ignored: no preview of this pair yet
  ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); }));
  // The condition is never true, so this simply steps 5 frames. It gives a late redraw of the
  // footer the chance to switch Mint back on before the checks.
  RunFramesUntil([] { return false; }, 5);
  // The refused tackle stays in the right slot. A refusal blocks the mint but does not undo the
  // player's choice.
  EXPECT_EQ(vm->RightTackleDetailInfoViewModel->TackleId, TackleId(std::to_string(second)));
  EXPECT_FALSE(vm->IsEnableMint);
  EXPECT_FALSE(CentreInteractable());
  EXPECT_TRUE(InactiveCentreShown());
  // A total of 0 shows that the press made during the preview was dropped and not queued until the
  // answer came.
  std::size_t minted = 0;
  for (const auto& r : peer.server.Log())
    for (const auto& f : r.rootFields) minted += f == "mintTackleBox";
  EXPECT_EQ(minted, 0u);
  // The overlay's tap opens the alert state with the page's title and the server's reasons.
  ASSERT_NE(vm->AlertZavoButtonDialogViewModel, nullptr);
  // The refusal has already filled the dialog's model, reason and buy button included, before the
  // player taps the overlay.
  EXPECT_NE(vm->AlertZavoButtonDialogViewModel->Content.find("UT balance is not enough"), std::string::npos);
  EXPECT_TRUE(vm->AlertZavoButtonDialogViewModel->IsShowBuyZavoButton);
  page->OnClickInactiveMintBtn();
  EXPECT_EQ(vm->AlertZavoButtonDialogViewModel->Title, "Mint");
  EXPECT_TRUE(page->CheckState(UITackleMintStateConst::AlertDialog));  // until the player closes it
}

TEST_F(MintPageTest, ALongPressOpensTheTacklesDetailAndTheReturnKeepsConfirmOn) {
  const auto left = Parent("EPIC");
  const auto right = Parent("RARE");
  auto page = OpenMint(left);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunFramesUntil([&] { return page->CheckState(UITackleMintStateConst::Top); }));
  page->OnclickRightTackle();
  ASSERT_TRUE(RunFramesUntil([&] { return page->CheckState(UITackleMintStateConst::TackleList); }));
  auto card = plat::GameObject::Create("card");
  auto info = card->AddComponent<UITackleDetailInfo>();
  std::shared_ptr<UITackleDetailInfoViewModel> model;
  for (const auto& e : page->ViewModelOfPage()->AllTackleDataList)
    if (e.DetailInfo->TackleId == TackleId(std::to_string(right))) model = e.DetailInfo;
  ASSERT_NE(model, nullptr);
  info->SetViewModel(model, false);
  // The second argument makes this a long press. The wait is on the page change and not on the
  // returned task, as the press leads away from the mint page.
  auto press = page->OnSelectTackleList(info, true, nullptr);
  ASSERT_TRUE(RunFramesUntil([&] { return SettledPage() == "TackleDetail"; }));
  // The test's own pointer keeps the mint page readable while the detail page is current. The long
  // press has also selected the tackle, as a tap would.
  EXPECT_EQ(page->PendingRight(), model);
  EXPECT_TRUE(model->IsDisplaySelected);
  const auto detail = std::dynamic_pointer_cast<UITackleDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->ViewModelOfPage()->TackleId, TackleId(std::to_string(right)));
  // A detail page opened from the candidate list is in HomeMode, whereas the mint page's own Back
  // button leads to ShelfMode.
  EXPECT_EQ(detail->ViewModelOfPage()->DisplayMode, UITackleDetailDisplayMode::HomeMode);
  kiv::KivPage::ChangePage("back");
  ASSERT_TRUE(RunFramesUntil([&] { return SettledPage() == "TackleMint"; }));
  // The selection has to survive the trip to the other page: Confirm is on again without a new tap
  // on the card.
  ASSERT_TRUE(RunFramesUntil([] { return CentreInteractable(); }));
  EXPECT_TRUE(model->IsDisplaySelected);
}

TEST_F(MintPageTest, BackReturnsToTheTackleDetailPageOnTheFirstTackleWithItsList) {
  const auto left = Parent("EPIC");
  (void)Parent("RARE");
  auto page = OpenMint(left);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunFramesUntil([&] { return page->CheckState(UITackleMintStateConst::Top); }));
  page->OnClickBackBtn();
  // Up to 900 frames are allowed, because the page change has to finish and settle before the
  // detail page is read.
  ASSERT_TRUE(RunFramesUntil([&] { return SettledPage() == "TackleDetail"; }, 900));
  const auto detail = std::dynamic_pointer_cast<UITackleDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(detail, nullptr);
  // The page must show the tackle that minting started from, not the second one the player owns.
  EXPECT_EQ(detail->ViewModelOfPage()->TackleId, TackleId(std::to_string(left)));
  EXPECT_EQ(detail->ViewModelOfPage()->DisplayMode, UITackleDetailDisplayMode::ShelfMode);
}

TEST_F(MintPageTest, ARefusedMintDropsTheTouchGuardAndKeepsThePageUsable) {
  const auto left = Parent("EPIC");
  const auto right = Parent("RARE");
  peer.server.SetBalance(peer.player.userId, kiv::test::PeerBalance{"0", "0", "1000"});
  auto page = OpenMint(left);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(RunFramesUntil([&] { return page->CheckState(UITackleMintStateConst::Top); }));
  ChooseRight(*page, right);
  page->OnClickConfirmBtn();
  ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); }));
  // The mint must be allowed at this moment. The server's state is changed only afterwards, so the
  // page still sends the request and the refusal comes from the server.
  ASSERT_TRUE(page->IsMintAllowed());
  // The server now refuses: the right parent was minted from twice meanwhile.
  peer.server.EditState([&](gs::ModelState& s) { s.players.at(peer.player.userId).tackles.at(right).mintingCount = 2; });
  page->OnClickMintBtn();
  // A refused mint has to end its flow as well; otherwise the buttons would go on ignoring
  // presses.
  ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); }));
  // The guard and the skip flag are both set by a mint under way, so both have to be taken back
  // when it fails. A guard left up would block all further touches.
  EXPECT_FALSE(page->touchGuardObj.Get(*page)->gameObject().activeSelf());
  EXPECT_FALSE(page->IsSkipAnimation());
  // Compares the object and not just the page's name, so leaving the page and opening it anew
  // would fail.
  EXPECT_EQ(kiv::KivPage::CurrentPageMainUI(), page);
}

}  // namespace
}  // namespace nerolu::test
