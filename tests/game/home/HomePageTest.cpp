// The home page through the page changer, its view and scope from the game's own page
// assets: online against the local game server (the state machine's first states, the
// fishing button's single start flow, leaving for the in-game page, the return from the
// background) and offline with the twin view model, which asks the server nothing.

#include "tests/game/home/HomePageFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/game/GameInfo.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "tests/peers/gameserver/GameModel.h"
#include "game/home/viewmodel/UIHomeTestMainViewModel.h"
#include "game/ui/cutscene/UIWhaleCapturedCutSceneViewModel.h"

namespace nerolu::test {
namespace {

// With the tips flag set, the page goes from InitStateSelect straight to its resting state, so
// InitStateSelect is the previous state. Without the flag that would be GameStart.
TEST_F(HomePageTest, OnlineThePageOpensInIdleAndOneStartFlowLeavesForTheGame) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  OpenHome(true);
  const auto viewModel = home->services().viewModel;
  ASSERT_NE(viewModel, nullptr);
  const auto& viewModelObject = *viewModel;
  // typeid on a reference to a polymorphic object gives its real type, so this demands exactly the
  // online view model; a derived class would fail, where a dynamic_cast would let it through.
  EXPECT_EQ(typeid(viewModelObject), typeid(UIHomeMainViewModel));
  EXPECT_EQ(home->StateMachine()->PrevStateId(), UIHomeStateConst::InitStateSelect);
  EXPECT_EQ(peer.Count("versions"), 1u);
  EXPECT_EQ(peer.Count("deck"), 1u);
  EXPECT_EQ(deck->DeckCellViewModelList.size(), 1u);
  EXPECT_TRUE(cloudFade->IsDisplayCountDownEnable);
  EXPECT_FALSE(home->IsFromTitlePage());

  // Two presses before the server answers: one flow, one preparation.
  home->OnClickFishingButton();
  // The second press comes in the same frame, before any reply can arrive, so the page must
  // already know that a start is under way. Otherwise prepareStartingGame would be counted twice.
  home->OnClickFishingButton();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "InGame"; }, 3000));
  EXPECT_EQ(peer.Count("prepareStartingGame"), 1u);
  EXPECT_EQ(outGameEndCount, 1) << "leaving for the in-game page ends the out-of-game lifetime";
}

// With no energy left the fishing button starts no game: the page stays, the refusal is
// logged with the server's reasons, and the player is shown the "FishingStartError" alert
// (or, where no alert can be shown, a warning names it).
TEST_F(HomePageTest, WithoutEnergyTheFishingButtonLogsTheRefusalAndAsksForTheAlert) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  OpenHome(true);
  // The energy is taken away after the page has loaded, so it is the preparation asked for by the
  // press that meets the empty energy, not the opening.
  peer.server.SetEnergy(peer.player.userId, "0", "10");
  plat::MemoryLogSink log;
  home->OnClickFishingButton();
  // rfind with position 0 looks at the start of the text alone, so it works as a "starts with"
  // test and a message that merely contains the phrase doesn't match.
  const auto refused = [&log] {
    for (const auto& m : log.OfType(plat::LogType::Warning))
      if (m.condition.rfind("the fishing button: ", 0) == 0) return true;
    return false;
  };
  ASSERT_TRUE(engine.RunUntil(refused, 3000));
  // The alert may follow the refusal by some frames, and so would a wrongly started game; both get
  // time to show before the checks.
  engine.StepFrames(10);
  EXPECT_EQ(peer.Count("prepareStartingGame"), 1u);
  EXPECT_EQ(changer->CurrentPageName(), "Home");
  EXPECT_EQ(peer.Count("startGame"), 0u);
  std::vector<std::string> refusals;
  // Either of two log entries counts: a warning that names the Alert dialog together with the
  // server's reason, or a plain entry saying that the dialog opened. Which one appears depends on
  // whether an alert can be shown.
  bool alertAsked = false;
  for (const auto& m : log.OfType(plat::LogType::Warning)) {
    if (m.condition.rfind("the fishing button: ", 0) == 0) refusals.push_back(m.condition);
    if (m.condition.rfind("dialog Alert ", 0) == 0 && m.condition.find("There is not enough energy.") != std::string::npos)
      alertAsked = true;
  }
  for (const auto& m : log.OfType(plat::LogType::Log))
    if (m.condition.rfind("dialog Alert opened", 0) == 0) alertAsked = true;
  // Comparing the whole list requires exactly one refusal for the one press, with the server's
  // reason in its text.
  EXPECT_EQ(refusals, std::vector<std::string>{"the fishing button: no game can start: There is not enough energy."});
  EXPECT_TRUE(alertAsked) << "the alert was shown or named";
}

