// The game-boot page over the local game server: its view model loads the page-common
// information and asks for a running game; the page then picks "in_game" in its Restart
// mode (the cloud fade's count-down off) or "home"; offline it asks nothing; leaving it
// starts the game-play scope once per run.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "game/app/boot/ProjectService.h"
#include "game/app/fade/UICloudFadeViewModel.h"
#include "game/app/pages/InGamePageParameter.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/pages/boot/UIGameBoot.h"
#include "game/protocol/FishingOperations.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

class CountingScope final : public IGamePlayScope {
 public:
  int builds = 0;
  int starts = 0;
  void Build() override { ++builds; }
  plat::Task<> InitializeAsync(plat::CancellationToken) override {
    ++starts;
    co_return;
  }
};

class GameBootPageTest : public DomainPeerFixture {
 public:
  void TearDown() override {
    kiv::Kiv::SetOnline(true);
    DomainPeerFixture::TearDown();
  }
  /// The view model as the page scope makes it, over a scope holding the page-common service.
  std::shared_ptr<UIGameBootMainViewModel> Create() {
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance(pageCommon);
    scope = builder.Build();
    return UIGameBootMainViewModel::Create(*scope);
  }

  std::shared_ptr<PageCommonInfoService> pageCommon =
      std::make_shared<PageCommonInfoService>(std::make_shared<ProjectSettings>());
  std::shared_ptr<plat::di::Container> scope;
  std::shared_ptr<UICloudFadeViewModel> cloudFade = std::make_shared<UICloudFadeViewModel>();
};

TEST_F(GameBootPageTest, ARunningGameOpensTheInGamePageInRestartModeAndOtherwiseHome) {
  kiv::Kiv::SetOnline(true);
  auto viewModel = Create();
  ASSERT_EQ(dynamic_cast<UIGameBootTestMainViewModel*>(viewModel.get()), nullptr);
  auto load = viewModel->LoadAsync("app_boot", {}, {});
  (void)Await(load);
  EXPECT_EQ(Count("balance"), 1U);
  EXPECT_TRUE(pageCommon->IsCachedPageCommonInfo()) << "cached before any later page needs it";
  EXPECT_EQ(pageCommon->GetSupportId(), "S" + std::to_string(player.userId));

  const UIGameBoot::Services services{viewModel, cloudFade, nullptr};
  auto home = UIGameBoot::ChooseNextPageAsync(services, {});
  const auto toHome = Await(home);
  EXPECT_EQ(toHome.event, "home");
  EXPECT_EQ(toHome.parameter, nullptr);
  EXPECT_TRUE(cloudFade->IsDisplayCountDownEnable);

  // A game left running on the server.
  server.PutOnDeck(player.userId, 1, server.LandIds(player.userId).front(), server.TackleIds(player.userId).front());
  server.SetGameLengthMs(600000);
  {
    // The game is started by the server's own operation, as the in-game page would.
    auto started = std::make_shared<StartGameGraphQLApi>();
    auto run = kiv::KivDataApi::ExecuteAsync(started);
    engine.RunUntilComplete(run);
  }
  ASSERT_TRUE(server.InGame(player.userId));
  auto inGame = UIGameBoot::ChooseNextPageAsync(services, {});
  const auto toGame = Await(inGame);
  EXPECT_EQ(toGame.event, "in_game");
  const auto* parameter = dynamic_cast<const InGamePageParameter*>(toGame.parameter.get());
  ASSERT_NE(parameter, nullptr);
  EXPECT_EQ(parameter->DisplayMode, InGameDisplayMode::Restart);
  EXPECT_FALSE(cloudFade->IsDisplayCountDownEnable);
  EXPECT_EQ(Count("inGame"), 2U);
}

TEST_F(GameBootPageTest, OfflineNothingIsAskedAndThePageGoesHome) {
  kiv::Kiv::SetOnline(false);
  auto viewModel = Create();
  ASSERT_NE(dynamic_cast<UIGameBootTestMainViewModel*>(viewModel.get()), nullptr);
  auto load = viewModel->LoadAsync("app_boot", {}, {});
  (void)Await(load);
  auto next = UIGameBoot::ChooseNextPageAsync({viewModel, cloudFade, nullptr}, {});
  EXPECT_EQ(Await(next).event, "home");
  EXPECT_TRUE(server.Log().empty());
}

TEST_F(GameBootPageTest, LeavingThePageStartsTheGamePlayScopeOncePerRun) {
  auto gamePlay = std::make_shared<CountingScope>();
  int overlays = 0;
  auto project = std::make_shared<ProjectService>(gamePlay, ProjectService::LoadingOverlay{[&] { ++overlays; }, [] {}});
  auto page = plat::GameObject::Create("UIGameBoot")->AddComponent<UIGameBoot>();
  page->Construct({Create(), cloudFade, project});
  for (int leave = 0; leave < 2; ++leave) {
    auto terminate = page->TerminateMainUIAsync("home", "game_boot", {});
    engine.RunUntilComplete(terminate);
  }
  EXPECT_EQ(gamePlay->builds, 1);
  EXPECT_EQ(gamePlay->starts, 1);
  EXPECT_EQ(overlays, 2) << "the second leave only opens and closes the overlay";
}

}  // namespace
}  // namespace nerolu::test
