// The tackle detail page's own flows against the local game server, dialogs scripted: a
// level-up (preparation, one commit, the running state with the boost area, its event),
// its boost (one commit, the completion), a failing preparation that opens nothing; the
// tackle box page's opening (one open, the cut scene, then the new tackle's detail page
// without history, whose "back" hands the list OpenTackleBox); the result each way back
// hands the list; the inactive covers opening the server's reasons; a mint's cool time on
// the balloon until its end frees the mint button.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/page/facade/KivPage.h"
#include "game/app/pages/UIDetailPageParameters.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/tackle/detail/UITackleDetail.h"
#include "game/pages/tackle/detail/UITackleDetailMainViewModel.h"
#include "game/pages/tackle/detail/UITackleDetailStateConst.h"
#include "game/pages/tackle/params/UITackleBoxDetailPageParameter.h"
#include "game/pages/tackle/params/UITackleDetailOverlayResultParameter.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetail.h"
#include "game/pages/tackle/tackleboxdetail/UITackleBoxDetailMainViewModel.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/controls/display/UITimerText.h"
#include "game/ui/cutscene/UITackleBoxOpenCutSceneViewModel.h"
#include "platform/engine/GameObject.h"
#include "platform/time/DateTime.h"
#include "platform/ui/control/Button.h"
#include "tests/game/pages/detail/page/DetailPageFixture.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/GameResolvers.h"
#include "tests/peers/gameserver/ServerRunOptions.h"

namespace nerolu::test {
namespace {

// Drives the real detail pages through their click handlers. A test opens the start page, seeds
// the peer server, loads the holdings into the client and then opens a page whose actions are
// replaced by a script, so dialogs, notices and page changes are recorded or answered by name.
// After a press it steps frames until IsFlowRunning turns false, then compares the peer's request
// counts with those taken before the press and reads the controls. The holdings must be loaded
// after the seeding and before the page opens, and answers must be queued after OpenTackle, which
// makes a new script.
class DetailTackleFlowTest : public DetailPageFixture {
 protected:
  // Opens the page on a list holding just this tackle and returns it with a fresh script, so
  // answers, counts and page events from an earlier opening do not carry over. It can return null,
  // so callers assert on the result before using it.
  std::shared_ptr<UITackleDetail> OpenTackle(const std::string& id, UITackleDetailDisplayMode mode,
                                             bool fromBox = false) {
    auto parameter = std::make_shared<UITackleDetailPageParameter>();
    parameter->TackleId = TackleId(id);
    parameter->TackleIdList = {TackleId(id)};
    parameter->DisplayMode = mode;
    parameter->IsGetByOpeningTackleBox = fromBox;
    ChangeTo("tackle_detail_open", parameter, "TackleDetail");
    auto page = std::dynamic_pointer_cast<UITackleDetail>(kiv::KivPage::CurrentPageMainUI());
    // EXPECT is needed here because a fatal ASSERT returns void and does not compile in a function
    // that returns a value. The null page is passed on to the caller instead.
    EXPECT_NE(page, nullptr);
    script = std::make_shared<DetailScript>();
    if (page) page->actions = ScriptedActions(script);
    return page;
  }
  // Leaves through KivPage itself and not through the page's scripted actions, which would record
  // the change without making it. The ASSERT ends this helper only, so the calling test runs on
  // after a failure.
  void Back() {
    kiv::KivPage::ChangePage("back");
    ASSERT_EQ(SettledPage(), "Start");
  }
  // A control that is not bound, or has no inner button, reads as not interactable. Only a true
  // answer proves that the button is there.
  static bool Interactable(const std::shared_ptr<UITackleDetail>& page, const kiv::ComponentLink<UIButton>& link) {
    const auto button = link.Get(*page);
    return button && button->Button() && button->Button()->interactable();
  }
  // Used for the inactive covers, which lie over an unavailable action. Like Interactable, it
  // answers false for a cover that is not bound.
  static bool Shown(const std::shared_ptr<UITackleDetail>& page, const kiv::ComponentLink<plat::Button>& link) {
    const auto cover = link.Get(*page);
    return cover && cover->gameObject().activeSelf();
  }

