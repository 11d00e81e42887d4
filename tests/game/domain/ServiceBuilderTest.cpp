// The service builder in a container of its own, with the project settings registered as
// the root scope registers them: the order of its places, the facades bound from the build
// on, the services made once per scope, and the unstarted services working against the
// local game server.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/domain/ProjectSettings.h"
#include "game/domain/ServiceBuilder.h"
#include "game/domain/banner/HomeBanner.h"
#include "game/domain/chat/ChatMessage.h"
#include "game/domain/deck/DeckInfo.h"
#include "game/domain/game/GameInfo.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/land/LandInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/domain/tips/TipsInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "platform/di/Container.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/peers/gameserver/GameModel.h"

namespace nerolu::test {
namespace {

// Runs the whole ServiceBuilder against a real container and checks what comes out of it. Each
// test calls Build, which registers the fixture's settings, lets ServiceBuilder add its
// registrations and keeps the finished container in scope, and then resolves services from it or
// asks the static facades. Filled places and facade bindings belong to classes, not to the
// fixture, so they would carry over from one test to the next if they were left behind. Places
// must therefore be filled before Build, and TearDown empties them and ends the scope.
class ServiceBuilderTest : public DomainPeerFixture {
 public:
  void TearDown() override {
    // The filled callbacks capture locals of the test body by reference, and those locals are gone
    // by now, so a later Build must not run them.
    ServiceBuilder::ClearFilled();
    // The scope is null if a test stopped before Build, and already disposed where the test ended
    // it itself. It ends before the base fixture is torn down, while the server its services talk
    // to is still there.
    if (scope && !scope->IsDisposed()) scope->Dispose();
    DomainPeerFixture::TearDown();
  }
  // Returns the container and also stores it for TearDown. A second call replaces the stored one
  // without disposing it, so a test that rebuilds must dispose the first scope itself.
  std::shared_ptr<plat::di::Container> Build() {
    plat::di::ContainerBuilder builder;
    // The container gets the fixture's own settings object, so a test can change a field after the
    // build and the services see it.
    builder.RegisterInstance(settings);
    ServiceBuilder::ContainerBuild(nullptr, builder);
    scope = builder.Build();
    return scope;
  }
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<plat::di::Container> scope;
};

TEST_F(ServiceBuilderTest, PlacesComeInTheirFixedOrderAndTheOthersAreOpenUntilFilled) {
  EXPECT_EQ(ServiceBuilder::PlaceNames(),
            (std::vector<std::string>{"PageCommonInfoService", "DeckInfoService", "TackleInfoService",
                                      "TackleBoxInfoService", "ItemInfoService", "TicketInfoService", "LandInfoService",
                                      "ShopInfoService", "WhaleInfoService", "GameInfoService", "RecipeInfoService",
                                      "RankingInfoService", "WalletTransactionHistoryInfoService",
                                      "WalletTransactionHistoryInfoUtil", "callback:nothing", "TipsInfoService",
                                      "TipsInfoUtil", "callback:TipsInfoUtil", "VersionInfoService", "VersionInfoUtil",
                                      "callback:VersionInfoUtil", "ChatMessageService", "UserGroupInfoService",
                                      "HomeBannerService"}));
  // Only these two of the 24 places wait for a registration from elsewhere, and both stand before
  // the callback that binds TipsInfoUtil.
  EXPECT_EQ(ServiceBuilder::OpenPlaces(),
            (std::vector<std::string>{"WalletTransactionHistoryInfoService", "WalletTransactionHistoryInfoUtil"}));
  // A name that is not in the list is refused in the same way as a listed place that is not open,
  // so a misspelt name cannot pass unnoticed.
  EXPECT_THROW(ServiceBuilder::Fill("NoSuchService", [](plat::di::ContainerBuilder&) {}), std::logic_error);
  EXPECT_THROW(ServiceBuilder::Fill("ShopInfoService", [](plat::di::ContainerBuilder&) {}), std::logic_error);
  EXPECT_THROW(ServiceBuilder::Fill("UserGroupInfoService", [](plat::di::ContainerBuilder&) {}), std::logic_error);

  // Filled places run in their position, whatever the order of filling: their build
  // callbacks come before the facades' callbacks that follow them.
  std::vector<std::string> seen;
  // The util place is filled first although it stands second, so the expected order below can only
  // come from the positions. The lambdas do not run here but during Build, when seen is still
  // alive.
  ServiceBuilder::Fill("WalletTransactionHistoryInfoUtil", [&](plat::di::ContainerBuilder& b) {
    b.RegisterBuildCallback([&](plat::di::IObjectResolver&) {
      seen.push_back(std::string("util, tips ") + (TipsInfoUtil::Service() ? "bound" : "unbound"));
    });
  });
  ServiceBuilder::Fill("WalletTransactionHistoryInfoService", [&](plat::di::ContainerBuilder& b) {
    b.RegisterBuildCallback([&](plat::di::IObjectResolver&) {
      seen.push_back(std::string("service, tips ") + (TipsInfoUtil::Service() ? "bound" : "unbound"));
    });
  });
  // Filling closes a place, so a second registration throws instead of replacing the first.
  EXPECT_THROW(ServiceBuilder::Fill("WalletTransactionHistoryInfoUtil", [](plat::di::ContainerBuilder&) {}),
               std::logic_error);
  EXPECT_TRUE(ServiceBuilder::OpenPlaces().empty());
  Build();
  // Both entries say unbound because the callback for TipsInfoUtil stands three places after the
  // later of the two.
  EXPECT_EQ(seen, (std::vector<std::string>{"service, tips unbound", "util, tips unbound"}));
  EXPECT_TRUE(TipsInfoUtil::Service()) << "bound by the callback after them";
}

TEST_F(ServiceBuilderTest, TheFacadesAnswerFromTheBuildOnAndNotAfterTheScopeIsDisposed) {
  // The names in the last list are what the two version flags are read from further down.
  server.SetVersions({"1", "1", "{}", {"wallet", "chat"}});
  auto built = Build();
  const auto tips = TipsInfoUtil::Service();
  ASSERT_TRUE(tips) << "bound by the build callback";
  EXPECT_EQ(tips, built->Resolve<TipsInfoService>());
  EXPECT_FALSE(VersionInfoUtil::IsWalletEnable()) << "bound, nothing loaded";
  (void)Await(built->Resolve<VersionInfoService>()->GetVersionInfoAsync(false, false));
  // Binding alone does not switch the flags on: they turn true once the version service behind the
  // facade has loaded.
  EXPECT_TRUE(VersionInfoUtil::IsWalletEnable());
  EXPECT_TRUE(VersionInfoUtil::IsChatButtonEnable());

  // One instance per scope, each made with the scope and the settings.
  EXPECT_EQ(built->Resolve<PageCommonInfoService>(), built->Resolve<PageCommonInfoService>());
  // Changed after the build on purpose: a service that had copied the default of 200 seconds would
  // still answer the read below from its cache.
  settings->pageCommonInfoCacheExpirationDateSec = 1;
  auto common = built->Resolve<PageCommonInfoService>();
  (void)Await(common->GetPageCommonInfoAsync(false));
  // 1001 ms is just past the new expiry of 1 second, so the next read has to go to the server.
  clock.AdvanceMilliseconds(1001);
  auto reload = common->GetPageCommonInfoAsync(false);
  EXPECT_FALSE(reload.IsHit()) << "the scope's settings";
  (void)Await(reload);
  // The pointers are only compared with null, to show that each of these services can be made from
  // this scope.
  for (auto* made : std::initializer_list<const void*>{
           built->Resolve<DeckInfoService>().get(), built->Resolve<ItemInfoService>().get(),
           built->Resolve<TicketInfoService>().get(), built->Resolve<LandInfoService>().get(),
           built->Resolve<ShopInfoService>().get(), built->Resolve<GameInfoService>().get()})
    EXPECT_NE(made, nullptr);

  // From here the facades fall back to their unbound answers, although the container object itself
  // is still held by built.
  built->Dispose();
  EXPECT_FALSE(VersionInfoUtil::IsWalletEnable());
  EXPECT_FALSE(TipsInfoUtil::Service());
  TipsInfoUtil::ClearCache();  // nothing bound: nothing happens
  VersionInfoUtil::ClearCache();

  // A rebuilt scope starts with empty caches.
  auto rebuilt = Build();
  // The server still offers the wallet, but the new scope's version service has not loaded
  // anything yet.
  EXPECT_FALSE(VersionInfoUtil::IsWalletEnable());
  EXPECT_FALSE(rebuilt->Resolve<PageCommonInfoService>()->IsCachedPageCommonInfo());
}

TEST_F(ServiceBuilderTest, TheServicesNoOneStartsWorkWithoutTheirStartPhases) {
  server.EditState([](kiv::test::gameserver::ModelState& s) {
    s.topChatMessage = kiv::test::gameserver::ChatMessageState{7, "Tight lines!", true, "chat://top"};
    s.homeBanners = {{"https://banners.invalid/1.png", "URL", "https://example.com/"}};
  });
  auto built = Build();
  auto chat = built->Resolve<ChatMessageService>();
  auto banners = built->Resolve<HomeBannerService>();
  // Nobody has run the start phase, so there is no subscription. The reads below must work all the
  // same, with one request each.
  EXPECT_EQ(chat->FrameworkEventHandle(), kiv::Handle::Invalid);
  (void)Await(chat->GetChatMessageAsync(false));
  (void)Await(banners->GetHomeBannerAsync(false));
  EXPECT_EQ(Count("topChatMessage"), 1U);
  EXPECT_EQ(Count("homeBanners"), 1U);
  built->Dispose();  // unsubscribing the invalid handle is harmless
  // The shared pointers taken above keep both services alive past their scope, so their state can
  // still be asked for.
  EXPECT_TRUE(chat->IsDisposed());
  EXPECT_TRUE(banners->IsDisposed());
}

}  // namespace
}  // namespace nerolu::test
