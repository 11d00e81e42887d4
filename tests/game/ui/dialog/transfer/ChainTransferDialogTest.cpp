// The token dialogs bound as the wallet pages bind them, to the wallet facade over the
// local chain (with the game's and the swap contracts) and the local game server: a move
// from spending to the wallet and a deposit each run the amount dialog, its action filling
// the confirmation, and the confirmation's send, closing with "Decision"; the deposit's
// hash is one the chain mined and the server registered. A move the server refuses opens
// the confirmation disabled with the server's reasons.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "framework/data/config/KivConfig.h"
#include "game/protocol/WalletRecords.h"
#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialog.h"
#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialog.h"
#include "game/ui/dialog/transfer/UITransferTokenDialog.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/engine/Application.h"
#include "platform/native/SecureStorage.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/game/ui/dialog/transfer/TransferDialogTestSupport.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::test {
namespace {

using kiv::test::ChainPeer;

// Takes the token and NFT dialogs from a typed amount or a press through to a local chain and game
// server. SetUp builds the stack from the bottom up: peers, hooks, chain controllers, repository,
// wallet, history. BindAsThePagesDo lets the amount dialog's actions fill the confirmation's view
// model, RunBothDialogs walks through both dialogs, and PressUntilRefused presses in every frame.
// The chain returned here is static, started on the first call and shared by the tests of one
// process, so its transaction counts carry over and are compared as differences.
ChainPeer& TransferDialogChain() {
  static ChainPeer chain(/*withSwaps=*/true);
  return chain;
}

// The place counts here are for display and do not limit an amount: GT is shown with 4 places and
// still moves with 18. The four contract kinds have the same names that SetUp gives the server's
// contracts.
constexpr const char* kChainWalletSettings = R"({
  "updateIntervalSec": 5,
  "supportTokenList": [
    {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4}
  ],
  "supportNftList": [{"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"}]
})";