  std::shared_ptr<DetailScript> script;
};

TEST_F(DetailTackleFlowTest, ALevelUpPreparesOnceCommitsOnceAndShowsItsRunningState) {
  OpenStart(true);
  // Level-ups take their time and cost UT, which the player has.
  kiv::test::gameserver::SetTimedTackleWork(peer.server, "1000");
  peer.server.SetBalance(peer.player.userId, kiv::test::PeerBalance{"0", "0", "1000"});
  // The server's clock reads the client's, so the level-up ends two hours from now.
  peer.peerClock->Set(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count());
  const auto id = std::to_string(peer.server.AddTackle(peer.player.userId, "RARE"));
  LoadHoldings();
  auto page = OpenTackle(id, UITackleDetailDisplayMode::ShelfMode);
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->StateMachine()->CurrentStateId(), UITackleDetailStateConst::TackleEdit);

  // Cancel: one preparation, no commit, nothing stacked.
  script->Answer("TackleLevelUp", {kiv::Kiv::H("Cancel")});
  // The checks below work on differences from these two numbers, so requests made before this
  // point do not matter.
  const std::size_t prepares = peer.Count("prepareUpgradingTackleLevel");
  const std::size_t commits = peer.Count("upgradeTackleLevel");
  // The two presses come with no frame between them, so the second one arrives while the first
  // flow is still waiting for the server.
  page->OnClickLevelUpButton();
  page->OnClickLevelUpButton();
  ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); }));
  EXPECT_EQ(peer.Count("prepareUpgradingTackleLevel") - prepares, 1u) << "the second press found the flow running";
  EXPECT_EQ(peer.Count("upgradeTackleLevel"), commits);
  EXPECT_EQ(page->StateMachine()->StackCount(), 0u);
  EXPECT_EQ(script->Count("TackleLevelUp"), 1u);

  // A failing preparation opens no dialog and leaves the page free.
  peer.server.FailNextWithError("prepareUpgradingTackleLevel", "E_TEST", "refused");
  page->OnClickLevelUpButton();
  ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); }));
  // The count is a total and not a difference: the one dialog is that of the cancelled round, so
  // the refused round added none.
  EXPECT_EQ(script->Count("TackleLevelUp"), 1u);
  EXPECT_EQ(page->StateMachine()->StackCount(), 0u);

  // Decision: the commit once, then the running level-up.
  script->Answer("TackleLevelUp", {kiv::Kiv::H("Decision")});
  page->OnClickLevelUpButton();
  ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); }));
  // The controls are read a few frames after the flow has ended, not at the moment it ends.
  engine.StepFrames(5);
  // The baseline dates from before the cancelled round, so this one commit covers all three
  // rounds: cancelled 0, refused 0, decided 1.
  EXPECT_EQ(peer.Count("upgradeTackleLevel") - commits, 1u);
  EXPECT_EQ(script->Count("Notify:The level-up has started."), 1u);
  EXPECT_FALSE(Interactable(page, page->levelUpBtn));
  EXPECT_TRUE(Shown(page, page->levelUpInactiveBtn));
  EXPECT_FALSE(Interactable(page, page->sellButton));
  EXPECT_TRUE(page->boostArea.Get(*page)->gameObject().activeSelf());
  EXPECT_TRUE(page->ViewModelOfPage()->IsUpgradingLevel);
  // The dialog state has been popped again. The running level-up is shown on the base state, not
  // on a state stacked over it.
  EXPECT_EQ(page->StateMachine()->StackCount(), 0u);
  EXPECT_EQ(page->StateMachine()->CurrentStateId(), UITackleDetailStateConst::TackleEdit);

  // The boost ends it at once: one preparation, one commit, then the completion.
  const std::size_t boostPrepares = peer.Count("prepareBoostingTackleLevelUpgrade");
  const std::size_t boosts = peer.Count("boostTackleLevelUpgrade");
  script->Answer("TackleBoost", {kiv::Kiv::H("Decision")});
  page->OnClickBoostButton();
  page->OnClickBoostButton();
  ASSERT_TRUE(RunFramesUntil([&] { return !page->IsFlowRunning(); }));
  // The completion notice is waited for separately, since the end of the flow does not by itself
  // show that the notice has come.
  ASSERT_TRUE(RunFramesUntil([&] { return script->Count("Notify:Level up complete.") == 1; }));
  EXPECT_EQ(peer.Count("prepareBoostingTackleLevelUpgrade") - boostPrepares, 1u);
  EXPECT_EQ(peer.Count("boostTackleLevelUpgrade") - boosts, 1u);
  EXPECT_FALSE(page->boostArea.Get(*page)->gameObject().activeSelf());
  EXPECT_FALSE(page->ViewModelOfPage()->IsUpgradingLevel);
  EXPECT_EQ(page->StateMachine()->StackCount(), 0u);
}

