// The market page's view model against the local game server: its frame settings and the
// site's address from the config, the header's forced balance refresh, the fetch of a
// tackle, tackle box or item just bought on the site into the owned list (replacing the
// cached entry of the same id) with the rewards cut scene's picture and kind, the payment's
// error path through the wallet layer, and the offline twin, which changes nothing and
// sends no payment. Also the market texts' unescaping ("+" is no space) and plain text.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/shop/market/MarketText.h"
#include "game/pages/shop/market/UIMarketMainViewModel.h"
#include "game/pages/shop/market/UIMarketTestMainViewModel.h"
#include "game/protocol/ItemRecords.h"
#include "game/protocol/TackleBoxRecords.h"
#include "game/protocol/TackleRecords.h"
#include "game/ui/controls/image/UIUrlImage.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/di/Container.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/game/domain/DomainPeerFixture.h"
#include "tests/game/pages/market/MarketTestSupport.h"
#include "tests/game/ui/dialog/DialogWalletSupport.h"

namespace nerolu::test {
namespace {

class MarketVmTest : public DomainPeerFixture, public DialogTestWallet {
 protected:
  void SetUp() override {
    DomainPeerFixture::SetUp();
    wasOnline = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    BindWallet("local", "", nullptr, {}, "1337");
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<TackleInfoService>(tackles);
    builder.RegisterInstance<TackleBoxInfoService>(boxes);
    builder.RegisterInstance<ItemInfoService>(items);
    builder.RegisterInstance<UIPageFooterViewModel>(footer);
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance(scene);
    builder.RegisterInstance(confirmation);
    builder.RegisterInstance(purchase);
    root = builder.Build();
  }
  void TearDown() override {
    root.reset();
    UnbindWallet();
    kiv::Kiv::SetOnline(wasOnline);
    DomainPeerFixture::TearDown();
  }
  [[nodiscard]] std::shared_ptr<UIMarketMainViewModel> Make(bool online) {
    kiv::Kiv::SetOnline(online);
    auto vm = UIMarketMainViewModel::Create(*root);
    kiv::Kiv::SetOnline(true);
    return vm;
  }
  void Run(plat::Task<> task) { (void)Await(task); }

  bool wasOnline = false;
  std::shared_ptr<ProjectSettings> settings = std::make_shared<ProjectSettings>();
  std::shared_ptr<PageCommonInfoService> pageCommon = std::make_shared<PageCommonInfoService>(settings);
  std::shared_ptr<TackleInfoService> tackles = std::make_shared<TackleInfoService>(settings);
  std::shared_ptr<TackleBoxInfoService> boxes = std::make_shared<TackleBoxInfoService>(settings, pageCommon, tackles);
  std::shared_ptr<ItemInfoService> items = std::make_shared<ItemInfoService>(settings);
  std::shared_ptr<UIPageFooterViewModel> footer = std::make_shared<UIPageFooterViewModel>();
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  std::shared_ptr<UIRewardsCutSceneViewModel> scene = std::make_shared<UIRewardsCutSceneViewModel>();
  std::shared_ptr<UIMarketConfirmationDialogViewModel> confirmation = std::make_shared<UIMarketConfirmationDialogViewModel>();
  std::shared_ptr<UIMarketPurchaseDialogViewModel> purchase = std::make_shared<UIMarketPurchaseDialogViewModel>();
  std::shared_ptr<plat::di::Container> root;
};

TEST_F(MarketVmTest, LoadSetsTheFrameAndJoinsTheSiteAddressFromTheConfig) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> config;
    std::string url;
  };
  const std::vector<Case> cases = {
      {"server and page", {{"MarketServerUrl", "https://market.example/"}, {"MarketPageUrl", "/app/list"}},
       "https://market.example/app/list"},
      {"server without a slash", {{"MarketServerUrl", "https://market.example"}, {"MarketPageUrl", "app"}},
       "https://market.example/app"},
      {"no page address", {{"MarketServerUrl", "https://market.example/shop"}}, "https://market.example/shop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedConfig config(c.config);
    footer->IsAutoClearCallback = true;
    footer->DisplayMode = UIPageFooterDisplayMode::Hide;
    footer->SelectMode = UIPageFooterSelectMode::None;
    header->DisplayMode = UIPageHeaderDisplayMode::Hide;
    const auto vm = Make(true);
    Run(vm->LoadAsync("Home", {}, {}));
    EXPECT_EQ(vm->WebViewUrl, c.url);
    EXPECT_FALSE(footer->IsAutoClearCallback);
    EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::ShowLauncher);
    EXPECT_EQ(footer->SelectMode, UIPageFooterSelectMode::Market);
    EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Show);
  }
}

