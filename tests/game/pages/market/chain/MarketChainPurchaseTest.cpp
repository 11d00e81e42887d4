// The market page's on-chain purchase end to end: the market site (played by the test on a
// loopback TLS server) hands over the payment the local game server signed for another
// player's listing; the page's confirmation (the client's own dialog) shows its price in the
// native unit, the fee estimated on the local chain and the market contract; its decision
// pays through the wallet (the test payment contract checks the server's signature), the
// hash is registered with the server, "MarketBuyEth" is sent and the complete dialog shown.
// The site's purchase then moves the listing once; the same request paid again is refused.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "framework/device/analytics/AnalyticsController.h"
#include "framework/device/analytics/IAnalyticsAdapter.h"
#include "framework/device/analytics/KivAnalytics.h"
#include "framework/device/webview/WebViewController.h"
#include "game/app/analytics/AnalyticsUtil.h"
#include "game/app/env/EnvUtil.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/pages/shop/ShopPageRegistrations.h"
#include "game/pages/shop/market/UIMarket.h"
#include "game/pages/shop/market/UIMarketMainViewModel.h"
#include "game/pages/shop/market/UIMarketStateConst.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/MarketOperations.h"
#include "game/protocol/WalletOperations.h"
#include "game/ui/cutscene/UIRewardsCutSceneViewModel.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/dialog/market/UIMarketPurchaseDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/chain/PayRequest.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SecureStorage.h"
#include "platform/native/WebView.h"
#include "platform/net/WebRequest.h"
#include "platform/text/TextCase.h"
#include "platform/time/UtcClock.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/web/NetTestPeers.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

// Starts one chain peer on the first call and keeps it until the process ends, so both tests here
// pay on the same chain and a later test finds the balances and payments an earlier one left.
// Expectations therefore compare differences or payment ids, not absolute balances. In SetUp,
// account 0 is given to the buying player and account 1 to the seller. Everything else, from the
// game server peer to the wallet and the page, is built anew for each test by the fixture.
kiv::test::ChainPeer& MarketPageChain() {
  static kiv::test::ChainPeer chain;
  return chain;
}

// Wallet settings handed to the controller in place of a loaded asset. The 30 seconds of the
// countdown offset come back in the first test, which expects the same number in the confirmation
// dialog's model.
constexpr const char* kMarketChainSettings = R"({
  "updateIntervalSec": 5,
  "marketConfirmationDialogCountDownOffsetTimeSec": 30,
  "supportTokenList": [
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4}
  ]
})";

