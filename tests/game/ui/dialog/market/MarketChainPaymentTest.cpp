// The market purchase paid on the local chain, as the market page does it: the server's
// preview and its signed payment, the confirmation counting down to that payment's deadline,
// its decision paying through the wallet (the test payment contract checks the server's
// signature) and buying from the server once; a second payment of the same request is refused
// by the contract, and the listing, sold, refuses another purchase.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "game/protocol/AllRecords.h"
#include "game/protocol/MarketOperations.h"
#include "game/ui/dialog/market/UIMarketConfirmationDialog.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/chain/PayRequest.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/settings/LocalUserWalletSettings.h"
#include "game/wallet/storage/ISecureDataRepository.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/engine/Application.h"
#include "platform/native/SecureStorage.h"
#include "platform/time/UtcClock.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/game/ui/dialog/DialogTestSupport.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

// Pays a market listing through the real wallet code on a local chain, with a local game server
// that signs the payment and then hands over the item. The chain peer is a function-local static,
// started on first use and kept for the process, so contracts and past payments outlive a single
// test. SetUp joins the chain's contracts and accounts to the server's players, fills the
// process-wide wallet hooks and builds the controllers up to LocalUserWalletUtil; TearDown undoes
// this in reverse. The test then goes from preview to signed request, fee estimate, dialog,
// payment and purchase, and reads the outcome from both chain and server.
kiv::test::ChainPeer& MarketPaymentChain() {
  static kiv::test::ChainPeer chain;
  return chain;
}

// The contract kinds match the names under which SetUp registers the token contracts on the
// server.
constexpr const char* kMarketPaymentSettings = R"({
  "updateIntervalSec": 5,
  "supportTokenList": [
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4}
  ]
})";