TEST_F(HomePageTest, OneTurboGameIsSettledWhileItRunsAndTheResultPageFollows) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  peer.server.SetTurboGameAvailable(peer.player.userId, true);
  OpenHome(true);
  const auto viewModel = home->services().viewModel;
  // The check is called on the view model directly, without the button, so that the preparation is
  // made and held while the page doesn't yet move on. The test then enters the turbo state by
  // itself.
  auto check = viewModel->CheckAndStartGameAsync({});
  ASSERT_TRUE(engine.RunUntilComplete(check, 2000));
  EXPECT_TRUE(viewModel->IsTurboGameAvailable);
  EXPECT_EQ(peer.Count("prepareStartingGame"), 1u);

  // The server holds the turbo game's reply; a second entry meanwhile changes nothing.
  auto gate = std::make_shared<kiv::test::gameserver::ReplyGate>();
  // Opens the gate when the test ends, also when an ASSERT returns early, so the server isn't left
  // holding a reply. On the normal path the gate is opened twice, so Open must bear being
  // repeated.
  struct OpenAtEnd {
    std::shared_ptr<kiv::test::gameserver::ReplyGate> gate;
    ~OpenAtEnd() { gate->Open(); }
  } openAtEnd{gate};
  // The gate has to be in the server's state before the turbo state is entered, or the reply could
  // come back before the second entry is tried.
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) { state.turboReplyGate = gate; });
  home->ChangeState(UIHomeStateConst::TurboGameStart, {}, true, false, true);
  engine.StepFrames(20);
  // Twenty frames later the page is still in this state because the reply is held; this proves
  // that the second entry and the press below really fall within the running game.
  ASSERT_TRUE(home->CheckState(UIHomeStateConst::TurboGameStart));
  home->ChangeState(UIHomeStateConst::TurboGameStart, {}, true, false, true);
  home->OnClickFishingButton();
  engine.StepFrames(5);
  EXPECT_TRUE(home->CheckState(UIHomeStateConst::TurboGameStart));
  gate->Open();
  ASSERT_TRUE(
      engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "InGameResult"; }, 3000));
  EXPECT_EQ(peer.Count("doTurboGame"), 1u) << "one turbo game, paid once";
  EXPECT_EQ(outGameEndCount, 0) << "only leaving for the in-game page ends the out-of-game lifetime";
  EXPECT_EQ(peer.Count("prepareStartingGame"), 1u) << "the press during the turbo game asked nothing";

  // The held preparation was dropped: the next start asks the server again.
  auto again = gameService->PrepareStartingGameAsync({});
  (void)engine.RunUntilComplete(again, 2000);
  EXPECT_EQ(peer.Count("prepareStartingGame"), 2u);
}

