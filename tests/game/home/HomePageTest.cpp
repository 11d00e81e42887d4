// The home page through the page changer, its view and scope from the game's own page
// assets: online against the local game server (the state machine's first states, the
// fishing button's single start flow, leaving for the in-game page, the return from the
// background) and offline with the twin view model, which asks the server nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/IFlagDataAdapter.h"
#include "framework/core/flag/KivFlag.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/core/util/Kiv.h"
#include "framework/page/KivPage.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/deck/viewmodel/FishingDeckViewModel.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/version/VersionInfo.h"
#include "game/domain/whale/WhaleInfoService.h"
#include "game/home/HomeComponentRegistry.h"
#include "game/home/page/UIHome.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/state/UIHomeStateConst.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/home/viewmodel/UIHomeTestMainViewModel.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "tests/framework/page/PageTestSupport.h"
#include "tests/game/ui/UiPeerSupport.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

class HomePageFlags final : public kiv::IFlagDataAdapter {
 public:
  std::set<std::int64_t> set;
  plat::Task<> LoadAsync(plat::CancellationToken) override { co_return; }
  bool CheckFlag(std::int64_t id) override { return set.count(id) > 0; }
  plat::Task<> SetFlagAsync(std::int64_t id, bool value, plat::CancellationToken) override {
    if (value)
      set.insert(id);
    else
      set.erase(id);
    co_return;
  }
  plat::Task<> ClearAsync(plat::CancellationToken) override {
    set.clear();
    co_return;
  }
  plat::Task<> DeleteAsync(plat::CancellationToken) override { return ClearAsync({}); }
  void ForeachFlag(const FlagAction&) override {}
  std::int32_t GetAllFlagNum() override { return static_cast<std::int32_t>(set.size()); }
  std::int32_t GetAllTrueFlagNum() override { return GetAllFlagNum(); }
  std::int32_t GetAllFalseFlagNum() override { return 0; }
};

std::string HomePageAssetText(const std::string& address) {
  std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// Pages "Home" (first, from the game's own page settings, view and state settings) and
/// "InGame" (a plain page), with a game-play scope under a root container of the domain
/// services the home page uses.
class HomePageTest : public kiv::test::PageFixture {
 protected:
  HomePageTest() { startChanger = false; }

  void SetUp() override {
    PageFixture::SetUp();
    HomeComponentRegistry::RegisterAll();
    wasOnline_ = kiv::Kiv::IsOnline();
    flagController->SetAdapter(flagAdapter);
    for (const std::string& address :
         {std::string("Game/UI/UIHome.prefab"), std::string("Game/Page/Home.asset"), std::string(UIHomeStateConst::FileAddress)})
      Put(address, HomePageAssetText(address));
    Put("Page/InGame.asset", nlohmann::json{{"$type", "PageSettings"}, {"pageName", "InGame"}, {"uiRef", "UI/CMain.prefab"}});
    Put("Page/InGameResult.asset",
        nlohmann::json{{"$type", "PageSettings"}, {"pageName", "InGameResult"}, {"uiRef", "UI/CMain.prefab"}});
    Put("Page/Root.asset", nlohmann::json{{"$type", "PageTransitionSettings"},
                                          {"category", "Main"},
                                          {"pageTransitionDataList",
                                           {{{"debugName", "Home"}, {"pageSettings", "Game/Page/Home.asset"}},
                                            {{"debugName", "InGame"}, {"pageSettings", "Page/InGame.asset"}},
                                            {{"debugName", "InGameResult"}, {"pageSettings", "Page/InGameResult.asset"}}}}});
    changer->firstPageName = "Home";
    settings->reloadBackGroundTimeSec = 30;
    peer.Start(engine);
    plat::Object::DontDestroyOnLoad(peer.object.get());
    plat::Object::DontDestroyOnLoad(peer.cacheObject.get());
    outGameEnds = kiv::KivEvent::Subscribe(
        dispatcher.get(), [this](const kiv::EventParameter& ep) { outGameEndCount += ep.Id == kiv::LifeTime::OutGame; },
        kiv::LifeTime::EventAtt);
  }
  void TearDown() override {
    kiv::KivEvent::UnSubscribe(outGameEnds);
    pages.reset();
    scope.reset();
    if (root) root->Dispose();
    peer.Stop(engine);
    kiv::Kiv::SetOnline(wasOnline_);
    PageFixture::TearDown();
  }

  /// Builds the scopes and opens "Home", online or offline.
  void OpenHome(bool online) {
    kiv::Kiv::SetOnline(online);
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<PageCommonInfoService>(std::make_shared<PageCommonInfoService>(settings));
    builder.RegisterInstance<DeckInfoService>(std::make_shared<DeckInfoService>());
    builder.RegisterInstance<TackleInfoService>(std::make_shared<TackleInfoService>(settings));
    builder.RegisterInstance<LandInfoService>(std::make_shared<LandInfoService>());
    builder.RegisterInstance<WhaleInfoService>(std::make_shared<WhaleInfoService>(settings));
    builder.RegisterInstance<GameInfoService>(gameService);
    builder.RegisterInstance<VersionInfoService>(std::make_shared<VersionInfoService>());
    builder.RegisterInstance<ChatMessageService>(std::make_shared<ChatMessageService>());
    builder.RegisterInstance<HomeBannerService>(std::make_shared<HomeBannerService>());
    builder.RegisterInstance<ShopInfoService>(std::make_shared<ShopInfoService>());
    builder.RegisterInstance<FishingDeckViewModel>(deck);
    builder.RegisterInstance<UICloudFadeViewModel>(cloudFade);
    builder.RegisterInstance<UIPageHeaderViewModel>(std::make_shared<UIPageHeaderViewModel>());
    builder.RegisterInstance<UIPageFooterViewModel>(std::make_shared<UIPageFooterViewModel>());
    root = builder.Build();
    scope = std::make_unique<GamePlayLifeTimeScope>(root);
    scope->Build();
    Start();
    pages = std::make_unique<kiv::KivPage>(changer);
    changer->ChangeFirstPage();
    ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Home"; }, 3000));
    home = std::dynamic_pointer_cast<UIHome>(kiv::KivPage::CurrentPageMainUI());
    ASSERT_NE(home, nullptr);
    ASSERT_TRUE(engine.RunUntil([&] { return home->CheckState(UIHomeStateConst::Idle); }, 200));
  }
  void PlaceOneCell() {
    const auto user = peer.player.userId;
    peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
      auto& player = state.players.at(user);
      kiv::test::gameserver::DeckCell cell;
      cell.landId = player.lands.begin()->first;
      cell.tackleId = player.tackles.begin()->first;
      player.deck[1] = cell;
    });
  }

  UiPeerStack peer;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<GameInfoService> gameService = std::make_shared<GameInfoService>();
  std::shared_ptr<FishingDeckViewModel> deck = std::make_shared<FishingDeckViewModel>();
  std::shared_ptr<UICloudFadeViewModel> cloudFade = std::make_shared<UICloudFadeViewModel>();
  std::shared_ptr<HomePageFlags> flagAdapter = std::make_shared<HomePageFlags>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  kiv::KivFlag flags{flagController};
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
  std::unique_ptr<kiv::KivPage> pages;
  std::shared_ptr<UIHome> home;
  kiv::Handle outGameEnds;
  int outGameEndCount = 0;

 private:
  bool wasOnline_ = true;
};