/// The dialogs' fixture with the wallet built as the game-play scope builds it over the
/// local chain with the game's contracts, and the local game server that signs the market's
/// payments for the chain's payment contract. Every clock reads the wall clock, which the
/// chain's blocks (and so the contract's deadline check) follow.
class MarketChainPaymentTest : public DialogFixture {
 protected:
  // The order matters: clocks and peers first, then the server's state, the saved wallet, the
  // hooks and the configuration, and last the controllers, which use all of these when they start.
  void SetUp() override {
    DialogFixture::SetUp();
    auto& chain = MarketPaymentChain();
    const auto nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // One wall clock reading sets both this clock and the peers' clock, so the deadline the server
    // signs and the countdown the dialog shows refer to the same time as the chain's blocks.
    clock.Set(plat::DateTime::FromUnixTimeMilliseconds(nowMs));
    StartPeers();
    peers->peerClock->Set(nowMs);
    plat::Application::set_persistentDataPath(saves.path().string());
    const auto& game = chain.Game();
    seller = peers->server.CreatePlayer("seller@example.com");
    // The server has to know the deployed contracts before it can sign a payment for them. The
    // buyer gets the chain's account 0 and the seller account 1, so the two sides of the sale have
    // different addresses.
    peers->server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.contracts = {{"UT", game.at("token"), game.at("tokenAbi")},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"MARKET_SERVICE", game.at("pay"), game.at("payAbi")}};
      s.players.at(peers->player.userId).social.walletAddress = chain.Account(0);
      s.players.at(seller.userId).social.walletAddress = chain.Account(1);
    });

    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
    // The phrase is the chain peer's own and is stored before the wallet controller starts. A
    // failed assertion here ends SetUp early, with the chain and wallet objects not yet created.
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kiv::test::ChainPeer::kPhrase}));
    // The hooks are static and their lambdas capture this fixture, so TearDown must empty each one
    // before the fixture is destroyed.
    WalletAppHooks::GetUserId = [this] { return std::to_string(peers->player.userId); };
    WalletAppHooks::GetAccessToken = [this] { return peers->player.accessToken; };
    WalletAppHooks::GetGameServerUrl = [this] { return peers->server.Url() + "/"; };
    // The list of transaction hashes still to be sent to the server is kept in a plain vector;
    // loading hands out a copy of its current content.
    WalletAppHooks::LoadSendToServerTransactionHashes = [this](plat::CancellationToken) {
      return plat::Task<std::vector<std::string>>::FromResult(queue);
    };
    WalletAppHooks::AddSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      queue.push_back(std::move(hash));
      return plat::Task<>::CompletedTask();
    };
    WalletAppHooks::RemoveSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      // Removes every entry equal to the hash, so a hash that was added twice is gone after one
      // call, and an unknown one changes nothing.
      std::erase(queue, hash);
      return plat::Task<>::CompletedTask();
    };
    kiv::Kiv::SetOnline(true);
    // Configures the chain name "local", the same name both controllers select below, and the
    // server's address with the trailing slash that the hook above also adds.
    auto provider = std::make_shared<kiv::ConfigProvider>();
    nlohmann::json all = nlohmann::json::array({{{"name", kiv::Kiv::H("Chain")}, {"value", "local"}},
                                                {{"name", kiv::Kiv::H("GameServerUrl")}, {"value", peers->server.Url() + "/"}}});
    provider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(provider);

    // One settings object serves both chain controllers, so they cannot point at different chains.
    auto chainSettings = std::make_shared<kiv::EvmChainControllerSettings>();
    chainSettings->chainSettingsList.push_back(std::make_shared<const kiv::EvmChainSettings>(kiv::test::LocalChain(chain.Url())));
    chainObject = plat::GameObject::Create("Chain");
    chainController = chainObject->AddComponent<kiv::EvmChainController>();
    chainController->chainControllerSettings = chainSettings;
    auto chainStart = chainController->InitializeServiceAsync({});
    // Each controller's start is run to its end before a chain is selected on it.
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
    // The loader returns an already completed task with the settings parsed from the constant
    // above, so no asset has to be loaded.
    walletController->Inject(repository, [](plat::CancellationToken) {
      return plat::Task<std::shared_ptr<const WalletSettings>>::FromResult(
          std::make_shared<const WalletSettings>(WalletSettings::FromJson(kMarketPaymentSettings)));
    });
    // The cache gets its chain reads from the wallet controller, so the controller has to exist
    // first.
    walletCache->SetChainReads(walletController);
    walletCache->SetCacheSettings({30.0f});
    wallet = std::make_unique<LocalUserWalletUtil>(walletController, walletCache);
    // Started last, once the save file, hooks, configuration, repository and settings loader are
    // all in place.
    auto walletStart = walletController->OnAllServiceInitializedAsync({});
    RunToEnd(walletStart);
  }
  void TearDown() override {
    // The util was built on the wallet controller and its cache, so it goes before the object that
    // carries them.
    wallet.reset();
    // Destroys the objects in the reverse order of their creation: the wallet uses the two chain
    // controllers. The null check covers a SetUp that stopped before creating them.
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
    kiv::Kiv::SetOnline(false);
    config.reset();
    DialogFixture::TearDown();
  }

  /// The preview of buying the listed tackle at 3.
  std::shared_ptr<PrepareBuyingMarketTackleResult> Preview(std::uint64_t tackleId) {
    // The api object is kept under its own type next to the interface pointer that ExecuteAsync
    // takes, because the result is read from it afterwards.
    auto api = std::make_shared<PrepareBuyingMarketTackleGraphQLApi>();
    api->SetTackleId(tackleId);
    api->SetListPrice("3");
    std::shared_ptr<kiv::IDataApi> run = api;
    auto task = kiv::KivDataApi::ExecuteAsync(run, {});
    RunToEnd(task, 20000);
    // Null when the request brought no result, so callers check the pointer before reading
    // buyable.
    return api->GetResult() ? api->GetResult()->prepareBuyingMarketTackle : nullptr;
  }

  // Begins at the default start and is moved to the wall clock in SetUp; from there it runs on
  // with the engine's real time.
  plat::ManualUtcClock clock{plat::ManualUtcClock::DefaultStart(), [] { return plat::Time::realtimeSinceStartup(); }};
  test_support::TemporaryFolder saves;
  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::native::SecureStorage> storage;
  std::unique_ptr<kiv::KivConfig> config;
  std::vector<std::string> queue;
  kiv::test::PeerPlayer seller;
  std::shared_ptr<plat::GameObject> chainObject, projectObject, walletObject;
  std::shared_ptr<kiv::EvmChainController> chainController;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<LocalUserWalletController> walletController;
  std::shared_ptr<LocalUserWalletCacheController> walletCache;
  std::unique_ptr<LocalUserWalletUtil> wallet;
};