// Goes through the closing of the cut scene twice: first with the page change recorded, to look at
// the parameter, then with the real page change, to look at the history.
TEST_F(DetailTackleFlowTest, ABoxOpensOnceThenShowsTheNewTacklesDetailWhoseBackHandsOpenTackleBox) {
  OpenStart(true);
  const auto boxId = std::to_string(peer.server.AddTackleBox(peer.player.userId));
  LoadHoldings();
  auto parameter = std::make_shared<UITackleBoxDetailPageParameter>();
  parameter->TackleBoxId = TackleBoxId(boxId);
  parameter->TackleBoxIdList = {TackleBoxId(boxId)};
  ChangeTo("tackle_box_detail_open", parameter, "TackleBoxDetail");
  const auto boxPage = std::dynamic_pointer_cast<UITackleBoxDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(boxPage, nullptr);
  script = std::make_shared<DetailScript>();
  boxPage->actions = ScriptedActions(script);
  const std::size_t opens = peer.Count("openTackleBox");
  boxPage->OnClickOpenButton();
  boxPage->OnClickOpenButton();
  ASSERT_TRUE(RunFramesUntil([&] { return !boxPage->IsFlowRunning(); }));
  EXPECT_EQ(peer.Count("openTackleBox") - opens, 1u);
  EXPECT_EQ(script->Count("TackleBoxOpenCutScene"), 1u);
  // The script only notes that the cut scene was asked for. Its view model is filled all the same,
  // and the test closes the scene by calling the action stored there.
  const auto scene = boxPage->ViewModelOfPage()->TackleBoxOpenCutSceneViewModel;
  ASSERT_NE(scene, nullptr);
  ASSERT_TRUE(scene->OnClickCloseBtnAction);
  // A missing id becomes an empty text, so the next check catches both a missing and an empty one.
  const std::string tackle = scene->TackleId.Value.value_or("");
  EXPECT_FALSE(tackle.empty());
  scene->OnClickCloseBtnAction();
  // The page change is only recorded here, so the box page stays current and the close action can
  // be called again below.
  ASSERT_EQ(script->pageEvents, std::vector<std::string>{"tackle_detail"});
  const auto handed = std::dynamic_pointer_cast<UITackleDetailPageParameter>(script->pageParameters.front());
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->TackleId.Value.value_or(""), tackle);
  EXPECT_TRUE(handed->IsGetByOpeningTackleBox);
  EXPECT_EQ(handed->DisplayMode, UITackleDetailDisplayMode::ShelfMode);
  EXPECT_TRUE(handed->TackleIdList.empty());

  // Played for real: the detail page takes the box page's place, and its "back" returns
  // to the page under the box page.
  boxPage->actions.ChangePage = DetailPageActions::Default().ChangePage;
  scene->OnClickCloseBtnAction();
  // Both conditions are needed: the name tells which page is current, the flag that the change to
  // it has finished. The limit keeps a change that never ends from hanging the test.
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "TackleDetail"; },
                              3000));
  engine.StepFrames(30);
  const auto detail = std::dynamic_pointer_cast<UITackleDetail>(kiv::KivPage::CurrentPageMainUI());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->ViewModelOfPage()->TackleId.Value.value_or(""), tackle);
  EXPECT_TRUE(detail->ViewModelOfPage()->IsGetByOpeningTackleBox);
  // This page was opened by the game and not by OpenTackle, so its actions are the real ones and
  // the press does change the page. Had the box page stayed in the history, the way back would end
  // on TackleBoxDetail and not on Start.
  detail->OnClickBackButton();
  EXPECT_EQ(SettledPage(), "Start");
}