TEST_F(HomePageTest, OnlineThePageOpensInIdleAndOneStartFlowLeavesForTheGame) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  OpenHome(true);
  const auto viewModel = home->services().viewModel;
  ASSERT_NE(viewModel, nullptr);
  EXPECT_EQ(typeid(*viewModel), typeid(UIHomeMainViewModel));
  EXPECT_EQ(home->StateMachine()->PrevStateId(), UIHomeStateConst::InitStateSelect);
  EXPECT_EQ(peer.Count("versions"), 1u);
  EXPECT_EQ(peer.Count("deck"), 1u);
  EXPECT_EQ(deck->DeckCellViewModelList.size(), 1u);
  EXPECT_TRUE(cloudFade->IsDisplayCountDownEnable);
  EXPECT_FALSE(home->IsFromTitlePage());

  // Two presses before the server answers: one flow, one preparation.
  home->OnClickFishingButton();
  home->OnClickFishingButton();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "InGame"; }, 3000));
  EXPECT_EQ(peer.Count("prepareStartingGame"), 1u);
  EXPECT_EQ(outGameEndCount, 1) << "leaving for the in-game page ends the out-of-game lifetime";
}

TEST_F(HomePageTest, OneTurboGameIsSettledWhileItRunsAndTheResultPageFollows) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  peer.server.SetTurboGameAvailable(peer.player.userId, true);
  OpenHome(true);
  const auto viewModel = home->services().viewModel;
  auto check = viewModel->CheckAndStartGameAsync({});
  ASSERT_TRUE(engine.RunUntilComplete(check, 2000));
  EXPECT_TRUE(viewModel->IsTurboGameAvailable);
  EXPECT_EQ(peer.Count("prepareStartingGame"), 1u);

  // The server holds the turbo game's reply; a second entry meanwhile changes nothing.
  auto gate = std::make_shared<kiv::test::gameserver::ReplyGate>();
  struct OpenAtEnd {
    std::shared_ptr<kiv::test::gameserver::ReplyGate> gate;
    ~OpenAtEnd() { gate->Open(); }
  } openAtEnd{gate};
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) { state.turboReplyGate = gate; });
  home->ChangeState(UIHomeStateConst::TurboGameStart, {}, true, false, true);
  engine.StepFrames(20);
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
    for (const char* name : {"first", "second"}) {
      kiv::test::gameserver::WhaleCatchState caught;
      caught.whale.id = state.NewId();
      caught.userName = name;
      state.whaleCatches.push_back(caught);
    }
  });
  OpenHome(true);
  const auto viewModel = home->services().viewModel;
  ASSERT_TRUE(engine.RunUntil([&] { return viewModel->WhaleCapturedCutSceneViewModelList.empty(); }, 500));
  ASSERT_TRUE(viewModel->CurrentWhaleCapture.has_value());
  EXPECT_EQ(viewModel->CurrentWhaleCapture->UserName, "first") << "played in the server's order, the last one last";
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
  for (const auto& c : {Case{5, "Lv.MAX"}, Case{4, "Lv.4"}, Case{1, "Lv.1"}, Case{std::nullopt, std::nullopt}})
    EXPECT_EQ(UIHome::AutoZavoLevelText(c.level), c.text);
}

