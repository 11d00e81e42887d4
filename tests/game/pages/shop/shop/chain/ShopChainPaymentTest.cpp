// The shop's on-chain purchase end to end: the shop page from the game's own page settings
// and templates under a page changer, the client's own dialogs, the wallet made by the
// wallet's services over the local chain (the test payment contract as the shop's), and the
// local game server that signs the shop's payments and, relaying the chain, delivers a paid
// item from its receipt. A press on an on-chain card previews, the buy dialog fetches the
// signed payment, the confirmation shows the price in the native unit, the fee estimated on
// the chain, the shop contract and a count-down read from the stepped UTC clock; its
// decision pays once, the server delivers once, "ShopBuyEth" carries the revenue that
// Python's decimal computes from what the chain was paid. A payment the chain refuses keeps
// the dialog open with its text; a cancel drops the payment; without a wallet only the alert.

#include <gtest/gtest.h>

#include <any>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "framework/page/scene/SceneChanger.h"
#include "framework/page/settings/PageSettingsBase.h"
#include "game/app/analytics/AnalyticsUtil.h"
#include "game/app/asset/AssetLoader.h"
#include "game/app/asset/AssetUtil.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/domain/ProjectSettings.h"
#include "game/domain/item/ItemInfo.h"
#include "game/domain/pagecommon/PageCommonInfo.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/domain/tackle/TackleInfoService.h"
#include "game/domain/tacklebox/TackleBoxInfoService.h"
#include "game/domain/ticket/TicketInfo.h"
#include "game/domain/version/VersionInfo.h"
#include "game/pages/PagesComponentRegistry.h"
#include "game/pages/shop/shop/ShopPageActions.h"
#include "game/pages/shop/shop/UIShop.h"
#include "game/pages/shop/shop/UIShopMainViewModel.h"
#include "game/pages/shop/shop/UIShopStateConst.h"
#include "game/protocol/WalletOperations.h"
#include "game/ui/card/shop/UIShopDetailInfo.h"
#include "game/ui/controls/button/UIBuyButton.h"
#include "game/ui/controls/button/UIButton.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialogViewModel.h"
#include "game/ui/frame/footer/UIPageFooter.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/list/kinds/UICommonListKinds.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/chain/PayRequest.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/image/ImageCodec.h"
#include "platform/native/SecureStorage.h"
#include "platform/numeric/Decimal.h"
#include "platform/text/TextCase.h"
#include "platform/time/UtcClock.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/control/Button.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/game/ui/dialog/WithPageChanger.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/ShopSettlement.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

// One chain for the program: starting it and deploying takes seconds.
kiv::test::ChainPeer& ShopChain() {
  static kiv::test::ChainPeer chain;
  return chain;
}

constexpr const char* kShopChainWalletSettings = R"({
  "updateIntervalSec": 5,
  "marketConfirmationDialogCountDownOffsetTimeSec": 30,
  "supportTokenList": [
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4}
  ]
})";
constexpr int kCountDownOffset = 30;
// What the local game server's usdRates answers for the native coin.
constexpr const char* kServerNtUsdRate = "0.01";
constexpr const char* kBuyKey = "TShopBuy";
constexpr const char* kConfirmKey = "MarketConfirmation";
constexpr const char* kCompleteKey = "MarketPurchase";

struct ShopChainEvent {
  std::string name;
  AnalyticsTextParameters parameters;
};

/// The first output line of `python3 -c PROGRAM ARGUMENTS...` (arguments are plain numbers).
std::string PythonLine(const std::string& program, const std::vector<std::string>& arguments) {
  std::string command = "python3 -c '" + program + "'";
  for (const auto& a : arguments) command += " '" + a + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string line;
  for (int c = std::fgetc(pipe); c != EOF && c != '\n'; c = std::fgetc(pipe)) line.push_back(static_cast<char>(c));
  pclose(pipe);
  return line;
}

/// The output of the market dialogs' price helper (`price_texts.py PLACES AMOUNT`): the amount
/// as the confirmation writes it.
std::string ShownAmount(int places, const std::string& amount) {
  const char* source = std::getenv("KIV_SOURCE_DIR");
  if (!source) return {};
  const std::string command = std::string("python3 '") + source + "/tests/game/ui/dialog/market/price_texts.py' " +
                              std::to_string(places) + " '" + amount + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string line;
  for (int c = std::fgetc(pipe); c != EOF && c != '\n'; c = std::fgetc(pipe)) line.push_back(static_cast<char>(c));
  pclose(pipe);
  const auto tab = line.find('\t');
  return tab == std::string::npos ? std::string() : line.substr(tab + 1);
}