// Replaces the fixture's wallet facade with one over the real chain controllers. The members are
// kept here because hooks and facades refer to them until TearDown has let go of them.
class ChainTransferDialogTest : public TransferDialogFixture {
 protected:
  // The order carries dependencies: the hooks and the config read the server started here, the
  // controllers need the saved phrase and the chain settings, and the history service needs the
  // repository and the wallet controller.
  void SetUp() override {
    TransferDialogFixture::SetUp();
    wallet.reset();  // the offline facade: this test binds one over the chain
    ChainPeer& chain = TransferDialogChain();
    // Points saved files at a temporary folder, so one test's files do not reach the next.
    plat::Application::set_persistentDataPath(saves.path().string());
    StartPeers();
    auto& server = peers->server;
    const auto& game = chain.Game();
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      // Tells the server which contracts the chain peer deployed. UT is the swap set's first token
      // and is given without an ABI; the other three come with theirs.
      s.contracts = {{"GT", game.at("token"), game.at("tokenAbi")},
                     {"UT", chain.Swap("tka"), ""},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"TACKLE", game.at("nft"), game.at("nftAbi")}};
    });
    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
    // The hooks look the player and the server up on each call, so they give the current values,
    // but they need the peers to have been started.
    WalletAppHooks::GetUserId = [this] { return std::to_string(peers->player.userId); };
    WalletAppHooks::GetAccessToken = [this] { return peers->player.accessToken; };
    WalletAppHooks::GetGameServerUrl = [this] { return peers->server.Url() + "/"; };
    // The list of hashes waiting for the server is kept in memory for this test: loading copies
    // it, adding appends, and removing takes out one entry.
    WalletAppHooks::LoadSendToServerTransactionHashes = [this](plat::CancellationToken) {
      return plat::Task<std::vector<std::string>>::FromResult(queue);
    };
    WalletAppHooks::AddSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      queue.push_back(std::move(hash));
      return plat::Task<>::CompletedTask();
    };
    WalletAppHooks::RemoveSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      // A hash that is not in the list is passed over, so removing it twice does no harm.
      if (const auto it = std::find(queue.begin(), queue.end(), hash); it != queue.end()) queue.erase(it);
      return plat::Task<>::CompletedTask();
    };
    WalletAppHooks::IsCurrentPage = [](const std::string& page) { return page == "WalletV2Top"; };
    kiv::Kiv::SetOnline(true);
    // The chain peer's own phrase makes the wallet sign as an account the chain knows, the one
    // SentTransactions counts for. Setup stops here if saving fails, since what follows builds on
    // it.
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({ChainPeer::kPhrase}));
    auto configProvider = std::make_shared<kiv::ConfigProvider>();
    // Names are stored as hashes, and the server's address ends in the same slash the hook above
    // gives it.
    nlohmann::json all = nlohmann::json::array({{{"name", kiv::Kiv::H("Chain")}, {"value", "local"}},
                                                {{"name", kiv::Kiv::H("GameServerUrl")}, {"value", server.Url() + "/"}}});
    configProvider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(configProvider);

    // Clears what an earlier test left in process-wide state before new controllers are made.
    // TearDown does it again for the test that follows.
    kiv::test::ChainFixture::ResetProcessState();
    auto chainSettings = kiv::test::LocalChain(chain.Url());
    // These addresses exist because the peer was started with its swap contracts.
    chainSettings.uniSwapV2RouterAddress = chain.Swap("v2Router");
    chainSettings.uniSwapV3RouterAddress = chain.Swap("v3Router");
    chainSettings.uniSwapV3QuoterAddress = chain.Swap("quoter");
    chainSettings.uniSwapV3FactoryAddress = chain.Swap("v3Factory");
    chainSettings.wEthAddress = chain.Swap("weth");
    chainSettings.bridgeAddress = chain.Swap("bridge");
    auto controllerSettings = std::make_shared<kiv::EvmChainControllerSettings>();
    // Both chain controllers below receive this one settings object, so they know the same chain
    // under the name "local".
    controllerSettings->chainSettingsList.push_back(std::make_shared<const kiv::EvmChainSettings>(chainSettings));
    evmObject = plat::GameObject::Create("EvmChain");
    evm = evmObject->AddComponent<kiv::EvmChainController>();
    evm->chainControllerSettings = controllerSettings;
    auto evmStart = evm->InitializeServiceAsync({});
    // The service has to finish starting before a chain is selected on it.
    RunToEnd(evmStart);
    evm->SelectCurrentChain("local");

    projectObject = plat::GameObject::Create("EvmProjectChainController");
    projectChain = projectObject->AddComponent<EvmProjectChainController>();
    projectChain->chainControllerSettings = controllerSettings;
    auto projectStart = projectChain->InitializeServiceAsync({});
    RunToEnd(projectStart);
    projectChain->SelectCurrentChain("local");
    repository = LocalUserWalletRepository::Create(evm, projectChain);
    repository->SetCreateOrImportFlagSource([] { return true; });
    chainWalletObject = plat::GameObject::Create("ChainWallet");
    controller = chainWalletObject->AddComponent<LocalUserWalletController>();
    cache = chainWalletObject->AddComponent<LocalUserWalletCacheController>();
    // The settings come from the constant above through a task that is already complete, so
    // nothing is loaded over the network for them.
    controller->Inject(repository, [](plat::CancellationToken) {
      return plat::Task<std::shared_ptr<const WalletSettings>>::FromResult(
          std::make_shared<const WalletSettings>(WalletSettings::FromJson(kChainWalletSettings)));
    });
    cache->SetChainReads(controller);
    cache->SetCacheSettings({30.0f});
    // The old facade was reset at the top of SetUp. Without that, this assignment would build the
    // new one while the old still existed and destroy the old one last.
    wallet = std::make_unique<LocalUserWalletUtil>(controller, cache);
    history = std::make_shared<WalletTransactionHistoryInfoService>();
    history->Inject(repository, controller);
    historyFacade = std::make_unique<WalletTransactionHistoryInfoUtil>(history);
    auto historyStart = history->InitializeServiceAsync({});
    RunToEnd(historyStart);
    // A second phase, run after each service has been started by itself: first the wallet, then
    // the history that was injected with it.
    auto walletReady = controller->OnAllServiceInitializedAsync({});
    RunToEnd(walletReady);
    auto historyReady = history->OnAllServiceInitializedAsync(start.Token());
    RunToEnd(historyReady);
    LocalUserWalletUtil::SetTokenUnitNames({{"UT", "NUT"}, {"GT", "NRLU"}, {"NT", "ETH"}});
  }
  // Runs in reverse: the facades go before the objects they work on, then the hooks, and the base
  // fixture comes last.
  void TearDown() override {
    historyFacade.reset();
    wallet.reset();
    // GoogleTest calls TearDown even after a fatal failure in SetUp, so the history and the three
    // objects below may not exist yet.
    if (history) history->Dispose();
    // The reverse of their creation, so the wallet goes before the chain controllers its
    // repository was made from.
    for (auto* object : {chainWalletObject.get(), projectObject.get(), evmObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    // The hooks are static and their lambdas hold `this`. Left in place they would point at a
    // destroyed test. These three share one type and fit in one list; the others are cleared one
    // by one.
    for (auto* hook : {&WalletAppHooks::GetUserId, &WalletAppHooks::GetAccessToken, &WalletAppHooks::GetGameServerUrl})
      *hook = nullptr;
    WalletAppHooks::LoadSendToServerTransactionHashes = nullptr;
    WalletAppHooks::AddSendToServerTransactionHash = nullptr;
    WalletAppHooks::RemoveSendToServerTransactionHash = nullptr;
    WalletAppHooks::IsCurrentPage = nullptr;
    kiv::Kiv::SetOnline(false);
    config.reset();
    kiv::test::ChainFixture::ResetProcessState();
    TransferDialogFixture::TearDown();
  }

  /// The amount dialog's actions and the confirmation's sends, bound as the wallet pages
  /// bind them for `token`.
  void BindAsThePagesDo(ETokenType token) {
    // Both models are shared objects, so calling this again for another token replaces the earlier
    // actions and the next opening uses the new ones.
    auto amount = Model<UITransferTokenDialogViewModel>();
    auto confirm = Model<UIConfirmTransferTokenDialogViewModel>();
    SetCoin(amount->DisplayTokenViewModel->TokenTypeViewModel, token);
    // This lambda is a coroutine. Its captures live in the stored function and not in the
    // coroutine's frame, so the action must not be replaced while it is still running. The view
    // model and the cancel token are parameters and are kept in the frame.
    amount->TransferTokenAction = [confirm, token](std::shared_ptr<UITransferTokenDialogViewModel> vm,
                                                   plat::CancellationToken cancel) -> plat::Task<bool> {
      // The amount travels as text, with each digit the player typed.
      const std::string value = vm->AmountValue.Value.ToString();
      // The server judges the move before the confirmation opens, so a refusal is known in time to
      // disable its button.
      const auto preview = co_await LocalUserWalletUtil::PrepareSendTokenFromSpendingToWalletAsync(token, value, cancel);
      confirm->DisplayMode = UIConfirmTransferTokenDialogDisplayMode::TransferMode;
      SetCoin(confirm->TokenType, token);
      confirm->AmountResult = vm->AmountValue;
      confirm->GasFee = plat::Decimal::Zero;
      confirm->GasFeeTokenType = token;
      // Without a record the move stays disabled, the same as with one that is not requestable.
      confirm->IsEnableTransfer = preview.Record && preview.Record->requestable;
      confirm->AlertDialogMessage.clear();
      // Joins the reasons with line breaks and none in front: "a" and "b" become "a\nb". A reason
      // without a value adds an empty text.
      if (preview.Record && preview.Record->reasons)
        for (const auto& reason : *preview.Record->reasons)
          confirm->AlertDialogMessage += (confirm->AlertDialogMessage.empty() ? "" : "\n") + reason.value_or("");
      // Takes copies of the token and the amount, so later changes to the amount dialog's model do
      // not alter what the confirmation sends.
      confirm->SendTokenFromSpendingToWalletAsync = [token, value](plat::CancellationToken c) {
        return LocalUserWalletUtil::SendTokenFromSpendingToWalletAsync(token, value, c);
      };
      // False does not keep the amount dialog open: the move of 500 below still ends it with
      // "Decision" and leads to the disabled confirmation.
      co_return confirm->IsEnableTransfer;
    };
    amount->DepositTokenAction = [confirm, token](std::shared_ptr<UITransferTokenDialogViewModel> vm,
                                                  plat::CancellationToken cancel)
        -> plat::Task<std::tuple<kiv::GetGasResult, bool, std::string>> {
      const std::string value = vm->AmountValue.Value.ToString();
      // A deposit is a chain transaction, so this road asks for its fee where the other asks the
      // server for a preview.
      const auto fee = co_await LocalUserWalletUtil::GetTransferTokenToServerTransactionFeeAsync(token, value, cancel);
      confirm->DisplayMode = UIConfirmTransferTokenDialogDisplayMode::DepositMode;
      SetCoin(confirm->TokenType, token);
      confirm->AmountResult = vm->AmountValue;
      confirm->GasFee = fee.TransactionFee;
      // Any result but Success disables the confirmation. The result and its message also go back
      // to the amount dialog, which can show them under its field.
      confirm->IsEnableTransfer = fee.Result == kiv::GetGasResult::Success;
      confirm->AlertDialogMessage.clear();
      confirm->SendTokenFromWalletToSpendingAsync = [token, value](plat::CancellationToken c) {
        return LocalUserWalletUtil::SendTokenFromWalletToSpendingAsync(token, value, std::nullopt, c);
      };
      co_return std::tuple<kiv::GetGasResult, bool, std::string>{fee.Result, confirm->IsEnableTransfer,
                                                                fee.ErrorMessage.value_or("")};
    };
  }
  /// The amount dialog with `text`, then the confirmation; both results.
  std::pair<std::int64_t, std::int64_t> RunBothDialogs(UITransferTokenDialogDisplayMode mode, const std::string& text) {
    Model<UITransferTokenDialogViewModel>()->DisplayMode = mode;
    auto amountOpening = OpenShown(&UIUtil::OpenTransferTokenDialogAsync, "TransferToken");
    Type("TransferToken", text);
    EXPECT_TRUE(Press("TransferToken", "Buttons/Decision"));
    // The amount dialog has to end first, since its action is what fills the view model the next
    // opening reads. The bound is large because this road waits for the chain and the server.
    const std::int64_t first = RunToEnd(amountOpening, 100000);
    auto confirmOpening = OpenShown(&UIUtil::OpenConfirmTransferTokenDialogAsync, "ConfirmTransferToken");
    // Follows what the amount dialog's action decided. A disabled confirmation must refuse the tap
    // and is left by Cancel, so the second result tells which way was taken.
    if (!Model<UIConfirmTransferTokenDialogViewModel>()->IsEnableTransfer) {
      EXPECT_FALSE(Tap("ConfirmTransferToken", "Buttons/Decision"));
      EXPECT_TRUE(Press("ConfirmTransferToken", "Buttons/Cancel"));
    } else {
      EXPECT_TRUE(Press("ConfirmTransferToken", "Buttons/Decision"));
    }
    return {first, RunToEnd(confirmOpening, 100000)};
  }
  /// A player pressing the button at `path` of the confirmation of `key` in every frame
  /// until it takes no more presses: the presses after the first are taken by the button's
  /// press animation, which hands each on 0.28 s later, the last ones after the first
  /// decision has sent and closed the dialog. Then frames until the opening has ended and
  /// any decision such a press started would have run; the opening's result.
  std::int64_t PressUntilRefused(plat::Task<std::int64_t>& opening, const std::string& key, const std::string& path) {
    EXPECT_TRUE(Tap(key, path));
    int presses = 1;
    // Counts the presses taken so far, one per frame, and gives up at 30. If the second press is
    // refused, the loop ends with the count still at 1.
    for (; presses < 30; ++presses) {
      Frame();
      if (!Tap(key, path)) break;
    }
    // At least three presses must have been accepted. Otherwise there would have been little to
    // hold back, and a single send would prove nothing.
    EXPECT_GT(presses, 2) << "the button refused the second press at once";
    const std::int64_t result = RunToEnd(opening, 100000);
    // The condition is never true, so each call uses up its whole bound and merely lets time pass
    // for late presses and replies.
    for (int i = 0; i < 4; ++i) RunUntil([] { return false; }, 30);  // and their replies have come back
    return result;
  }
  /// The transactions the player's account has signed on the chain.
  std::uint64_t SentTransactions() {
    // The chain answers in hexadecimal, and base 16 accepts the leading 0x: "0x1a" gives 26.
    const std::string count = TransferDialogChain().Rpc("eth_getTransactionCount", {TransferDialogChain().Account(0), "latest"});
    return std::stoull(count, nullptr, 16);
  }
  /// The wallet history's rows.
  std::size_t HistoryRows() {
    // Loaded through the wallet facade on each call, so a row added since the last count is
    // included.
    auto loading = LocalUserWalletUtil::LoadWalletTransactionDataListAsync({});
    return RunToEnd(loading).size();
  }
  /// The analytics events named `name`.
  std::size_t Events(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(analytics->events.begin(), analytics->events.end(), [&](const auto& e) { return e.name == name; }));
  }

  std::vector<std::string> RegisteredHashes() {
    std::vector<std::string> hashes;
    // The hashes are copied inside the callback, so the caller works on its own list and not on
    // the server's state.
    peers->server.ReadState([&](const kiv::test::gameserver::ModelState& s) {
      hashes = s.players.at(peers->player.userId).social.registeredHashes;
    });
    return hashes;
  }

  test_support::TemporaryFolder saves;
  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::native::SecureStorage> storage;
  std::unique_ptr<kiv::KivConfig> config;
  // Backs the three hash hooks set in SetUp.
  std::vector<std::string> queue;
  plat::CancellationTokenSource start;
  std::shared_ptr<plat::GameObject> evmObject, projectObject, chainWalletObject;
  std::shared_ptr<kiv::EvmChainController> evm;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<LocalUserWalletController> controller;
  std::shared_ptr<LocalUserWalletCacheController> cache;
  std::shared_ptr<WalletTransactionHistoryInfoService> history;
  std::unique_ptr<WalletTransactionHistoryInfoUtil> historyFacade;
};