TEST_F(HomePageTest, TheCapturesPlayOnceEachWhenThePageHasOpened) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
    // "first" is added before "second" but is expected to play last, so the server's answer lists
    // the later catch ahead of the earlier one.
    for (const char* name : {"first", "second"}) {
      kiv::test::gameserver::WhaleCatchState caught;
      caught.whale.id = state.NewId();
      caught.userName = name;
      state.whaleCatches.push_back(caught);
    }
  });
  OpenHome(true);
  const auto viewModel = home->services().viewModel;
  // The list empties as the captures are played, so an empty list marks the end of the playing.
  // The shared cut scene model then still holds the last one shown.
  ASSERT_TRUE(engine.RunUntil([&] { return viewModel->WhaleCapturedCutSceneViewModelList.empty(); }, 500));
  const auto shown = home->services().whaleCapturedCutSceneViewModel;
  ASSERT_NE(shown, nullptr) << "the cut scene's own model, from the root scope";
  EXPECT_EQ(shown->UserName, "first") << "played in the server's order, the last one last";
  EXPECT_EQ(peer.Count("whaleSplashes"), 2u) << "the load, then the forced re-query before playing";
  // A later re-query answers the same splashes again: played captures are not listed again.
  auto again = viewModel->UpdateHomeWhaleInfoAsync(true, {});
  engine.RunUntilComplete(again, 2000);
  EXPECT_EQ(peer.Count("whaleSplashes"), 3u);
  EXPECT_TRUE(viewModel->WhaleCapturedCutSceneViewModelList.empty());
}

TEST_F(HomePageTest, TheTopRowShowsTheAutoFishingLevelAndOneGameKindLogo) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  kiv::test::PeerFishingOptions options;
  options.autoFishingLevel = 4;
  options.quickFishingAvailable = true;
  peer.server.SetFishingOptions(peer.player.userId, options);
  OpenHome(true);
  // Checks the object's own flag and not its parents', so the result tells what the page decided
  // for this very object. A path that isn't found gives false.
  const auto shown = [&](const char* path) {
    const auto* found = home->transform().Find(path);
    return found && found->gameObject().activeSelf();
  };
  EXPECT_TRUE(shown("TopRow/AutoZavoArea"));
  EXPECT_TRUE(shown("TopRow/QuickZavoLogo")) << "quick fishing without turbo";
  EXPECT_FALSE(shown("TopRow/TurboZavoLogo"));
  EXPECT_FALSE(shown("TopRow/HistoryBtn"));
  EXPECT_FALSE(shown("TopRow/Buttons/BuyZavoBtn")) << "no buy-zavo feature, no wallet";
  EXPECT_FALSE(shown("TopRow/Buttons/RegisterEmailBtn")) << "a signed-in player, not a guest";

  struct Case {
    std::optional<std::int32_t> level;
    std::optional<std::string> text;
  };
  // Level 5 is shown as "Lv.MAX", levels 4 and 1 by their number, and a missing level gives no
  // text at all, not an empty one.
  for (const auto& c : {Case{5, "Lv.MAX"}, Case{4, "Lv.4"}, Case{1, "Lv.1"}, Case{std::nullopt, std::nullopt}})
    EXPECT_EQ(UIHome::AutoZavoLevelText(c.level), c.text);
}

TEST_F(HomePageTest, TheTimersRotateTheBannerInIdleAndTickTheStaminaEveryTwoSeconds) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
    // The banner without an image stands between the two others, so leaving it out must also close
    // the gap: three entries on the server become indexes 0 and 1.
    for (const char* image : {"https://banners.example/a.png", "", "https://banners.example/b.png"}) {
      kiv::test::gameserver::HomeBannerState banner;
      banner.imageUrl = image;
      state.homeBanners.push_back(banner);
    }
  });
  settings->campaignBannerRotationIntervalSec = 8;
  OpenHome(true);
  const auto viewModel = home->services().viewModel;
  ASSERT_EQ(viewModel->CampaignBanners.size(), 2u) << "a banner without an image is left out";
  ASSERT_TRUE(viewModel->IsCampaignBannerVisible);
  // The first index is read and not assumed to be 0; the modulo by 2 below covers the wrap from
  // the last banner back to the first.
  const int start = viewModel->CampaignBannerIndex;
  // The calls add up: 7.9 s stays under the interval of 8, and another 0.2 makes 8.1 and moves on
  // by one banner.
  home->UpdateCampaignBannerRotation(7.9f);
  EXPECT_EQ(viewModel->CampaignBannerIndex, start);
  home->UpdateCampaignBannerRotation(0.2f);
  EXPECT_EQ(viewModel->CampaignBannerIndex, (start + 1) % 2);
  home->ChangeState(UIHomeStateConst::CenterDeckIdle);
  // Nine seconds in one call is longer than the whole interval, so the unchanged index is due to
  // the state and not to too little time.
  home->UpdateCampaignBannerRotation(9.0f);
  EXPECT_EQ(viewModel->CampaignBannerIndex, (start + 1) % 2) << "the banner stays outside Idle";

  const auto stamina = viewModel->StaminaInfoViewModel;
  ASSERT_NE(stamina, nullptr);
  // The flag is set against the main view model's value, as the player does have a tackle. Its
  // return to true is therefore the visible sign of a tick.
  stamina->IsHaveTackle = false;
  home->UpdateStamina(0.4f);  // 1.9 s since the subscription's start value
  EXPECT_FALSE(stamina->IsHaveTackle) << "no tick before two seconds";
  // 1.9 s and 0.2 s make 2.1, which passes the two-second mark.
  home->UpdateStamina(0.2f);
  EXPECT_TRUE(stamina->IsHaveTackle) << "the tick copies the main view model's flags";
}