/// The client's dialogs with a page changer over the game's "Shop" page beside a plain first
/// page "Start" (which opens it with "shop_open"), the page's scope under a game-play scope
/// whose wallet service runs over the local chain, the local game server relaying the chain.
/// The UTC clock moves only when a test moves it; the server's clock and the chain's blocks
/// start at the wall clock's now.
class ShopChainPaymentTest : public WithPageChanger<DialogFixture> {
 protected:
  void SetUp() override {
    plat::Application::set_persistentDataPath(saves.path().string());
    DialogFixture::SetUp();
    auto& chain = ShopChain();
    const auto nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    clock.Set(plat::DateTime::FromUnixTimeMilliseconds(nowMs));
    StartPeers();
    peers->peerClock->Set(nowMs);
    const auto& game = chain.Game();
    peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.contracts = {{"UT", game.at("token"), game.at("tokenAbi")},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"SHOP_SERVICE", game.at("pay"), game.at("payAbi")}};
      s.players.at(peers->player.userId).social.walletAddress = chain.Account(0);
    });
    peers->server.SetRpcRelay("1337", chain.Url());
    peers->server.SetShopItems({});  // only the on-chain items each test adds
    // Every server of the program starts its ids at the same number, while the chain (and the
    // contract's paid ids) lives for the whole program: each test's payments get ids of their own.
    static std::uint64_t idOffset = 0;
    idOffset += 1'000'000;
    peers->server.EditState([](kiv::test::gameserver::ModelState& s) { s.nextId += idOffset; });

    plat::EngineComponentTypes::RegisterAll();
    plat::TimelineComponentTypes::RegisterAll();
    PagesComponentRegistry::RegisterAll();
    kiv::SceneChanger::ResetForTest();
    kiv::PageSettingsBase::RegisterSettingsTypes();
    wasOnline_ = kiv::Kiv::IsOnline();
    kiv::Kiv::SetOnline(true);
    for (const char* address :
         {"Game/Page/Shop.asset", "Game/UI/UIShop.prefab", "Game/UI/List/UIShopList.prefab",
          "Assets/Project/Runtime/Asset/Local/Page/Shop/ShopStateSettings.asset", "Game/UI/UIPageFooter.prefab",
          "Game/UI/UIPageHeader.prefab"})
      Put(address, AssetText(address));
    Put("UI/ShopChainStart.prefab",
        nlohmann::json{{"name", "Start"}, {"rect", true}, {"components", {{{"$type", "UIPlaceholderPage"}}}}});
    Put("Page/Start.asset", nlohmann::json{{"$type", "PageSettings"},
                                           {"pageName", "Start"},
                                           {"uiRef", "UI/ShopChainStart.prefab"},
                                           {"eventList", {{{"eventName", "shop_open"}, {"pageName", "Shop"}}}}});
    nlohmann::json pageList = {{{"debugName", "Start"}, {"pageSettings", "Page/Start.asset"}},
                               {{"debugName", "Shop"}, {"pageSettings", "Game/Page/Shop.asset"}}};
    Put("Page/ShopChainRoot.asset",
        nlohmann::json{{"$type", "PageTransitionSettings"}, {"category", "Main"}, {"pageTransitionDataList", pageList}});
    // The token icons the buy buttons load.
    const std::vector<std::uint8_t> rgba(4 * 4 * 4, 0x7F);
    const auto png = plat::EncodePng(4, 4, rgba);
    for (const char* file : {"common_icon_coin_zavo.png", "common_icon_coin_nrlu.png", "common_icon_coin_native.png",
                             "common_icon_coin_usdc.png"})
      Put(std::string(AssetLoader::LocalAssetRootDir) + "/Common/Texture/Common/" + file,
          std::string(png.begin(), png.end()));
    loaderObject = plat::GameObject::Create("Loader");
    plat::Object::DontDestroyOnLoad(loaderObject.get());
    assetLoader = loaderObject->AddComponent<AssetLoader>();
    auto loaderStart = assetLoader->OnAllServiceInitializedAsync({});
    RunToEnd(loaderStart);
    assets = std::make_unique<AssetUtil>(assetLoader);

    auto provider = std::make_shared<kiv::ConfigProvider>();
    nlohmann::json all = nlohmann::json::array({{{"name", kiv::Kiv::H("Chain")}, {"value", "local"}},
                                                {{"name", kiv::Kiv::H("GameServerUrl")}, {"value", peers->server.Url() + "/"}}});
    provider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(provider);
    versionService = std::make_shared<VersionInfoService>();
    versionInfo = std::make_unique<VersionInfoUtil>(versionService);
    auto versions = versionService->GetVersionInfoAsync(false, true).AsTask();
    RunToEnd(versions, 20000);
    AnalyticsUtil::SetEventCountSender([this](const std::string& name, const AnalyticsParameters& parameters) {
      events.push_back({name, AnalyticsUtil::ConvertParametersToString(&parameters)});
    });

    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
    auto chainSettings = std::make_shared<kiv::EvmChainControllerSettings>();
    chainSettings->chainSettingsList.push_back(std::make_shared<const kiv::EvmChainSettings>(kiv::test::LocalChain(chain.Url())));
    chainObject = plat::GameObject::Create("Chain");
    plat::Object::DontDestroyOnLoad(chainObject.get());
    chainController = chainObject->AddComponent<kiv::EvmChainController>();
    chainController->chainControllerSettings = chainSettings;
    auto chainStart = chainController->InitializeServiceAsync({});
    RunToEnd(chainStart);
    chainController->SelectCurrentChain("local");
    projectObject = plat::GameObject::Create("EvmProjectChainController");
    plat::Object::DontDestroyOnLoad(projectObject.get());
    projectChain = projectObject->AddComponent<EvmProjectChainController>();
    projectChain->chainControllerSettings = chainSettings;
    auto projectStart = projectChain->InitializeServiceAsync({});
    RunToEnd(projectStart);
    projectChain->SelectCurrentChain("local");

    auto settings = std::make_shared<ProjectSettings>();
    auto pageCommon = std::make_shared<PageCommonInfoService>(settings);
    auto tackles = std::make_shared<TackleInfoService>(settings);
    plat::di::ContainerBuilder builder;
    builder.RegisterInstance<ProjectSettings>(settings);
    builder.RegisterInstance<PageCommonInfoService>(pageCommon);
    builder.RegisterInstance<TicketInfoService>(std::make_shared<TicketInfoService>(settings));
    builder.RegisterInstance<ItemInfoService>(std::make_shared<ItemInfoService>(settings));
    builder.RegisterInstance<TackleInfoService>(tackles);
    builder.RegisterInstance<TackleBoxInfoService>(std::make_shared<TackleBoxInfoService>(settings, pageCommon, tackles));
    builder.RegisterInstance<ShopInfoService>(std::make_shared<ShopInfoService>());
    builder.RegisterInstance<UIPageHeaderViewModel>(std::make_shared<UIPageHeaderViewModel>());
    builder.RegisterInstance<UIPageFooterViewModel>(std::make_shared<UIPageFooterViewModel>());
    // The client's own dialogs and alert; only the movie and the cut scenes, which no
    // on-chain purchase reaches, are stood in for.
    ShopPageActions actions = ShopPageActions::Default();
    actions.PlayFullScreenMovie = [](UIFullScreenMovieCutSceneParameter, plat::CancellationToken) {
      return plat::Task<>::CompletedTask();
    };
    actions.PlayRewardsCutScene = [this](plat::CancellationToken) {
      cutScenes.push_back("Rewards");
      return plat::Task<>::CompletedTask();
    };
    actions.PlayBuyAndOpenCutScene = [this](plat::CancellationToken) {
      cutScenes.push_back("Open");
      return plat::Task<>::CompletedTask();
    };
    builder.RegisterInstance<ShopPageActions>(std::make_shared<ShopPageActions>(std::move(actions)));
    gamePlayRoot = builder.Build(rootScope->container());
    gamePlay = std::make_unique<GamePlayLifeTimeScope>(gamePlayRoot);
    gamePlay->Build();
    WalletAppHooks::GetUserId = [this] { return std::to_string(peers->player.userId); };
    WalletAppHooks::GetAccessToken = [this] { return peers->player.accessToken; };
    WalletAppHooks::GetGameServerUrl = [this] { return peers->server.Url() + "/"; };
    WalletAppHooks::LoadSendToServerTransactionHashes = [this](plat::CancellationToken) {
      return plat::Task<std::vector<std::string>>::FromResult(hashQueue);
    };
    WalletAppHooks::AddSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      hashQueue.push_back(std::move(hash));
      return plat::Task<>::CompletedTask();
    };
    WalletAppHooks::RemoveSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      std::erase(hashQueue, hash);
      return plat::Task<>::CompletedTask();
    };
    StartPageChangerOn("Start", "Page/ShopChainRoot.asset");
  }

  void TearDown() override {
    if (HasFailure())  // what the server saw, to tell a client fault from a peer fault
      for (const auto& r : peers->server.Log()) {
        std::string line = r.operationType + " status " + std::to_string(r.status) + ":";
        for (const auto& f : r.rootFields) line += " " + f;
        for (const auto& c : r.errorCodes) line += " [" + c + "]";
        std::printf("%s %s\n", line.c_str(), r.variablesJson.c_str());
      }
    pages.reset();
    kiv::SceneChanger::ResetForTest();
    gamePlay.reset();
    gamePlayRoot.reset();
    assets.reset();
    for (auto* object : {projectObject.get(), chainObject.get(), loaderObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
    kiv::test::ChainFixture::ResetProcessState();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    WalletAppHooks::GetUserId = nullptr;
    WalletAppHooks::GetAccessToken = nullptr;
    WalletAppHooks::GetGameServerUrl = nullptr;
    WalletAppHooks::LoadSendToServerTransactionHashes = nullptr;
    WalletAppHooks::AddSendToServerTransactionHash = nullptr;
    WalletAppHooks::RemoveSendToServerTransactionHash = nullptr;
    AnalyticsUtil::SetEventCountSender(nullptr);
    if (versionInfo) versionInfo->Dispose();
    config.reset();
    kiv::Kiv::SetOnline(wasOnline_);
    DialogFixture::TearDown();
  }

  static std::string AssetText(const std::string& address) {
    std::ifstream in(std::filesystem::path(NEROLU_PROJECT_ASSETS) / address, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  /// Starts the game-play scope's wallet service over the local chain, with the chain
  /// peer's phrase stored on the device (or none).
  void StartWallet(bool stored) {
    if (stored) {
      ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kiv::test::ChainPeer::kPhrase}));
    }
    const auto container = gamePlay->Container();
    ASSERT_TRUE(container);
    wallet = container->Resolve<LocalUserWalletController>();
    auto repository = LocalUserWalletRepository::Create(chainController, projectChain);
    repository->SetCreateOrImportFlagSource([] { return true; });
    wallet->Inject(repository, [](plat::CancellationToken) {
      return plat::Task<std::shared_ptr<const WalletSettings>>::FromResult(
          std::make_shared<const WalletSettings>(WalletSettings::FromJson(kShopChainWalletSettings)));
    });
    container->Resolve<LocalUserWalletCacheController>()->SetCacheSettings({30.0f});
    auto start = wallet->OnAllServiceInitializedAsync({});
    RunToEnd(start, 20000);
    ASSERT_EQ(LocalUserWalletUtil::IsWalletCreated(), stored);
  }

  /// From "Start", opens the shop and runs until its list shows.
  void OpenShop() {
    kiv::KivPage::ChangePage("shop_open", nullptr);
    ASSERT_TRUE(RunUntil([&] { return !changer->IsPageChanging() && changer->CurrentPageName() == "Shop" && Page(); },
                         20000))
        << "still on " << changer->CurrentPageName();
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3000));
  }
  [[nodiscard]] static std::shared_ptr<UIShop> Page() {
    return std::dynamic_pointer_cast<UIShop>(kiv::KivPage::CurrentPageMainUI());
  }
  [[nodiscard]] std::shared_ptr<UIShopMainViewModel> Vm() const {
    const auto page = Page();
    return page ? page->ViewModelOfPage() : nullptr;
  }
  /// The drawn card of that shop item (null when none shows it).
  [[nodiscard]] static std::shared_ptr<UIShopDetailInfo> CardOf(int shopItemId) {
    const auto page = Page();
    const auto frame = page ? page->listFrame.Get(*page) : nullptr;
    if (!frame) return nullptr;
    for (const auto& card : frame->gameObject().GetComponentsInChildren<UIShopDetailInfo>(true)) {
      const auto model = card ? card->CurrentViewModel() : nullptr;
      if (model && model->Id == ShopItemId(shopItemId) && card->gameObject().activeInHierarchy()) return card;
    }
    return nullptr;
  }
  /// The cards the frame holds ("id+" drawn, "id-" hidden) and the view model's rows, for a
  /// failure's message.
  static std::string ShownCards() {
    std::string out;
    const auto page = Page();
    const auto frame = page ? page->listFrame.Get(*page) : nullptr;
    if (!frame) return "no frame";
    for (const auto& card : frame->gameObject().GetComponentsInChildren<UIShopDetailInfo>(true)) {
      const auto model = card ? card->CurrentViewModel() : nullptr;
      out += std::to_string(model ? model->Id.Value : -1) + (card->gameObject().activeInHierarchy() ? "+ " : "- ");
    }
    out += " vm:";
    for (const auto& row : page->ViewModelOfPage()->ShopListViewModel) out += " " + std::to_string(row->DetailInfo->Id.Value);
    return out;
  }
  /// Presses the buy button of that card as a player's tap would; false without the card.
  bool PressBuy(int shopItemId) {
    (void)RunUntil([&] { return CardOf(shopItemId) != nullptr; }, 3000);
    const auto card = CardOf(shopItemId);
    const auto buy = card ? card->BuyButton() : nullptr;
    const auto control = buy ? buy->buyButton.Get(*buy) : nullptr;
    const auto button = control ? control->Button() : nullptr;
    if (!button) return false;
    button->onClick().Invoke();
    return true;
  }
  /// The page is back in its idle list with nothing stacked and no flow running.
  [[nodiscard]] static bool Idle() {
    const auto page = Page();
    return page && page->StateMachine() && page->CheckState(UIShopStateConst::SelectList) &&
           page->StateMachine()->StackCount() == 0 && !page->IsFlowRunning();
  }
  /// Presses the card's buy button, decides in the buy dialog and runs until the
  /// confirmation shows the fetched payment.
  void OpenConfirmation(int shopItemId) {
    ASSERT_TRUE(PressBuy(shopItemId)) << "no card " << shopItemId << ": " << ShownCards();
    RunUntilShown(kBuyKey);
    ASSERT_TRUE(Tap(kBuyKey, "Buttons/Decision"));
    ASSERT_TRUE(RunUntil([&] { return IsShown(kConfirmKey); }, 20000)) << "no confirmation";
    Frame();
  }
  /// Sets the UTC clock `millisecondsLeft` before the deadline, then runs one frame.
  void SetClockBefore(const plat::DateTime& deadline, std::int64_t millisecondsLeft) {
    clock.Set(deadline.AddMilliseconds(static_cast<double>(-millisecondsLeft)));
    Frame();
  }
  [[nodiscard]] static std::string CountDownLine(std::int64_t seconds) {
    return "Pay within " + std::to_string(seconds) + " seconds";
  }
  [[nodiscard]] bool Paid(const kiv::BigInteger& paymentId) const {
    auto& chain = ShopChain();
    const auto answer = chain.Request({{"op", "call"},
                                       {"to", chain.Game().at("pay")},
                                       {"signature", "paid(uint256) returns (bool)"},
                                       {"args", {paymentId.ToString()}}});
    return answer.at("result").at(0).get<bool>();
  }
  [[nodiscard]] std::vector<kiv::test::gameserver::ShopPurchaseRecord> Purchases() const {
    std::vector<kiv::test::gameserver::ShopPurchaseRecord> out;
    peers->server.ReadState(
        [&](const kiv::test::gameserver::ModelState& s) { out = s.players.at(peers->player.userId).purchases; });
    return out;
  }
  [[nodiscard]] std::size_t Tackles() const { return peers->server.TackleIds(peers->player.userId).size(); }
  [[nodiscard]] std::size_t EventCount(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& e : events) n += e.name == name ? 1 : 0;
    return n;
  }

  test_support::TemporaryFolder saves;
  test_support::TemporaryFolder folder;
  plat::ManualUtcClock clock{plat::ManualUtcClock::DefaultStart()};
  std::shared_ptr<plat::native::SecureStorage> storage;
  std::unique_ptr<kiv::KivConfig> config;
  std::shared_ptr<VersionInfoService> versionService;
  std::unique_ptr<VersionInfoUtil> versionInfo;
  std::shared_ptr<plat::GameObject> loaderObject, chainObject, projectObject;
  std::shared_ptr<AssetLoader> assetLoader;
  std::unique_ptr<AssetUtil> assets;
  std::shared_ptr<kiv::EvmChainController> chainController;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletController> wallet;
  std::shared_ptr<plat::di::Container> gamePlayRoot;
  std::unique_ptr<GamePlayLifeTimeScope> gamePlay;
  std::vector<std::string> hashQueue;
  std::vector<ShopChainEvent> events;
  std::vector<std::string> cutScenes;

 private:
  bool wasOnline_ = false;
};