TEST_F(MarketChainPaymentTest, TheConfirmationPaysTheServersSignedRequestOnChainOnceAndBuysTheListing) {
  const auto tackleId = peers->server.AddTackle(seller.userId, "EPIC");
  // Puts the tackle on sale by writing its price straight into the server's state. The same "3" is
  // sent by the preview and by the purchase, and it is the amount the payment is checked against.
  peers->server.EditState(
      [&](kiv::test::gameserver::ModelState& s) { s.players.at(seller.userId).tackles.at(tackleId).listPrice = "3"; });
  const auto preview = Preview(tackleId);
  ASSERT_TRUE(preview && preview->buyable);

  // Signed once and then used for the estimate, the payment and the repeated payment. All three
  // carry the same PaymentId, which is what the contract is asked about later.
  const PayRequest request(peers->server.SignMarketPayment(peers->player.userId, "tackle", tackleId),
                           EContractKind::MARKET_SERVICE);
  // Estimated before anything is paid, while the contract would still accept the request. A
  // failure here stops the test with the chain's own message, before a dialog is involved.
  auto fee = LocalUserWalletUtil::GetPayAsyncTransactionFeeAsync(request, {});
  const auto estimated = RunToEnd(fee, 20000);
  ASSERT_EQ(estimated.Result, kiv::GetGasResult::Success) << estimated.ErrorMessage.value_or("");

  auto model = Model<UIMarketConfirmationDialogViewModel>();
  model->Content = "Epic rod";
  model->Price = plat::Decimal::Parse("3");
  model->GasFee = plat::Decimal::Parse("0.0001");
  model->SendAddressResult = MarketPaymentChain().Game().at("pay").get<std::string>();
  // The countdown ends at the deadline inside the signed request, the one the contract enforces,
  // and not at a time the test makes up.
  model->ExpirationDate = request.GetDeadlineDateTime();
  model->CountDownOffsetTimeSec = 30;
  model->IsCountDown = true;
  model->ErrorMessage.clear();
  int payments = 0;
  std::string paidHash;
  // The returned text is the outcome: empty means success, anything else is the error message. The
  // payment comes first, and the purchase is sent only if it succeeded.
  model->OnDecisionFuncAsync = [&](plat::CancellationToken token) -> plat::Task<std::string> {
    ++payments;
    plat::Task<SendSpendingTokenReply> pay = LocalUserWalletUtil::PayAsync(request, std::nullopt, token);
    const auto paid = co_await pay;
    if (paid.Result != SendSpendingTokenResult::Success) co_return paid.ErrorMessage.value_or("The payment failed.");
    // Kept outside the callback so that the transaction can be looked up on the chain after the
    // dialog has closed.
    paidHash = paid.TransactionHash;
    auto buy = std::make_shared<BuyMarketTackleGraphQLApi>();
    buy->SetTackleId(tackleId);
    buy->SetListPrice("3");
    std::shared_ptr<kiv::IDataApi> run = buy;
    plat::Task<> send = kiv::KivDataApi::ExecuteAsync(run, token);
    co_await send;
    co_return buy->ResultType() == kiv::DataApiResultType::Success ? std::string() : std::string("The purchase failed.");
  };
  auto opening = OpenShown(&UIUtil::OpenMarketConfirmationDialogAsync, "MarketConfirmation");
  Frame();
  ASSERT_TRUE(Tap("MarketConfirmation", "Buttons/Decision"));
  // A second tap right after the first, as from an impatient player. Its own result is not
  // checked; the counts of one payment and one purchase below show that it started nothing.
  Tap("MarketConfirmation", "Buttons/Decision");
  EXPECT_EQ(RunToEnd(opening, 20000), kiv::Kiv::H("Decision")) << model->ErrorMessage;
  EXPECT_EQ(payments, 1);
  EXPECT_EQ(peers->Count("buyMarketTackle"), 1U);

  // On the chain: paid once, the amount as the value, the payment marked paid.
  auto& chain = MarketPaymentChain();
  const auto receipt = chain.Rpc("eth_getTransactionReceipt", {paidHash});
  // A receipt status of 0x1 means that the transaction was executed; a reverted one would have a
  // receipt too, but with 0x0.
  EXPECT_EQ(receipt.at("status"), "0x1");
  const auto tx = chain.Rpc("eth_getTransactionByHash", {paidHash});
  EXPECT_EQ(kiv::BigInteger::FromHex(tx.at("value").get<std::string>()), request.Amount);
  // The chain's coin has 18 decimals, so 3 becomes 3 followed by 18 zeros. Together with the line
  // above, this ties the value sent to the listed price.
  EXPECT_EQ(request.Amount.ToString(), "3000000000000000000") << "the listing's 3 NT in wei";
  // A read-only call that asks the contract itself whether this payment id is marked as paid,
  // independent of what the wallet reported.
  const auto once = chain.Request({{"op", "call"},
                                   {"to", chain.Game().at("pay")},
                                   {"signature", "paid(uint256) returns (bool)"},
                                   {"args", {request.PaymentId.ToString()}}});
  EXPECT_EQ(once.at("result").at(0), true);
  // The item must have moved and not been copied: one with the buyer, none left with the seller.
  peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
    EXPECT_EQ(s.players.at(peers->player.userId).tackles.count(tackleId), 1U);
    EXPECT_EQ(s.players.at(seller.userId).tackles.count(tackleId), 0U);
  });

  // The same request again: the contract refuses it, and the sold listing is refused.
  auto again = LocalUserWalletUtil::PayAsync(request, std::nullopt, {});
  EXPECT_EQ(RunToEnd(again, 20000).Result, SendSpendingTokenResult::Failed);
  const auto after = Preview(tackleId);
  // The server still answers for a sold item; the refusal is the buyable flag and not a missing
  // result.
  ASSERT_TRUE(after);
  EXPECT_FALSE(after->buyable);
}

}  // namespace
}  // namespace nerolu::test