TEST_F(ChainTransferDialogTest, AMoveFromSpendingToTheWalletClosesBothDialogsWithDecision) {
  // The last of the three balances is UT: 10 less the 2.25 moved leaves the 7.75 checked below.
  peers->server.SetBalance(peers->player.userId, {"10", "0", "10"});  // GT pays the move's fee
  BindAsThePagesDo(ETokenType::UT);
  const auto [amount, confirmation] = RunBothDialogs(UITransferTokenDialogDisplayMode::TransferMode, "2.25");
  EXPECT_EQ(amount, kiv::Kiv::H("Decision"));
  EXPECT_EQ(confirmation, kiv::Kiv::H("Decision"));
  // The server carries out this move, so the confirmation has no transaction hash to keep.
  EXPECT_EQ(Model<UIConfirmTransferTokenDialogViewModel>()->ResultTransactionHash, "");
  EXPECT_EQ(peers->Count("requestTransferringFungibleToken"), 1u);
  // Compared as numbers, so trailing zeros in the server's text make no difference.
  EXPECT_EQ(plat::Decimal::Parse(peers->server.Balance(peers->player.userId).ut), plat::Decimal::Parse("7.75"));

  // More than spending holds: the server's preview refuses, the confirmation opens
  // disabled with its reasons and nothing is requested.
  const auto [again, refused] = RunBothDialogs(UITransferTokenDialogDisplayMode::TransferMode, "500");
  EXPECT_EQ(again, kiv::Kiv::H("Decision"));
  EXPECT_EQ(refused, kiv::Kiv::H("Cancel"));
  EXPECT_FALSE(Model<UIConfirmTransferTokenDialogViewModel>()->AlertDialogMessage.empty());
  // Still the one request from the first move, so the refused one got no further than the preview.
  EXPECT_EQ(peers->Count("requestTransferringFungibleToken"), 1u);
}