// Each price is bought once from the wallet: the confirmation's lines, its count-down on the
// stepped clock (whole seconds rounded up, less the settings' offset, the decision shut at
// 0), the payment sent at the fee shown, paid once on the chain and delivered once by the
// server from the receipt, the event's revenue as Python's decimal rounds the chain's
// amount times the server's rate (four places, halves away from zero).
TEST_F(ShopChainPaymentTest, EachPriceIsPaidOnceAtTheFeeShownAndDeliveredOnceWithItsRevenue) {
  struct Case {
    const char* price;  // in the native coin
  };
  const Case cases[] = {{"0.015"}, {"0.025"}, {"12.3456789"}, {"0.0049999"}};
  std::vector<int> ids;
  for (const auto& c : cases) ids.push_back(kiv::test::gameserver::AddOnChainShopItem(peers->server, c.price));
  StartWallet(true);
  OpenShop();
  const std::string unit = LocalUserWalletUtil::GetTokenUnitName(ETokenType::NT);
  auto& chain = ShopChain();

  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.price);
    const auto before = peers->server.Log().size();
    const auto tacklesBefore = Tackles();
    const auto purchasesBefore = Purchases().size();
    events.clear();
    OpenConfirmation(ids[i]);
    ASSERT_TRUE(Vm()->PayRequest);
    const PayRequest request = *Vm()->PayRequest;
    const auto confirmation = Model<UIMarketConfirmationDialogViewModel>();
    ASSERT_TRUE(confirmation->ErrorMessage.empty()) << confirmation->ErrorMessage;
    EXPECT_EQ(LabelText(kConfirmKey, "Panel/Content"), "Chain Tackle");
    EXPECT_EQ(confirmation->Price, plat::Decimal::Parse(c.price)) << "the signed amount in the native unit";
    const std::string shownPrice = ShownAmount(4, c.price);
    ASSERT_FALSE(shownPrice.empty()) << "python3 writes the price (KIV_SOURCE_DIR names the source)";
    EXPECT_EQ(LabelText(kConfirmKey, "Panel/Price"), shownPrice + " " + unit);
    EXPECT_GT(confirmation->GasFee, plat::Decimal());
    EXPECT_EQ(LabelText(kConfirmKey, "Panel/Fee"), confirmation->GasFee.ToString() + " " + unit);
    EXPECT_EQ(plat::ToLowerInvariant(LabelText(kConfirmKey, "Panel/SendAddress")),
              plat::ToLowerInvariant(chain.Game().at("pay").get<std::string>()));

    // The count-down on the stepped clock.
    const plat::DateTime deadline = request.GetDeadlineDateTime();
    struct Tick {
      std::int64_t msLeft;
      std::int64_t shown;
    };
    for (const Tick t : {Tick{100250, 71}, Tick{100000, 70}, Tick{99001, 70}, Tick{99000, 69}, Tick{30001, 1},
                         Tick{30000, 0}, Tick{-5000, 0}, Tick{45500, 16}}) {
      SetClockBefore(deadline, t.msLeft);
      EXPECT_EQ(LabelText(kConfirmKey, "Panel/CountDown/Label"), CountDownLine(t.shown)) << t.msLeft << " ms left";
      EXPECT_EQ(IsInteractable(kConfirmKey, "Buttons/Decision"), t.shown > 0) << t.msLeft << " ms left";
    }

    ASSERT_TRUE(Tap(kConfirmKey, "Buttons/Decision"));
    ASSERT_TRUE(RunUntil([&] { return IsShown(kCompleteKey); }, 20000)) << confirmation->ErrorMessage;
    EXPECT_EQ(LabelText(kCompleteKey, "Panel/Title"), "You bought Chain Tackle");
    EXPECT_FALSE(Vm()->PayRequest) << "the attempted payment is no longer held";
    ASSERT_TRUE(Tap(kCompleteKey, "Buttons/Decision"));
    ASSERT_TRUE(RunUntil([&] { return Idle() && CardOf(ids[i]) != nullptr; }, 20000)) << "the list is back";

    // The chain: paid once, the signed amount, sent at the fee the player saw.
    ASSERT_EQ(hashQueue.size(), 0u) << "the hash was registered";
    ASSERT_TRUE(Paid(request.PaymentId));
    const auto purchases = Purchases();
    ASSERT_EQ(purchases.size(), purchasesBefore + 1) << "one purchase";
    const auto& purchase = purchases.back();
    EXPECT_EQ(purchase.kind, "onChain");
    EXPECT_EQ(purchase.shopItemId, ids[i]);
    EXPECT_EQ(purchase.paymentId, request.PaymentId.ToString());
    ASSERT_TRUE(purchase.transactionHash);
    const auto tx = chain.Rpc("eth_getTransactionByHash", {*purchase.transactionHash});
    EXPECT_EQ(plat::ToLowerInvariant(tx.at("from").get<std::string>()), plat::ToLowerInvariant(chain.Account(0)));
    EXPECT_EQ(plat::ToLowerInvariant(tx.at("to").get<std::string>()),
              plat::ToLowerInvariant(chain.Game().at("pay").get<std::string>()));
    const std::string paidWei = kiv::BigInteger::FromHex(tx.at("value").get<std::string>()).ToString();
    EXPECT_EQ(paidWei, request.Amount.ToString());
    EXPECT_EQ(purchase.paidWei, paidWei) << "the server and the chain agree";
    const std::string gas = kiv::BigInteger::FromHex(tx.at("gas").get<std::string>()).ToString();
    const std::string maxFee = kiv::BigInteger::FromHex(tx.at("maxFeePerGas").get<std::string>()).ToString();
    EXPECT_EQ(plat::Decimal::Parse(PythonLine("import sys\nfrom decimal import Decimal, getcontext\n"
                                              "getcontext().prec = 80\n"
                                              "print(format(Decimal(sys.argv[1]) * Decimal(sys.argv[2]) / "
                                              "Decimal(10) ** 18, \"f\"))",
                                              {gas, maxFee})),
              confirmation->GasFee)
        << "sent at the estimate shown";
    EXPECT_EQ(Tackles(), tacklesBefore + 1) << "delivered once";

    // The server: one preview, one signed payment, one registration, no spending purchase.
    std::size_t previews = 0, signedPayments = 0, registrations = 0, spendingBuys = 0, listLoads = 0;
    const auto log = peers->server.Log();
    for (std::size_t r = before; r < log.size(); ++r)
      for (const auto& f : log[r].rootFields) {
        previews += f == "prepareBuyingShopItem" ? 1 : 0;
        signedPayments += f == "buyShopItemOnChain" ? 1 : 0;
        registrations += f == "registerTransactionHash" ? 1 : 0;
        spendingBuys += f == "buyShopItem" ? 1 : 0;
        listLoads += f == "shopItems" ? 1 : 0;
      }
    EXPECT_EQ(previews, 1u);
    EXPECT_EQ(signedPayments, 1u);
    EXPECT_EQ(registrations, 1u);
    EXPECT_EQ(spendingBuys, 0u);
    EXPECT_EQ(listLoads, 1u) << "the list reloaded once after the complete dialog";

    // The event: once, its revenue from the chain's amount by Python's decimal.
    ASSERT_EQ(EventCount("ShopBuyEth"), 1u);
    const std::string revenue = PythonLine(
        "import sys\nfrom decimal import Decimal, ROUND_HALF_UP, getcontext\ngetcontext().prec = 80\n"
        "print((Decimal(sys.argv[1]) / Decimal(10) ** 18 * Decimal(sys.argv[2])).quantize(Decimal(\"0.0001\"), "
        "rounding=ROUND_HALF_UP))",
        {paidWei, kServerNtUsdRate});
    ASSERT_FALSE(revenue.empty()) << "python3 computes the revenue";
    for (const auto& e : events) {
      if (e.name != "ShopBuyEth") continue;
      EXPECT_EQ(e.parameters, (AnalyticsTextParameters{{"af_revenue", revenue},
                                                       {"af_currency", "USD"},
                                                       {"cp_shop_item_id", std::to_string(ids[i])}}));
    }
  }
  EXPECT_TRUE(cutScenes.empty()) << "an on-chain purchase ends with the complete dialog";

  // The last hash registered again (a resend after a lost reply) delivers nothing more.
  const auto purchases = Purchases();
  ASSERT_TRUE(purchases.back().transactionHash);
  const auto tackles = Tackles();
  auto again = std::make_shared<RegisterTransactionHashGraphQLApi>();
  again->SetTransactionHash(*purchases.back().transactionHash);
  std::shared_ptr<kiv::IDataApi> run = again;
  auto send = kiv::KivDataApi::ExecuteAsync(run, {});
  RunToEnd(send, 20000);
  EXPECT_EQ(again->ResultType(), kiv::DataApiResultType::Success) << "the server answered the resend";
  EXPECT_EQ(Purchases().size(), purchases.size());
  EXPECT_EQ(Tackles(), tackles);
}