TEST_F(MarketVmTest, HeaderRefreshForcesBothReadsAndShowsTheServersNewBalance) {
  const auto vm = Make(true);
  server.SetBalance(player.userId, {"1", "0", "5"});
  Run(vm->OnGetHeaderInfoApiAsync({}));
  EXPECT_EQ(header->CoinUtValue.ToString(), "5");
  const std::size_t before = server.Log().size();
  // The site sold something: a second refresh reads again instead of using the caches.
  server.SetBalance(player.userId, {"1", "0", "3.5"});
  Run(vm->OnGetHeaderInfoApiAsync({}));
  EXPECT_EQ(header->CoinUtValue.ToString(), "3.5");
  EXPECT_GT(server.Log().size(), before + 1) << "both reads go to the server again";
}

TEST_F(MarketVmTest, ABoughtObjectIsFetchedIntoItsListOnceAndShownByTheCutScene) {
  const std::uint64_t owned = server.AddTackle(player.userId);
  (void)Await(tackles->GetTackleInfoAsync(false));
  (void)Await(boxes->GetTackleBoxInfoAsync(false));
  (void)Await(items->GetItemInfoAsync(false));
  // Bought on the site after the lists were cached.
  const std::uint64_t tackle = server.AddTackle(player.userId, "RARE");
  const std::uint64_t box = server.AddTackleBox(player.userId);
  const std::uint64_t item = server.AddItem(player.userId, "1002", "ZAVO");
  const auto vm = Make(true);

  struct Case {
    const char* name;
    std::function<plat::Task<>()> buy;
    std::function<std::vector<std::string>()> ids;
    std::function<std::string()> cachedImage;
    std::string id;
    UIRewardsCutSceneDisplayMode mode;
  };
  const std::vector<Case> cases = {
      {"tackle", [&] { return vm->OnGetTackleApiAsync(std::to_string(tackle), {}); },
       [&] { return IdsOf(Await(tackles->GetTackleInfoAsync(false))); },
       [&] { return tackles->GetTackleInfoUseId(TackleId(std::to_string(tackle))).Tackle->imageUrl.value_or(""); },
       std::to_string(tackle), UIRewardsCutSceneDisplayMode::Tackle},
      {"tackle box", [&] { return vm->OnGetTackleBoxApiAsync(std::to_string(box), {}); },
       [&] { return IdsOf(Await(boxes->GetTackleBoxInfoAsync(false))); },
       [&] {
         for (const auto& e : *Await(boxes->GetTackleBoxInfoAsync(false)).List())
           if (e.TackleBox && e.TackleBox->id == std::to_string(box)) return e.TackleBox->imageUrl.value_or("");
         return std::string("<missing>");
       },
       std::to_string(box), UIRewardsCutSceneDisplayMode::TackleBox},
      {"item", [&] { return vm->OnGetOtherItemApiAsync(std::to_string(item), {}); },
       [&] { return IdsOf(Await(items->GetItemInfoAsync(false))); },
       [&] {
         for (const auto& e : *Await(items->GetItemInfoAsync(false)).List())
           if (e.Item && e.Item->id == std::to_string(item) && e.Item->itemMaster)
             return e.Item->itemMaster->imageUrl.value_or("");
         return std::string("<missing>");
       },
       std::to_string(item), UIRewardsCutSceneDisplayMode::Squid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scene->UrlImageData.reset();
    Run(c.buy());
    ASSERT_NE(scene->UrlImageData, nullptr);
    EXPECT_EQ(scene->DisplayMode, c.mode);
    EXPECT_FALSE(scene->UrlImageData->ImageUrl.empty());
    EXPECT_EQ(scene->UrlImageData->ImageUrl, c.cachedImage());
    // A second purchase message for the same object replaces the entry.
    Run(c.buy());
    const auto ids = c.ids();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), c.id), 1) << "one cached entry of the bought id";
  }
  const auto tackleIds = IdsOf(Await(tackles->GetTackleInfoAsync(false)));
  EXPECT_EQ(std::count(tackleIds.begin(), tackleIds.end(), std::to_string(owned)), 1);
}