TEST_F(HomePageTest, WithoutTheTipsFlagThePagePassesGameStartAndAsksAgainNextTime) {
  PlaceOneCell();
  OpenHome(true);
  // Opening leads through GameStart here because the tips flag was never inserted. As the flag is
  // still unset afterwards, the next opening would take the same way.
  EXPECT_EQ(home->StateMachine()->PrevStateId(), UIHomeStateConst::GameStart);
  EXPECT_EQ(flagAdapter->set.count(ProjectFlagConst::DisplayGameStartTips), 0u)
      << "the tutorial feature is off: no tips, no flag";
}

TEST_F(HomePageTest, OnlyAStayLongerThanTheLimitReloadsOnReturn) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  OpenHome(true);
  // The shop items are requested as part of the opening and may arrive late. Without waiting for
  // them, such a request would be counted as a reload below.
  ASSERT_TRUE(engine.RunUntil([&] { return peer.Count("shopItems") == 1u; }, 2000));
  engine.StepFrames(3);
  const auto before = peer.server.Log().size();
  // The limit is exclusive: a stay of 30.0 s sends nothing, while 30.5 s sends three requests.
  home->OnEnterForeGround(30.0f);
  engine.StepFrames(10);
  EXPECT_EQ(peer.server.Log().size(), before) << "exactly the limit does not reload";
  home->OnEnterForeGround(30.5f);
  // The log's length must become exactly three more than before. One of the three is the chat
  // line, whose count goes from 1 to 2.
  ASSERT_TRUE(engine.RunUntil([&] { return peer.server.Log().size() == before + 3; }, 2000));
  EXPECT_EQ(peer.Count("topChatMessage"), 2u);
  EXPECT_EQ(peer.Count("deck"), 1u) << "the deck is not reloaded";
  EXPECT_EQ(outGameEndCount, 0);
}

TEST_F(HomePageTest, OfflineThePageOpensWithoutTheServerAndTheButtonStartsAGame) {
  // Neither flag nor cell is prepared, because offline the page takes nothing from the server or
  // from the deck it would load.
  OpenHome(false);
  const auto* area = home->transform().Find("TopRow/AutoZavoArea");
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->gameObject().activeSelf()) << "no level offline: the area is hidden";
  EXPECT_NE(dynamic_cast<UIHomeTestMainViewModel*>(home->services().viewModel.get()), nullptr);
  EXPECT_TRUE(deck->DeckCellViewModelList.empty());
  home->OnClickFishingButton();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "InGame"; }, 3000));
  // Checked after the page has changed to "InGame", so it covers the whole start flow as well as
  // the opening.
  EXPECT_TRUE(peer.server.Log().empty()) << "offline asks nothing";
}

}  // namespace
}  // namespace nerolu::test