// A signature that leaves fewer seconds than the settings' offset counts down from 0 with
// the decision shut at once; cancel drops the payment, nothing is paid or registered, and
// the next press fetches a new payment, which the player may pay.
TEST_F(ShopChainPaymentTest, ACancelDropsThePaymentAndTheNextPressFetchesANewOne) {
  const int id = kiv::test::gameserver::AddOnChainShopItem(peers->server, "0.5");
  StartWallet(true);
  OpenShop();
  peers->server.SetShopPaymentSeconds(kCountDownOffset - 10);
  OpenConfirmation(id);
  ASSERT_TRUE(Vm()->PayRequest);
  const PayRequest first = *Vm()->PayRequest;
  EXPECT_EQ(LabelText(kConfirmKey, "Panel/CountDown/Label"), CountDownLine(0));
  EXPECT_FALSE(IsInteractable(kConfirmKey, "Buttons/Decision")) << "expired for the player at once";
  EXPECT_FALSE(Tap(kConfirmKey, "Buttons/Decision"));
  ASSERT_TRUE(Tap(kConfirmKey, "Buttons/Cancel"));
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3000)) << "cancel returns to the list";
  EXPECT_FALSE(Vm()->PayRequest) << "the payment is dropped";
  EXPECT_FALSE(Paid(first.PaymentId));
  EXPECT_EQ(peers->Count("registerTransactionHash"), 0u);
  EXPECT_TRUE(Purchases().empty());
  EXPECT_EQ(EventCount("ShopBuyEth"), 0u);

  peers->server.SetShopPaymentSeconds(600);
  OpenConfirmation(id);
  ASSERT_TRUE(Vm()->PayRequest);
  const PayRequest second = *Vm()->PayRequest;
  EXPECT_NE(second.PaymentId, first.PaymentId) << "a new payment";
  EXPECT_EQ(peers->Count("buyShopItemOnChain"), 2u);
  EXPECT_TRUE(IsInteractable(kConfirmKey, "Buttons/Decision"));
  ASSERT_TRUE(Tap(kConfirmKey, "Buttons/Decision"));
  ASSERT_TRUE(RunUntil([&] { return IsShown(kCompleteKey); }, 20000));
  ASSERT_TRUE(Tap(kCompleteKey, "Buttons/Decision"));
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 20000));
  EXPECT_TRUE(Paid(second.PaymentId));
  EXPECT_FALSE(Paid(first.PaymentId));
  ASSERT_EQ(Purchases().size(), 1u);
  EXPECT_EQ(Purchases()[0].paymentId, second.PaymentId.ToString());
  EXPECT_EQ(EventCount("ShopBuyEth"), 1u);
}