TEST_F(ChainTransferDialogTest, ADepositClosesWithDecisionAndAHashTheChainMinedAndTheServerRegistered) {
  BindAsThePagesDo(ETokenType::GT);
  const auto [amount, confirmation] = RunBothDialogs(UITransferTokenDialogDisplayMode::DepositMode, "1.5");
  EXPECT_EQ(amount, kiv::Kiv::H("Decision"));
  // Fatal, because without a finished send there is no hash to look up.
  ASSERT_EQ(confirmation, kiv::Kiv::H("Decision"));
  const std::string hash = Model<UIConfirmTransferTokenDialogViewModel>()->ResultTransactionHash;
  ASSERT_FALSE(hash.empty());
  // A receipt exists only for a mined transaction, and status 0x1 means that it succeeded. A
  // failed one would be mined too, with 0x0.
  EXPECT_EQ(TransferDialogChain().Rpc("eth_getTransactionReceipt", {hash}).at("status"), "0x1");
  // The whole list is compared, so a second registration of the same hash would fail as well.
  EXPECT_EQ(RegisteredHashes(), std::vector<std::string>{hash});
  ASSERT_EQ(analytics->events.size(), 1u);
  EXPECT_EQ(analytics->events.front().name, "SendTokenToSpending");
}

// --- one press, one send ----------------------------------------------------------------------------