TEST_F(HomePageTest, TheTimersRotateTheBannerInIdleAndTickTheStaminaEveryTwoSeconds) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  peer.server.EditState([&](kiv::test::gameserver::ModelState& state) {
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
  const int start = viewModel->CampaignBannerIndex;
  home->UpdateCampaignBannerRotation(7.9f);
  EXPECT_EQ(viewModel->CampaignBannerIndex, start);
  home->UpdateCampaignBannerRotation(0.2f);
  EXPECT_EQ(viewModel->CampaignBannerIndex, (start + 1) % 2);
  home->ChangeState(UIHomeStateConst::CenterDeckIdle);
  home->UpdateCampaignBannerRotation(9.0f);
  EXPECT_EQ(viewModel->CampaignBannerIndex, (start + 1) % 2) << "the banner stays outside Idle";

  const auto stamina = viewModel->StaminaInfoViewModel;
  ASSERT_NE(stamina, nullptr);
  stamina->IsHaveTackle = false;
  home->UpdateStamina(0.4f);  // 1.9 s since the subscription's start value
  EXPECT_FALSE(stamina->IsHaveTackle) << "no tick before two seconds";
  home->UpdateStamina(0.2f);
  EXPECT_TRUE(stamina->IsHaveTackle) << "the tick copies the main view model's flags";
}

TEST_F(HomePageTest, WithoutTheTipsFlagThePagePassesGameStartAndAsksAgainNextTime) {
  PlaceOneCell();
  OpenHome(true);
  EXPECT_EQ(home->StateMachine()->PrevStateId(), UIHomeStateConst::GameStart);
  EXPECT_EQ(flagAdapter->set.count(ProjectFlagConst::DisplayGameStartTips), 0u)
      << "the tutorial feature is off: no tips, no flag";
}

TEST_F(HomePageTest, OnlyAStayLongerThanTheLimitReloadsOnReturn) {
  flagAdapter->set.insert(ProjectFlagConst::DisplayGameStartTips);
  PlaceOneCell();
  OpenHome(true);
  ASSERT_TRUE(engine.RunUntil([&] { return peer.Count("shopItems") == 1u; }, 2000));
  engine.StepFrames(3);
  const auto before = peer.server.Log().size();
  home->OnEnterForeGround(30.0f);
  engine.StepFrames(10);
  EXPECT_EQ(peer.server.Log().size(), before) << "exactly the limit does not reload";
  home->OnEnterForeGround(30.5f);
  ASSERT_TRUE(engine.RunUntil([&] { return peer.server.Log().size() == before + 3; }, 2000));
  EXPECT_EQ(peer.Count("topChatMessage"), 2u);
  EXPECT_EQ(peer.Count("deck"), 1u) << "the deck is not reloaded";
  EXPECT_EQ(outGameEndCount, 0);
}

TEST_F(HomePageTest, OfflineThePageOpensWithoutTheServerAndTheButtonStartsAGame) {
  OpenHome(false);
  const auto* area = home->transform().Find("TopRow/AutoZavoArea");
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->gameObject().activeSelf()) << "no level offline: the area is hidden";
  EXPECT_NE(dynamic_cast<UIHomeTestMainViewModel*>(home->services().viewModel.get()), nullptr);
  EXPECT_TRUE(deck->DeckCellViewModelList.empty());
  home->OnClickFishingButton();
  ASSERT_TRUE(engine.RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "InGame"; }, 3000));
  EXPECT_TRUE(peer.server.Log().empty()) << "offline asks nothing";
}

}  // namespace
}  // namespace nerolu::test