// A payment that fails after the player decided: paid elsewhere first (the same wallet on
// another device; the contract refuses the second one at its estimate), or more than the
// wallet holds (the node refuses to take it). The wallet's text shows in the still open
// dialog with the decision shut, nothing more goes out or is registered, no event is sent,
// the payment is no longer held; cancel returns to the list, nothing is delivered twice.
TEST_F(ShopChainPaymentTest, APaymentThatFailsKeepsItsTextInTheOpenDialogAndDeliversNothingMore) {
  struct Case {
    const char* price;
    bool paidElsewhere;
    const char* reason;  // in the wallet's text
  };
  const Case cases[] = {{"0.02", true, "paid already"}, {"5000", false, "funds"}};
  std::vector<int> ids;
  for (const auto& c : cases) ids.push_back(kiv::test::gameserver::AddOnChainShopItem(peers->server, c.price));
  StartWallet(true);
  OpenShop();
  auto& chain = ShopChain();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    SCOPED_TRACE(c.price);
    events.clear();
    const auto purchasesBefore = Purchases().size();
    const auto registrationsBefore = peers->Count("registerTransactionHash");
    OpenConfirmation(ids[i]);
    ASSERT_TRUE(Vm()->PayRequest);
    const PayRequest request = *Vm()->PayRequest;
    const auto confirmation = Model<UIMarketConfirmationDialogViewModel>();
    ASSERT_TRUE(confirmation->ErrorMessage.empty()) << confirmation->ErrorMessage;
    ASSERT_TRUE(IsInteractable(kConfirmKey, "Buttons/Decision"));
    ASSERT_FALSE(IsObjectShown(kConfirmKey, "Panel/Error"));
    std::size_t delivered = purchasesBefore;
    if (c.paidElsewhere) {
      auto elsewhere = LocalUserWalletUtil::PayAsync(request, std::nullopt, {});
      ASSERT_EQ(RunToEnd(elsewhere, 20000).Result, SendSpendingTokenResult::Success);
      ASSERT_TRUE(RunUntil([&] { return Purchases().size() == purchasesBefore + 1; }, 3000)) << "the first one is delivered";
      delivered = purchasesBefore + 1;
    }
    const auto tackles = Tackles();
    const std::string nonce = chain.Request({{"op", "balance"}, {"address", chain.Account(0)}}).at("nonce");
    const auto registrations = peers->Count("registerTransactionHash");

    ASSERT_TRUE(Tap(kConfirmKey, "Buttons/Decision"));
    ASSERT_TRUE(RunUntil([&] { return !confirmation->ErrorMessage.empty(); }, 20000));
    Frames(2);
    EXPECT_NE(confirmation->ErrorMessage.find(c.reason), std::string::npos) << confirmation->ErrorMessage;
    EXPECT_TRUE(IsShown(kConfirmKey)) << "the dialog stays open";
    EXPECT_TRUE(IsObjectShown(kConfirmKey, "Panel/Error"));
    EXPECT_EQ(LabelText(kConfirmKey, "Panel/Error/Message"), confirmation->ErrorMessage);
    EXPECT_FALSE(IsInteractable(kConfirmKey, "Buttons/Decision"));
    EXPECT_FALSE(Vm()->PayRequest) << "cleared once the wallet answered";
    EXPECT_FALSE(IsShown(kCompleteKey));
    EXPECT_EQ(chain.Request({{"op", "balance"}, {"address", chain.Account(0)}}).at("nonce"), nonce) << "nothing went out";

    ASSERT_TRUE(Tap(kConfirmKey, "Buttons/Cancel"));
    ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3000)) << "cancel returns to the list";
    Frames(10);
    EXPECT_EQ(Paid(request.PaymentId), c.paidElsewhere);
    EXPECT_EQ(Purchases().size(), delivered) << "nothing delivered twice";
    EXPECT_EQ(Tackles(), tackles);
    EXPECT_EQ(peers->Count("registerTransactionHash"), registrations);
    EXPECT_EQ(registrations, registrationsBefore + (c.paidElsewhere ? 1 : 0));
    EXPECT_EQ(EventCount("ShopBuyEth"), 0u);
  }
}