TEST_F(MarketVmTest, AFailedPaymentAnswersTheWalletsTextAndLeavesNoPendingRequest) {
  const auto vm = Make(true);
  const PayRequest request(MarketPayText(MarketPayArgs::Valid()), EContractKind::MARKET_SERVICE);
  vm->PayRequest = request;
  // No wallet phrase and no chain node: the wallet answers why it did not pay.
  plat::Task<std::string> pay = vm->OnBuyMarketItemOnChainPayApiAsync(request, {});
  const std::string error = Await(pay);
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(vm->PayRequest.has_value());
}

TEST_F(MarketVmTest, TheOfflineTwinChangesNothingAndRefusesToPay) {
  ScopedConfig config({{"MarketServerUrl", "https://market.example/"}, {"MarketPageUrl", "app"}});
  const auto vm = Make(false);
  ASSERT_NE(dynamic_cast<UIMarketTestMainViewModel*>(vm.get()), nullptr);
  const std::uint64_t tackle = server.AddTackle(player.userId);
  header->DisplayMode = UIPageHeaderDisplayMode::Hide;
  footer->DisplayMode = UIPageFooterDisplayMode::Hide;
  const auto picture = std::make_shared<UIUrlImageViewModel>("https://assets.example/previous.png");
  scene->UrlImageData = picture;
  scene->DisplayMode = UIRewardsCutSceneDisplayMode::TackleBox;
  const std::size_t before = server.Log().size();
  Run(vm->LoadAsync("Home", {}, {}));
  Run(vm->OnGetHeaderInfoApiAsync({}));
  Run(vm->OnGetTackleApiAsync(std::to_string(tackle), {}));
  Run(vm->OnGetTackleBoxApiAsync("1", {}));
  Run(vm->OnGetOtherItemApiAsync("1", {}));
  EXPECT_TRUE(vm->WebViewUrl.empty());
  EXPECT_EQ(header->DisplayMode, UIPageHeaderDisplayMode::Hide);
  EXPECT_EQ(footer->DisplayMode, UIPageFooterDisplayMode::Hide);
  EXPECT_EQ(scene->UrlImageData, picture);
  EXPECT_EQ(scene->DisplayMode, UIRewardsCutSceneDisplayMode::TackleBox);
  EXPECT_EQ(server.Log().size(), before) << "offline, nothing reaches the server";

  const PayRequest request(MarketPayText(MarketPayArgs::Valid()), EContractKind::MARKET_SERVICE);
  vm->PayRequest = request;
  plat::Task<std::string> pay = vm->OnBuyMarketItemOnChainPayApiAsync(request, {});
  EXPECT_EQ(Await(pay), UIMarketTestMainViewModel::OfflinePayError);
  EXPECT_FALSE(vm->PayRequest.has_value());
}

TEST(MarketTextTest, UnescapeKeepsPlusAndMalformedEscapes) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"Rod%20of%20the%20Sea", "Rod of the Sea"},
      {"a+b", "a+b"},  // "+" is no space: the site writes spaces as %20
      {"%2B", "+"},
      {"100%25", "100%"},
      {"%E9%87%A3%E3%82%8A", "\xE9\x87\xA3\xE3\x82\x8A"},
      {"50%", "50%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
      {"%%41", "%A"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(MarketText::Unescape(c.in), c.out) << c.in;
}

TEST(MarketTextTest, PlainTextLeavesNoTagForARichTextLabel) {
  const std::string shown = MarketText::PlainText("<color=#FF0000>Free</color> rod & reel");
  EXPECT_EQ(shown.find('<'), std::string::npos);
  EXPECT_EQ(shown.find('>'), std::string::npos);
  EXPECT_NE(shown.find("Free"), std::string::npos);
  EXPECT_NE(shown.find("rod & reel"), std::string::npos);
  EXPECT_EQ(MarketText::PlainText("Rod 2"), "Rod 2");
}

}  // namespace
}  // namespace nerolu::test