// Keeps the names of the counted events in the order they arrive and drops the one-shot kinds.
// SetUp feeds the same list by two routes, as an adapter of the analytics controller and through
// AnalyticsUtil's sender, so an event sent by both would appear twice and fail the exact
// comparison in the first test.
class MarketChainEvents final : public kiv::IAnalyticsAdapter {
 public:
  void SendEventCount(const std::string& name, const kiv::AnalyticsEventParameters*) override { names.push_back(name); }
  void SendEventOneShot(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  void SendEventOneShotOneDay(const std::string&, const kiv::AnalyticsEventParameters*) override {}
  std::vector<std::string> names;
};

// Joins the real wallet, chain controllers and market page to the local peers. SetUp builds
// everything up to the wallet, each test then prepares its listings, and OpenPage comes after
// that. TearDown undoes the process-wide settings, because hooks, certificates and repositories
// set here would otherwise outlive the fixture they point into.
class MarketChainPurchaseTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    auto& chain = MarketPageChain();
    // One reading of the system time sets both the client's clock and the server peer's clock
    // below. The payment the server signs carries a deadline that the dialog counts down to, so
    // the two sides must agree on what time it is.
    const auto nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    clock.Set(plat::DateTime::FromUnixTimeMilliseconds(nowMs));
    // The peers must be running before the next line, since the rest of SetUp takes the player,
    // the server's address and its state from them.
    StartPeers();
    peers->peerClock->Set(nowMs);
    plat::Application::set_persistentDataPath(saves.path().string());
    const auto& game = chain.Game();
    seller = peers->server.CreatePlayer("seller@example.com");
    peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
      // The server gets the addresses and ABIs of the contracts deployed on the local chain. The
      // payments it signs must name the same contract that the wallet later pays, which the first
      // test checks against the "pay" address.
      s.contracts = {{"UT", game.at("token"), game.at("tokenAbi")},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"MARKET_SERVICE", game.at("pay"), game.at("payAbi")}};
      s.players.at(peers->player.userId).social.walletAddress = chain.Account(0);
      s.players.at(seller.userId).social.walletAddress = chain.Account(1);
    });
    // The repository has to be in place before the phrase is saved, and the phrase before the
    // wallet controller starts further down. A fatal failure here skips the test body but still
    // runs TearDown, which is why that method checks its objects for null.
    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kiv::test::ChainPeer::kPhrase}));
    // These hooks are process-wide and capture the fixture, so TearDown sets each of them back to
    // null before the fixture is destroyed.
    WalletAppHooks::GetUserId = [this] { return std::to_string(peers->player.userId); };
    WalletAppHooks::GetAccessToken = [this] { return peers->player.accessToken; };
    WalletAppHooks::GetGameServerUrl = [this] { return peers->server.Url() + "/"; };
    // The list of hashes waiting to be sent to the server lives in the fixture's queue instead of
    // a save file. The three hooks work on that one vector and return tasks that are already
    // complete, and removing a hash erases every equal entry.
    WalletAppHooks::LoadSendToServerTransactionHashes = [this](plat::CancellationToken) {
      return plat::Task<std::vector<std::string>>::FromResult(queue);
    };
    WalletAppHooks::AddSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      queue.push_back(std::move(hash));
      return plat::Task<>::CompletedTask();
    };
    WalletAppHooks::RemoveSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      std::erase(queue, hash);
      return plat::Task<>::CompletedTask();
    };
    kiv::Kiv::SetOnline(true);
    // The loopback site uses a self-signed certificate, which no system store knows. Without this
    // line the requests to it would fail in the TLS handshake.
    plat::WebRequest::SetTestTrustedCertificates(site.CertificatePem());
    auto provider = std::make_shared<kiv::ConfigProvider>();
    // The setting names pass through Kiv::H while the values stay plain text. The game server
    // address gets a trailing slash here, just as in the wallet hook above.
    nlohmann::json all = nlohmann::json::array({{{"name", kiv::Kiv::H("Chain")}, {"value", "local"}},
                                                {{"name", kiv::Kiv::H("GameServerUrl")}, {"value", peers->server.Url() + "/"}},
                                                {{"name", kiv::Kiv::H("MarketServerUrl")}, {"value", site.Url("/")}},
                                                {{"name", kiv::Kiv::H("MarketPageUrl")}, {"value", "page/market"}}});
    provider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(provider);
    // The vector is 16 characters long, one AES block. It encrypts both the user name and the
    // password and is handed over with them, as the reader needs the same vector to decrypt them.
    const std::string iv = "MarketChainAuth!";
    EnvUtil::SetBasicAuthSettings(kiv::EncryptionUtil::EncryptAesBase64("market-user", iv),
                                  kiv::EncryptionUtil::EncryptAesBase64("market pass", iv), iv);

    // Both chain controllers share this one settings object, so the general controller and the
    // project's own controller work against the same local chain.
    auto chainSettings = std::make_shared<kiv::EvmChainControllerSettings>();
    chainSettings->chainSettingsList.push_back(std::make_shared<const kiv::EvmChainSettings>(kiv::test::LocalChain(chain.Url())));
    chainObject = plat::GameObject::Create("Chain");
    chainController = chainObject->AddComponent<kiv::EvmChainController>();
    chainController->chainControllerSettings = chainSettings;
    // The service start is run to its end before a chain is selected, and the project controller
    // below follows the same order. The wallet repository is created from the two controllers
    // after both have their chain.
    auto chainStart = chainController->InitializeServiceAsync({});
    RunToEnd(chainStart);
    chainController->SelectCurrentChain("local");
    projectObject = plat::GameObject::Create("EvmProjectChainController");
    projectChain = projectObject->AddComponent<EvmProjectChainController>();
    projectChain->chainControllerSettings = chainSettings;
    auto projectStart = projectChain->InitializeServiceAsync({});
    RunToEnd(projectStart);
    projectChain->SelectCurrentChain("local");
    repository = LocalUserWalletRepository::Create(chainController, projectChain);
    repository->SetCreateOrImportFlagSource([] { return true; });
    walletObject = plat::GameObject::Create("Wallet");
    walletController = walletObject->AddComponent<LocalUserWalletController>();
    walletCache = walletObject->AddComponent<LocalUserWalletCacheController>();
    // The settings source returns a finished task parsed from the constant above, so the wallet's
    // start does not wait for an asset.
    walletController->Inject(repository, [](plat::CancellationToken) {
      return plat::Task<std::shared_ptr<const WalletSettings>>::FromResult(
          std::make_shared<const WalletSettings>(WalletSettings::FromJson(kMarketChainSettings)));
    });
    walletCache->SetChainReads(walletController);
    walletCache->SetCacheSettings({30.0f});
    wallet = std::make_unique<LocalUserWalletUtil>(walletController, walletCache);
    // This start comes last in the wallet's setup, after the settings source, the repository and
    // the cache's chain reads are connected and the phrase is stored.
    auto walletStart = walletController->OnAllServiceInitializedAsync({});
    RunToEnd(walletStart);

    analyticsObject = plat::GameObject::Create("AnalyticsController");
    analytics = analyticsObject->AddComponent<kiv::AnalyticsController>();
    analytics->Adapters.push_back(events);
    analyticsFacade = std::make_unique<kiv::KivAnalytics>(analytics);
    // The lambda holds its own shared pointer to the recorder, not the fixture, so it stays valid
    // until TearDown removes the sender.
    AnalyticsUtil::SetEventCountSender(
        [events = events](const std::string& name, const AnalyticsParameters&) { events->names.push_back(name); });
    // The page's component types are registered before OpenPage instantiates the template that
    // uses them. The page's state description is then read from the project's assets and put under
    // the address the page asks for.
    ShopPageRegistrations::RegisterComponents();
    const std::filesystem::path assets = NEROLU_PROJECT_ASSETS;
    std::ifstream states(assets / std::string(UIMarketStateConst::FileAddress));
    Put(std::string(UIMarketStateConst::FileAddress), nlohmann::json::parse(states));
  }
  // Takes things down from the top: first the page, which uses the wallet, then the analytics, the
  // wallet and the chain. The base class goes last, after the hooks that refer to its peers are
  // cleared.
  void TearDown() override {
    if (pageObject) plat::Object::DestroyImmediate(pageObject.get());
    page.reset();
    pageContainer.reset();
    AnalyticsUtil::SetEventCountSender(nullptr);
    analyticsFacade.reset();
    if (analyticsObject) plat::Object::DestroyImmediate(analyticsObject.get());
    wallet.reset();
    // Destroys the objects in the reverse order of their creation, because the wallet works
    // through the repository built on the two chain controllers. An object is null when SetUp
    // stopped before creating it.
    for (auto* object : {walletObject.get(), projectObject.get(), chainObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
    kiv::test::ChainFixture::ResetProcessState();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    WalletAppHooks::GetUserId = nullptr;
    WalletAppHooks::GetAccessToken = nullptr;
    WalletAppHooks::GetGameServerUrl = nullptr;
    WalletAppHooks::LoadSendToServerTransactionHashes = nullptr;
    WalletAppHooks::AddSendToServerTransactionHash = nullptr;
    WalletAppHooks::RemoveSendToServerTransactionHash = nullptr;
    EnvUtil::SetBasicAuthSettings("", "", "");
    plat::WebRequest::SetTestTrustedCertificates("");
    kiv::Kiv::SetOnline(false);
    config.reset();
    DialogFixture::TearDown();
  }

  /// The page from its template with the real view model over the domain services, the
  /// client's dialogs, and a cut scene that only records what it would show.
  void OpenPage() {
    // The services share one settings object. The page-common and tackle services are made first
    // because the tackle box service is constructed from them, and it must see the same instances
    // that the container hands out.
    auto settings = std::make_shared<ProjectSettings>();
    auto pageCommon = std::make_shared<PageCommonInfoService>(settings);
    auto tackles = std::make_shared<TackleInfoService>(settings);
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<TackleInfoService>(tackles);
    builder.RegisterInstance<TackleBoxInfoService>(std::make_shared<TackleBoxInfoService>(settings, pageCommon, tackles));
    builder.RegisterInstance<ItemInfoService>(std::make_shared<ItemInfoService>(settings));
    builder.RegisterInstance<UIPageHeaderViewModel>(header);
    builder.RegisterInstance<UIPageFooterViewModel>(std::make_shared<UIPageFooterViewModel>());
    builder.RegisterInstance<UIRewardsCutSceneViewModel>(scene);
    // The dialogs' view models are the fixture's own instances, the ones Model returns in the
    // tests. What the page writes into them is therefore what the expectations read.
    builder.RegisterInstance<UIMarketConfirmationDialogViewModel>(Model<UIMarketConfirmationDialogViewModel>());
    builder.RegisterInstance<UIMarketPurchaseDialogViewModel>(Model<UIMarketPurchaseDialogViewModel>());
    builder.RegisterInstance<LocalUserWalletController>(walletController);
    builder.Register<UIMarketMainViewModel>([](plat::di::IObjectResolver& r) { return UIMarketMainViewModel::Create(r); });
    pageContainer = builder.Build();
    const std::filesystem::path assets = NEROLU_PROJECT_ASSETS;
    std::ifstream in(assets / "Game/UI/UIMarket.prefab");
    const auto templ = plat::ObjectTreeReader::ReadDetached(nlohmann::json::parse(in));
    pageObject = plat::GameObject::Instantiate(*templ);
    page = pageObject->GetComponent<UIMarket>();
    ASSERT_NE(page, nullptr);
    // Injection, the token source and the cut scene action are all set before the page is
    // initialised, since its start may already need them.
    page->Inject(*pageContainer);
    page->accessTokenSource = [this] { return peers->player.accessToken; };
    // Stands in for the cut scene by storing the image address the page put into the scene's
    // model, or an empty string when there is none. The call is thus counted even without an
    // image, and the first test looks for the tackle's id in the address.
    page->actions.PlayRewardsCutScene = [this](plat::CancellationToken) -> plat::Task<> {
      rewards.push_back(scene->UrlImageData ? scene->UrlImageData->ImageUrl : std::string());
      co_return;
    };
    plat::Task<> init = page->InitializeMainUIAsync("Home", "Market", {}, {});
    RunToEnd(init, 20000);
    // The end of the initialisation alone does not show that the site is visible, so the web view
    // is polled until it exists and is shown.
    ASSERT_TRUE(RunUntil([&] { return View() && View()->shown(); }, 3000)) << "the site is not shown";
  }
  // Returns null while there is no page or no web view controller, which lets OpenPage poll it
  // before the view exists.
  [[nodiscard]] std::shared_ptr<plat::native::WebView> View() const {
    const auto controller = page ? page->webViewController.Get(*page) : nullptr;
    return controller ? controller->webView() : nullptr;
  }
  /// An account's native balance on the chain, in wei.
  static kiv::test::gameserver::Amount::Units ChainBalance(const std::string& address) {
    // The balance travels as text and is parsed into the wide unit type, as wei amounts soon
    // outgrow 64 bits: an unsigned 64-bit number ends at about 18.4 units of the native coin.
    const auto reply = MarketPageChain().Request({{"op", "balance"}, {"address", address}});
    return kiv::test::gameserver::Amount::Units(reply.at("balance").get<std::string>());
  }
  // Being idle is not enough to say that a purchase is over: the state stack must be empty, no
  // market flow may be running, and the web view must be visible and active again. It needs an
  // opened page, as it uses the page and the view without null checks.
  [[nodiscard]] bool Settled() const {
    return page->CheckState(UIMarketStateConst::Idle) && page->StateMachine()->StackCount() == 0 &&
           !page->IsMarketFlowRunning() && View()->shown() && View()->gameObject().activeSelf();
  }
  /// The site's own purchase of the listing at `price`, after its payment (the market's backend).
  bool SiteBuys(std::uint64_t tackleId, const std::string& price = "3") {
    // The request must name the listing's current price, so the default of 3 suits the first test
    // and the second passes 0.015. The typed pointer is kept beside the interface pointer because
    // the outcome is read from the same object after the request has run.
    auto buy = std::make_shared<BuyMarketTackleGraphQLApi>();
    buy->SetTackleId(tackleId);
    buy->SetListPrice(price);
    std::shared_ptr<kiv::IDataApi> run = buy;
    auto send = kiv::KivDataApi::ExecuteAsync(run, {});
    RunToEnd(send, 20000);
    return buy->ResultType() == kiv::DataApiResultType::Success;
  }

  plat::test::SelfSignedTlsServer site;
  plat::ManualUtcClock clock{plat::ManualUtcClock::DefaultStart(), [] { return plat::Time::realtimeSinceStartup(); }};
  test_support::TemporaryFolder saves;
  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::native::SecureStorage> storage;
  std::unique_ptr<kiv::KivConfig> config;
  std::vector<std::string> queue;
  kiv::test::PeerPlayer seller;
  std::shared_ptr<plat::GameObject> chainObject, projectObject, walletObject, analyticsObject, pageObject;
  std::shared_ptr<kiv::EvmChainController> chainController;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<LocalUserWalletController> walletController;
  std::shared_ptr<LocalUserWalletCacheController> walletCache;
  std::unique_ptr<LocalUserWalletUtil> wallet;
  std::shared_ptr<kiv::AnalyticsController> analytics;
  std::shared_ptr<MarketChainEvents> events = std::make_shared<MarketChainEvents>();
  std::unique_ptr<kiv::KivAnalytics> analyticsFacade;
  std::shared_ptr<UIPageHeaderViewModel> header = std::make_shared<UIPageHeaderViewModel>();
  std::shared_ptr<UIRewardsCutSceneViewModel> scene = std::make_shared<UIRewardsCutSceneViewModel>();
  std::shared_ptr<plat::di::Container> pageContainer;
  std::shared_ptr<UIMarket> page;
  std::vector<std::string> rewards;
};

TEST_F(MarketChainPurchaseTest, TheSitesPaymentIsConfirmedPaidOnChainOnceAndTheListingMovesOnce) {
  const auto tackleId = peers->server.AddTackle(seller.userId, "EPIC");
  peers->server.EditState(
      [&](kiv::test::gameserver::ModelState& s) { s.players.at(seller.userId).tackles.at(tackleId).listPrice = "3"; });
  OpenPage();
  ASSERT_FALSE(site.Seen().empty());
  // Taken before the payment because the chain is shared between tests. Only the difference to
  // this value is compared later.
  const auto sellerBefore = ChainBalance(MarketPageChain().Account(1));

  // The site fetched the server's signed payment and hands it over.
  const std::string payArgs = peers->server.SignMarketPayment(peers->player.userId, "tackle", tackleId);
  // The test parses the same signed text the page will receive. This gives it the expected amount,
  // deadline and payment id independently of the dialog, and lets it submit the identical request
  // again at the end.
  const PayRequest request(payArgs, EContractKind::MARKET_SERVICE);
  // Navigating to an address with the web view's own scheme is how the site calls the client. The
  // description is percent-encoded, so "Epic%20rod" must reach the dialog as "Epic rod".
  View()->Navigate(std::string(plat::native::WebView::DefaultScheme) + "://OnBuyingOnChain?desc=Epic%20rod&payArgs=" +
                   payArgs);
  RunUntilShown("MarketConfirmation");
  const auto model = Model<UIMarketConfirmationDialogViewModel>();
  EXPECT_EQ(model->Content, "Epic rod");
  // The listing price of 3 becomes 3 times 10 to the 18th in wei, while the dialog must turn it
  // back into 3.
  EXPECT_EQ(request.Amount.ToString(), "3000000000000000000") << "3 NT in wei";
  EXPECT_EQ(model->Price, plat::Decimal::Parse("3")) << model->Price.ToString();
  EXPECT_EQ(LabelText("MarketConfirmation", "Panel/Price"), "3 " + LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT));
  EXPECT_TRUE(model->ErrorMessage.empty()) << model->ErrorMessage;
  // The estimate depends on the chain's gas price and the call's gas use, so only a value above
  // zero is expected.
  EXPECT_GT(model->GasFee, plat::Decimal());
  // Both addresses are lowered first, because the letter case of a hexadecimal address carries
  // only a checksum and may differ between sources.
  EXPECT_EQ(plat::ToLowerInvariant(model->SendAddressResult), plat::ToLowerInvariant(MarketPageChain().Game().at("pay").get<std::string>()));
  EXPECT_EQ(model->CountDownOffsetTimeSec, 30);
  EXPECT_EQ(model->ExpirationDate, request.GetDeadlineDateTime());
  // This tap starts the payment. The purchase dialog follows it, and the page settles only after
  // that dialog is closed too.
  ASSERT_TRUE(Tap("MarketConfirmation", "Buttons/Decision"));
  RunUntilShown("MarketPurchase");
  EXPECT_EQ(Model<UIMarketPurchaseDialogViewModel>()->ItemName, "Epic rod");
  ASSERT_TRUE(Tap("MarketPurchase", "Buttons/Decision"));
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3000));
  EXPECT_EQ(events->names, std::vector<std::string>{"MarketBuyEth"});

  // On the chain: paid once; with the server: its hash registered.
  auto& chain = MarketPageChain();
  // Asks the contract itself, by the payment id from the signed request, instead of relying on
  // what the client reported.
  const auto once = chain.Request({{"op", "call"},
                                   {"to", chain.Game().at("pay")},
                                   {"signature", "paid(uint256) returns (bool)"},
                                   {"args", {request.PaymentId.ToString()}}});
  EXPECT_EQ(once.at("result").at(0), true);
  // The difference can be exact because the seller sends no transaction here and so pays no gas;
  // the fee falls on the buyer's account.
  EXPECT_EQ(ChainBalance(chain.Account(1)) - sellerBefore, kiv::test::gameserver::Amount::Units("3000000000000000000"))
      << "the seller is paid the listing price";
  std::size_t hashes = 0;
  peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    hashes = s.players.at(peers->player.userId).social.registeredHashes.size();
  });
  EXPECT_EQ(hashes, 1u);

  // The site buys the paid listing and reports it: the tackle moves once and is shown.
  ASSERT_TRUE(SiteBuys(tackleId));
  EXPECT_FALSE(SiteBuys(tackleId)) << "a sold listing is not sold twice";
  peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    EXPECT_EQ(s.players.at(peers->player.userId).tackles.count(tackleId), 1U);
    EXPECT_EQ(s.players.at(seller.userId).tackles.count(tackleId), 0U);
  });
  View()->Navigate(std::string(plat::native::WebView::DefaultScheme) + "://OnBuyTackle?tackleId=" +
                   std::to_string(tackleId));
  // Waits for both conditions: the page could still look settled just after the navigation, before
  // the cut scene has been recorded.
  ASSERT_TRUE(RunUntil([&] { return !rewards.empty() && Settled(); }, 3000));
  EXPECT_NE(rewards.front().find(std::to_string(tackleId)), std::string::npos) << rewards.front();

  // The same request paid again: the contract refuses it.
  auto again = LocalUserWalletUtil::PayAsync(request, std::nullopt, {});
  EXPECT_EQ(RunToEnd(again, 20000).Result, SendSpendingTokenResult::Failed);
}