// The device's clock is past the signature's deadline when the confirmation opens: the
// wallet's check refuses the estimate, its text shows, the count-down stands at 0 and only
// cancel is offered; nothing is sent.
TEST_F(ShopChainPaymentTest, AClockPastTheDeadlineShowsTheWalletsRefusalAndOffersOnlyCancel) {
  const int id = kiv::test::gameserver::AddOnChainShopItem(peers->server, "0.015");
  StartWallet(true);
  OpenShop();
  clock.Set(plat::DateTime::UtcNow().AddMilliseconds(3'600'000.0));
  OpenConfirmation(id);
  ASSERT_TRUE(Vm()->PayRequest);
  const PayRequest request = *Vm()->PayRequest;
  const auto confirmation = Model<UIMarketConfirmationDialogViewModel>();
  EXPECT_FALSE(confirmation->ErrorMessage.empty()) << "the estimate was refused";
  EXPECT_TRUE(IsObjectShown(kConfirmKey, "Panel/Error"));
  EXPECT_EQ(LabelText(kConfirmKey, "Panel/Error/Message"), confirmation->ErrorMessage);
  EXPECT_EQ(LabelText(kConfirmKey, "Panel/CountDown/Label"), CountDownLine(0));
  EXPECT_FALSE(IsInteractable(kConfirmKey, "Buttons/Decision"));
  ASSERT_TRUE(Tap(kConfirmKey, "Buttons/Cancel"));
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3000));
  EXPECT_FALSE(Vm()->PayRequest);
  EXPECT_FALSE(Paid(request.PaymentId));
  EXPECT_EQ(peers->Count("registerTransactionHash"), 0u);
  EXPECT_TRUE(Purchases().empty());
  EXPECT_TRUE(events.empty());
}