TEST_F(DetailTackleFlowTest, EachWayBackHandsTheListItsResult) {
  OpenStart(true);
  const auto id = std::to_string(peer.server.AddTackle(peer.player.userId));
  LoadHoldings();
  // Each row names a handler by member pointer, so one loop body serves all the buttons.
  struct Row {
    const char* name;
    bool fromBox;
    void (UITackleDetail::*press)();
    UITackleDetailResultKind kind;
  };
  // The first two rows press the same button and differ only in fromBox, which turns the result
  // from Back into OpenTackleBox.
  for (const Row& row : {Row{"back", false, &UITackleDetail::OnClickBackButton, UITackleDetailResultKind::Back},
                         Row{"back after a box", true, &UITackleDetail::OnClickBackButton,
                             UITackleDetailResultKind::OpenTackleBox},
                         Row{"market back", false, &UITackleDetail::OnClickMarketBackButton, UITackleDetailResultKind::Back},
                         Row{"buy", false, &UITackleDetail::OnClickBuyButton, UITackleDetailResultKind::Buy}}) {
    SCOPED_TRACE(row.name);
    // The scripted "back" of the previous row was recorded but not carried out, so its detail page
    // is still open and has to be left for real. The first row already stands on Start.
    if (SettledPage() != "Start") Back();
    auto page = OpenTackle(id, UITackleDetailDisplayMode::ShelfMode, row.fromBox);
    ASSERT_NE(page, nullptr);
    ((*page).*row.press)();
    // The script is new for each row, so the list must hold exactly this one event. It also makes
    // front() below valid.
    ASSERT_EQ(script->pageEvents, std::vector<std::string>{"back"});
    const auto result = std::dynamic_pointer_cast<UITackleDetailOverlayResultParameter>(script->pageParameters.front());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->ResultKind, row.kind);
  }
}

TEST_F(DetailTackleFlowTest, TheDisplayModeSetsTheBaseStateAndTheButtons) {
  OpenStart(true);
  const auto id = std::to_string(peer.server.AddTackle(peer.player.userId));
  LoadHoldings();
  struct Row {
    UITackleDetailDisplayMode mode;
    std::int64_t state;
    bool footer;
    bool point;
  };
  // Shelf mode starts in the editing state with the footer and the point button. Home mode starts
  // in the selection state with neither.
  for (const Row& row : {Row{UITackleDetailDisplayMode::ShelfMode, UITackleDetailStateConst::TackleEdit, true, true},
                         Row{UITackleDetailDisplayMode::HomeMode, UITackleDetailStateConst::InitStateSelect, false, false}}) {
    // The mode is cast because a scoped enum cannot be streamed into the trace as it is.
    SCOPED_TRACE(static_cast<int>(row.mode));
    if (SettledPage() != "Start") Back();
    auto page = OpenTackle(id, row.mode);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->StateMachine()->CurrentStateId(), row.state);
    EXPECT_EQ(page->footerArea.Get(*page)->gameObject().activeSelf(), row.footer);
    EXPECT_EQ(page->pointBtn.Get(*page)->gameObject().activeSelf(), row.point);
    // The covers of unavailable actions open the server's reasons.
    page->ViewModelOfPage()->MintUnavailableMessage = "・needs level 5";
    page->OnClickInactiveMintButton();
    engine.StepFrames(2);
    // Calling back() on an empty vector is undefined, so an empty trace has to end the test here.
    ASSERT_FALSE(script->trace.empty());
    EXPECT_NE(script->trace.back().find("・needs level 5"), std::string::npos);
  }
}