// With the chain relay, the server settles the payment itself from its receipt when the
// wallet registers the hash: the listing moves once, and the site's own purchase then finds
// it sold. A registered hash without a market payment moves nothing.
TEST_F(MarketChainPurchaseTest, WithTheRelayTheServerMovesTheListingFromTheReceiptOnce) {
  auto& chain = MarketPageChain();
  // Set before the page opens, so the server can already look up receipts on the chain when the
  // wallet registers its hash.
  peers->server.SetRpcRelay("1337", chain.Url());
  const auto tackleId = peers->server.AddTackle(seller.userId, "RARE");
  const auto otherId = peers->server.AddTackle(seller.userId, "COMMON");
  peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
    // A fractional price checks the conversion as well: 0.015 times 10 to the 18th is
    // 15000000000000000 wei, and the dialog must still show 0.015.
    s.players.at(seller.userId).tackles.at(tackleId).listPrice = "0.015";
    s.players.at(seller.userId).tackles.at(otherId).listPrice = "3";
  });
  // Signed for the other listing too, never paid: it must not move.
  (void)peers->server.SignMarketPayment(peers->player.userId, "tackle", otherId);
  OpenPage();
  const std::string payArgs = peers->server.SignMarketPayment(peers->player.userId, "tackle", tackleId);
  View()->Navigate(std::string(plat::native::WebView::DefaultScheme) + "://OnBuyingOnChain?desc=Rare%20rod&payArgs=" +
                   payArgs);
  RunUntilShown("MarketConfirmation");
  ASSERT_TRUE(Model<UIMarketConfirmationDialogViewModel>()->ErrorMessage.empty())
      << Model<UIMarketConfirmationDialogViewModel>()->ErrorMessage;
  EXPECT_EQ(PayRequest(payArgs, EContractKind::MARKET_SERVICE).Amount.ToString(), "15000000000000000");
  EXPECT_EQ(LabelText("MarketConfirmation", "Panel/Price"), "0.015 " + LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT));
  ASSERT_TRUE(Tap("MarketConfirmation", "Buttons/Decision"));
  RunUntilShown("MarketPurchase");
  ASSERT_TRUE(Tap("MarketPurchase", "Buttons/Decision"));
  ASSERT_TRUE(RunUntil([&] { return Settled(); }, 3000));
  // Two payments were signed for this player but one was paid, so counting the settled entries
  // must give 1. A server that settled by player instead of by payment would give 2.
  std::size_t settled = 0;
  peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    EXPECT_EQ(s.players.at(peers->player.userId).tackles.count(tackleId), 1U);
    EXPECT_EQ(s.players.at(seller.userId).tackles.count(tackleId), 0U);
    EXPECT_EQ(s.players.at(seller.userId).tackles.count(otherId), 1U) << "the unpaid listing stays";
    for (const auto& [id, payment] : s.marketPayments) settled += payment.settled ? 1 : 0;
  });
  EXPECT_EQ(settled, 1u);
  // The settlement already took the listing from the seller, so the site's purchase at the correct
  // price must still be refused.
  EXPECT_FALSE(SiteBuys(tackleId, "0.015")) << "already moved by the settlement";

  // A hash with no receipt on the chain moves nothing.
  auto api = std::make_shared<RegisterTransactionHashGraphQLApi>();
  // The hash has the proper form, 0x and 64 hexadecimal digits for 32 bytes, but belongs to no
  // transaction on the chain. The refusal to move anything thus rests on the absent receipt, not
  // on malformed text.
  api->SetTransactionHash("0x" + std::string(64, 'a'));
  std::shared_ptr<kiv::IDataApi> run = api;
  auto send = kiv::KivDataApi::ExecuteAsync(run, {});
  RunToEnd(send, 20000);
  // The result of the request itself is not checked. What matters is that the signed but unpaid
  // listing is still with the seller.
  peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    EXPECT_EQ(s.players.at(seller.userId).tackles.count(otherId), 1U);
  });
}

}  // namespace
}  // namespace nerolu::test