// Without a wallet on the device the press previews the item and shows the "NoWallet"
// alert: no buy dialog, no signed payment asked for, nothing on the chain.
TEST_F(ShopChainPaymentTest, WithoutAWalletThePressOnlyAlertsAndAsksForNoPayment) {
  const int id = kiv::test::gameserver::AddOnChainShopItem(peers->server, "0.015");
  StartWallet(false);
  OpenShop();
  ASSERT_TRUE(PressBuy(id));
  RunUntilShown("Alert");
  EXPECT_EQ(LabelText("Alert", "Panel/Title"), kiv::KivLocalize::Str("SettingProfileString", "NoWallet"));
  EXPECT_EQ(LabelText("Alert", "Panel/Description"), kiv::KivLocalize::Str("SettingProfileString", "NoWalletDialogMessage"));
  EXPECT_FALSE(IsShown(kBuyKey));
  ASSERT_TRUE(Tap("Alert", "Buttons/Decision"));
  ASSERT_TRUE(RunUntil([&] { return Idle(); }, 3000));
  EXPECT_EQ(peers->Count("prepareBuyingShopItem"), 1u);
  EXPECT_EQ(peers->Count("buyShopItemOnChain"), 0u);
  EXPECT_FALSE(Vm()->PayRequest);
  EXPECT_TRUE(Purchases().empty());
  EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace nerolu::test