TEST_F(ChainTransferDialogTest, PressesAfterTheFirstOnATokenConfirmationSendNothingOnEveryRoad) {
  peers->server.SetBalance(peers->player.userId, {"10", "0", "10"});
  const std::string other = TransferDialogChain().Account(1);
  struct Road {
    UIConfirmTransferTokenDialogDisplayMode mode;
    const char* event;
    std::size_t transactions;  // signed by the player's account
    std::size_t historyRows;   // kept by the wallet
    std::size_t serverMoves;   // requestTransferringFungibleToken
  };
  // The move to the wallet is one request to the server, with no transaction and no history row.
  // The other two roads are the reverse: one transaction and one row each, and no request.
  const Road roads[] = {
      {UIConfirmTransferTokenDialogDisplayMode::TransferMode, "SendTokenToWallet", 0, 0, 1},
      {UIConfirmTransferTokenDialogDisplayMode::DepositMode, "SendTokenToSpending", 1, 1, 0},
      {UIConfirmTransferTokenDialogDisplayMode::ExternalTransferMode, "SendTokenToExternalWallet", 1, 1, 0},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.event);
    // Starting counts, because the chain, the history, the server's calls and the events keep
    // growing from road to road.
    const std::uint64_t transactions = SentTransactions();
    const std::size_t rows = HistoryRows();
    const std::size_t moves = peers->Count("requestTransferringFungibleToken");
    const std::size_t events = Events(road.event);
    auto confirm = Model<UIConfirmTransferTokenDialogViewModel>();
    confirm->DisplayMode = road.mode;
    // The move from spending uses UT, whose balance is checked at the end, while the two chain
    // roads send GT.
    SetCoin(confirm->TokenType, road.mode == UIConfirmTransferTokenDialogDisplayMode::TransferMode ? ETokenType::UT : ETokenType::GT);
    confirm->AmountResult = TokenAmount(plat::Decimal::Parse("1.25"));
    confirm->GasFee = plat::Decimal::Zero;
    confirm->GasFeeTokenType = ETokenType::GT;
    confirm->IsEnableTransfer = true;
    confirm->AlertDialogMessage.clear();
    confirm->SendAddress = other;
    // All three senders are bound on each road, so a confirmation that used the wrong one for its
    // mode would show in the counts.
    confirm->SendTokenFromSpendingToWalletAsync = [](plat::CancellationToken c) {
      return LocalUserWalletUtil::SendTokenFromSpendingToWalletAsync(ETokenType::UT, "1.25", c);
    };
    confirm->SendTokenFromWalletToSpendingAsync = [](plat::CancellationToken c) {
      return LocalUserWalletUtil::SendTokenFromWalletToSpendingAsync(ETokenType::GT, "1.25", std::nullopt, c);
    };
    confirm->SendTokenToOtherWalletAsync = [other](plat::CancellationToken c) {
      return LocalUserWalletUtil::SendTokenToOtherWalletAsync(ETokenType::GT, "1.25", other, std::nullopt, c);
    };
    auto opening = OpenShown(&UIUtil::OpenConfirmTransferTokenDialogAsync, "ConfirmTransferToken");
    // The first press must still win: the opening ends with "Decision" however many presses follow
    // it.
    EXPECT_EQ(PressUntilRefused(opening, "ConfirmTransferToken", "Buttons/Decision"), kiv::Kiv::H("Decision"));
    EXPECT_EQ(SentTransactions() - transactions, road.transactions);
    EXPECT_EQ(HistoryRows() - rows, road.historyRows);
    EXPECT_EQ(peers->Count("requestTransferringFungibleToken") - moves, road.serverMoves);
    EXPECT_EQ(Events(road.event) - events, 1u);
  }
  // 10 less 1.25 is 8.75. A second send would have left 7.5.
  EXPECT_EQ(plat::Decimal::Parse(peers->server.Balance(peers->player.userId).ut), plat::Decimal::Parse("8.75"))
      << "spending gave 1.25 once";
  EXPECT_TRUE(failures.empty());
}