TEST_F(DetailTackleFlowTest, AMintsCoolTimeShowsTheBalloonUntilItEndsAndThenTheServerLetsItMint) {
  OpenStart(true);
  kiv::test::gameserver::SetTimedTackleWork(peer.server, "0");
  // The server stamps the mint with its own clock while the page measures against the client's, so
  // the hours checked below come out right only if the two agree.
  peer.peerClock->Set(std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::system_clock::now().time_since_epoch())
                          .count());
  const auto a = peer.server.AddTackle(peer.player.userId, "RARE");
  const auto b = peer.server.AddTackle(peer.player.userId, "EPIC");
  // Both parents get their level on the server before LoadHoldings, so the client reads them at
  // level 5.
  peer.server.EditState([&](kiv::test::gameserver::ModelState& s) {
    for (const auto id : {a, b}) s.players.at(peer.player.userId).tackles.at(id).level = 5;
  });
  LoadHoldings();
  // The mint goes through the service and is finished before the page opens, so the page meets a
  // cool time that is already running.
  auto mint = tackleBoxService->MintTackleBoxAsync(TackleId(std::to_string(a)), TackleId(std::to_string(b)), {});
  engine.RunUntilComplete(mint);
  auto page = OpenTackle(std::to_string(a), UITackleDetailDisplayMode::ShelfMode);
  ASSERT_NE(page, nullptr);
  const auto vm = page->ViewModelOfPage();
  EXPECT_EQ(vm->TackleMintValue, 1);
  EXPECT_FALSE(vm->IsEnableMint);
  EXPECT_TRUE(vm->IsShowMintCoolTime);
  EXPECT_TRUE(page->mintBalloon.Get(*page)->gameObject().activeSelf());
  ASSERT_NE(vm->MintableTimerTextViewModel, nullptr);
  const double hoursLeft = (vm->MintableTimerTextViewModel->LimitDateTimeValue - plat::DateTime::UtcNow()).TotalHours();
  // A mint made just now leaves at most 48 hours. The lower bound allows for 0.1 hours, or six
  // minutes, between the mint and this line.
  EXPECT_GT(hoursLeft, 47.9);
  EXPECT_LE(hoursLeft, 48.0);
  EXPECT_FALSE(Interactable(page, page->mintButton));
  EXPECT_TRUE(Shown(page, page->mintInactiveBtn));
  page->OnClickInactiveMintButton();
  engine.StepFrames(2);
  ASSERT_FALSE(script->trace.empty());
  EXPECT_NE(script->trace.back().find("The mint cool time is over."), std::string::npos) << script->trace.back();

  // The cool time's end reads the tackle and its availabilities again: the balloon goes and
  // the server's MINT availability frees the button.
  peer.peerClock->Set(peer.peerClock->NowMs() + kiv::test::gameserver::kTackleMintCoolTimeMs);
  const std::size_t reads = peer.Count("tackles");
  page->OnFinishMintCoolTime();
  ASSERT_TRUE(RunFramesUntil([&] { return Interactable(page, page->mintButton); }));
  // The handler may read more than once; what counts is that the page asked the server again and
  // did not free the button by itself.
  EXPECT_GT(peer.Count("tackles"), reads);
  EXPECT_FALSE(page->mintBalloon.Get(*page)->gameObject().activeSelf());
  EXPECT_FALSE(Shown(page, page->mintInactiveBtn));
}

}  // namespace
}  // namespace nerolu::test