TEST_F(ChainTransferDialogTest, PressesAfterTheFirstOnAnNftConfirmationSendNothingOnEveryChainRoad) {
  const std::string other = TransferDialogChain().Account(1);
  struct Road {
    UIConfirmTransferNFTDialogDisplayMode mode;
    std::uint32_t tokenId;
    const char* event;
    std::size_t historyRows;  // the local chain's NFT has no metadata: a send away keeps no row
  };
  // Each road has its own token, because the first has already left the wallet by the time the
  // second road runs.
  const Road roads[] = {
      {UIConfirmTransferNFTDialogDisplayMode::DepositMode, 1, "SendNftToSpending", 1},
      {UIConfirmTransferNFTDialogDisplayMode::ExternalTransferMode, 2, "SendNftToExternalWallet", 0},
  };
  for (const Road& road : roads) {
    SCOPED_TRACE(road.event);
    const std::uint64_t transactions = SentTransactions();
    const std::size_t rows = HistoryRows();
    const std::size_t events = Events(road.event);
    auto confirm = Model<UIConfirmTransferNFTDialogViewModel>();
    confirm->DisplayMode = road.mode;
    confirm->TokenId = road.tokenId;
    confirm->TransferNftType = ENonFungibleTokenType::TACKLE;
    confirm->GasFee = plat::Decimal::Zero;
    confirm->IsEnableTransfer = true;
    confirm->AlertDialogMessage.clear();
    confirm->SendAddress = other;
    // Copied out of the row so that the senders hold the number itself and not a reference to the
    // loop's element.
    const std::uint32_t id = road.tokenId;
    confirm->SendNftFromWalletToSpendingAsync = [id](plat::CancellationToken c) {
      return LocalUserWalletUtil::SendNftFromWalletToSpendingAsync(ENonFungibleTokenType::TACKLE, id, std::nullopt, c);
    };
    confirm->SendNftToOtherWalletAsync = [id, other](plat::CancellationToken c) {
      return LocalUserWalletUtil::SendNftToOtherWalletAsync(ENonFungibleTokenType::TACKLE, id, other, std::nullopt, c);
    };
    auto opening = OpenShown(&UIUtil::OpenConfirmTransferNFTDialogAsync, "ConfirmTransferNFT");
    EXPECT_EQ(PressUntilRefused(opening, "ConfirmTransferNFT", "Buttons/Decision"), kiv::Kiv::H("Decision"));
    // Presses held over by the button's animation must not sign a second transaction, even though
    // the first has already moved the token.
    EXPECT_EQ(SentTransactions() - transactions, 1u);
    EXPECT_EQ(HistoryRows() - rows, road.historyRows);
    EXPECT_EQ(Events(road.event) - events, 1u);
  }
  EXPECT_TRUE(failures.empty());
}

// An amount moves exactly as typed, with every place the token has beyond the places its
// balance is shown with (UT shows 2, GT and NT 4; GT and the native coin have 18): the
// server's spending balance loses exactly 1.123456 UT, and each deposit's transaction
// carries exactly the typed units, down to one wei. More places than the token has are
// refused under the amount field by the deposit's estimate, and nothing is sent.
TEST_F(ChainTransferDialogTest, AnAmountMovesExactlyWithEveryPlaceTheTokenHas) {
  // Enough UT for both moves, which together take 16777218.123457.
  peers->server.SetBalance(peers->player.userId, {"10", "0", "16777300"});
  BindAsThePagesDo(ETokenType::UT);
  // 16777217 is 2^24 + 1, the first whole number a 32-bit float cannot hold, so a float anywhere
  // on the way would change the amount.
  for (const char* text : {"1.123456", "16777217.000001"}) {
    SCOPED_TRACE(text);
    const plat::Decimal before = plat::Decimal::Parse(peers->server.Balance(peers->player.userId).ut);
    const auto [amount, confirmation] = RunBothDialogs(UITransferTokenDialogDisplayMode::TransferMode, text);
    EXPECT_EQ(amount, kiv::Kiv::H("Decision"));
    EXPECT_EQ(confirmation, kiv::Kiv::H("Decision"));
    // The loss is the difference of two exact decimals and must equal the typed text to the last
    // place.
    EXPECT_EQ(before - plat::Decimal::Parse(peers->server.Balance(peers->player.userId).ut), plat::Decimal::Parse(text));
  }

  struct Deposit {
    ETokenType token;
    const char* text;
    const char* units;  // the transaction's amount, in the token's smallest units
  };
  // Units are the text times 10^18: 1.123456 becomes 1123456000000000000. The third amount needs
  // 22 digits, more than a 64-bit integer holds, and its final 1 would be lost in a floating-point
  // number.
  const std::vector<Deposit> deposits = {
      {ETokenType::GT, "1.123456", "1123456000000000000"},
      {ETokenType::GT, "0.000000000000000001", "1"},
      {ETokenType::GT, "1000.000000000000000001", "1000000000000000000001"},
      {ETokenType::NT, "0.000000000000000001", "1"},
  };
  for (const Deposit& d : deposits) {
    SCOPED_TRACE(d.text);
    // Binds both models to this row's token, replacing the senders of the row before.
    BindAsThePagesDo(d.token);
    const auto [amount, confirmation] = RunBothDialogs(UITransferTokenDialogDisplayMode::DepositMode, d.text);
    EXPECT_EQ(amount, kiv::Kiv::H("Decision"));
    ASSERT_EQ(confirmation, kiv::Kiv::H("Decision"));
    const std::string hash = Model<UIConfirmTransferTokenDialogViewModel>()->ResultTransactionHash;
    const auto receipt = TransferDialogChain().Rpc("eth_getTransactionReceipt", {hash});
    // Checked before the logs are read, since a failed transaction leaves none and the lookup of
    // the first would throw.
    ASSERT_EQ(receipt.at("status"), "0x1");
    // The token's Transfer event holds the amount; the native deposit is the value sent.
    const std::string sent = d.token == ETokenType::NT
                                 ? TransferDialogChain().Rpc("eth_getTransactionByHash", {hash}).at("value").get<std::string>()
                                 : receipt.at("logs").at(0).at("data").get<std::string>();
    // Parsed rather than compared as text, because the event pads its amount with zeros to a full
    // word while the transaction's value is written short.
    EXPECT_EQ(kiv::BigInteger::FromHex(sent).ToString(), d.units);
    // The registered hashes pile up over the rows, so the newest is the one to compare.
    EXPECT_EQ(RegisteredHashes().back(), hash);
  }

  const std::string account = TransferDialogChain().Account(0);
  // The account's transaction count before the refused amounts. Together with the number of
  // registered hashes it shows afterwards that neither the chain nor the server received anything.
  const auto nonce = TransferDialogChain().Rpc("eth_getTransactionCount", {account, "latest"});
  const std::size_t registered = RegisteredHashes().size();
  for (const ETokenType token : {ETokenType::GT, ETokenType::NT}) {
    SCOPED_TRACE(static_cast<int>(token));
    BindAsThePagesDo(token);
    Model<UITransferTokenDialogViewModel>()->DisplayMode = UITransferTokenDialogDisplayMode::DepositMode;
    auto opening = OpenShown(&UIUtil::OpenTransferTokenDialogAsync, "TransferToken");
    // Nineteen places, one more than the 18 that both tokens have.
    Type("TransferToken", "1.0000000000000000001");
    EXPECT_TRUE(Press("TransferToken", "Buttons/Decision"));
    // The refusal comes back from the fee estimate, so the decision has to finish before the
    // field's error can be read. Stops the test if it never does.
    ASSERT_TRUE(RunUntil([&] { return !DialogAs<UITransferTokenDialog>("TransferToken")->IsDecisionRunning(); }, 100000));
    Frames(2);
    EXPECT_TRUE(IsShown("TransferToken"));
    EXPECT_EQ(FieldError("TransferToken"),
              "Check the amount: The amount 1.0000000000000000001 has more decimal places than the token's 18.");
    // The refused amount left the dialog open, so it is closed by hand before the other token
    // opens it again.
    EXPECT_TRUE(Press("TransferToken", "Buttons/Cancel"));
    EXPECT_EQ(RunToEnd(opening, 100000), kiv::Kiv::H("Cancel"));
  }
  EXPECT_EQ(TransferDialogChain().Rpc("eth_getTransactionCount", {account, "latest"}), nonce) << "nothing was sent";
  EXPECT_EQ(RegisteredHashes().size(), registered);
}

}  // namespace
}  // namespace nerolu::test
