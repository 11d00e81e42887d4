/*
 * Gives a transaction test a wallet that talks to a running chain process and a local game server.
 * SetUp prepares what the services depend on (server state, GraphQL sender, wallet hooks, the
 * saved phrase, config), the test body then calls Start() to build and start the services, and
 * TearDown undoes both. The wallet hooks are global and read the fixture's members when called, so
 * a test steers user id, page and hash queue by changing those members. The chain is shared by the
 * whole program, while server, folders and queue are new for each test.
 */
#pragma once
// The fixture of the wallet's transaction tests: the local chain with the game's and the
// swap contracts (one per test program), the local game server, save files in a scratch
// folder under the test key, and the wallet's services built as the game-play scope
// builds them, with the history service. The hash queue of the local user record is a
// list kept here (the application layer's record has its own tests).

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/util/Kiv.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/data/save/SaveFileSaveLoader.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/engine/Application.h"
#include "platform/native/SecureStorage.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu::wallet_test {

using kiv::test::ChainPeer;

// Started on the first call and kept until the program exits. Balances, nonces and mined
// transactions therefore carry over from one test to the next, so a test should compare with a
// value it read earlier and not with a fixed count.
inline ChainPeer& TransactionsChain() {
  static ChainPeer chain(/*withSwaps=*/true);
  return chain;
}

// The contractKind strings match the keys SetUp gives the server's contracts; keep the two in
// step. NUM and USDC are not listed, and the transfer tests use them as the types that are
// refused.
inline const char* const kTransactionsSettings = R"({
  "updateIntervalSec": 5,
  "supportTokenList": [
    {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "decimalPlacesNum": 4}
  ],
  "supportNftList": [{"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"}]
})";

// The swap addresses are known only once the peer has deployed the contracts, so they are asked
// for at run time. Swap() throws on a name the peer did not report, which is also what a chain
// started without swaps would lead to.
inline kiv::EvmChainSettings TransactionsChainSettings() {
  ChainPeer& peer = TransactionsChain();
  auto chain = kiv::test::LocalChain(peer.Url());
  chain.uniSwapV2RouterAddress = peer.Swap("v2Router");
  chain.uniSwapV3RouterAddress = peer.Swap("v3Router");
  chain.uniSwapV3QuoterAddress = peer.Swap("quoter");
  chain.uniSwapV3FactoryAddress = peer.Swap("v3Factory");
  chain.wEthAddress = peer.Swap("weth");
  chain.bridgeAddress = peer.Swap("bridge");
  return chain;
}

// Members are built in declaration order and destroyed in reverse, so a member that another one
// takes in its initializer must stay above it. The pointers filled by Start() are null until then,
// and TearDown has to cope with that.
class WalletTransactionsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ChainPeer& chain = TransactionsChain();
    // Set before anything below saves, so one test's files are not found by the next.
    plat::Application::set_persistentDataPath(saves.path().string());
    // The routers and the payment contract compare deadlines with the chain's block time,
    // which is the wall clock.
    fixture.clock.Set(plat::DateTime::FromUnixTimeSeconds(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count()));
    // Must come before the sender is set up, because the player's access token goes into its
    // default headers.
    player = server.CreatePlayer("angler@example.com");
    const auto& game = chain.Game();
    // GT, NT and TACKLE point at the game's own contracts; UT is the "tka" token of the swap
    // deployment.
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.contracts = {{"GT", game.at("token"), game.at("tokenAbi")},
                     {"UT", chain.Swap("tka"), ""},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"TACKLE", game.at("nft"), game.at("nftAbi")}};
    });
    graphQlObject = plat::GameObject::Create("GraphQLRequestSender");
    http = graphQlObject->AddComponent<kiv::GraphQLHttp>();
    sender = graphQlObject->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    sender->AddDefaultHeaderValue("X-App-Access-Token", player.accessToken, true);
    graphQl = std::make_unique<kiv::KivGraphQL>(sender);

    storage = std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"));
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(storage));
    // The hooks capture this fixture object, which is destroyed after its test. TearDown has to
    // clear them, or the next caller would read freed memory.
    WalletAppHooks::GetUserId = [this] { return userId; };
    WalletAppHooks::GetAccessToken = [this] { return player.accessToken; };
    WalletAppHooks::GetGameServerUrl = [this] { return server.Url() + "/"; };
    WalletAppHooks::LoadSendToServerTransactionHashes = [this](plat::CancellationToken) {
      return plat::Task<std::vector<std::string>>::FromResult(queue);
    };
    // Appending keeps the hashes in the order of the deposits, which the deposit test relies on
    // when it checks that the older hash is registered first. A repeated hash is kept twice.
    WalletAppHooks::AddSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      queue.push_back(std::move(hash));
      return plat::Task<>::CompletedTask();
    };
    WalletAppHooks::RemoveSendToServerTransactionHash = [this](std::string hash, plat::CancellationToken) {
      // Takes out the first match only: removing a from [a, b, a] leaves [b, a]. A hash that is
      // not queued changes nothing.
      if (const auto it = std::find(queue.begin(), queue.end(), hash); it != queue.end()) queue.erase(it);
      return plat::Task<>::CompletedTask();
    };
    WalletAppHooks::IsCurrentPage = [this](const std::string& page) { return page == currentPage; };
    kiv::Kiv::SetOnline(true);
    // Needs the repository set above. The phrase is the one the chain peer's accounts come from,
    // so the wallet's own address is Account(0) and is funded there. If the save fails, gtest
    // skips the test body but still runs TearDown.
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({ChainPeer::kPhrase}));
    auto provider = std::make_shared<kiv::ConfigProvider>();
    // The "local" value is the same chain name that Start() selects.
    nlohmann::json all = nlohmann::json::array({{{"name", kiv::Kiv::H("Chain")}, {"value", "local"}},
                                                {{"name", kiv::Kiv::H("GameServerUrl")}, {"value", server.Url() + "/"}}});
    provider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(provider);
  }

  void TearDown() override {
    // The facades go before the history service and the components they were built on.
    utilFacade.reset();
    facade.reset();
    if (history) history->Dispose();
    // Both pointers are null when the test ended before Start(), hence the check. The wallet
    // object goes first, the reverse of the order of creation.
    for (auto* object : {walletObject.get(), projectObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
    graphQl->Dispose();
    plat::Object::DestroyImmediate(graphQlObject.get());
    kiv::DataUiHook::Reset();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    // These three share one type and fit in a loop; the other hooks have signatures of their own
    // and are cleared one by one.
    for (auto* hook : {&WalletAppHooks::GetUserId, &WalletAppHooks::GetAccessToken, &WalletAppHooks::GetGameServerUrl})
      *hook = nullptr;
    WalletAppHooks::LoadSendToServerTransactionHashes = nullptr;
    WalletAppHooks::AddSendToServerTransactionHash = nullptr;
    WalletAppHooks::RemoveSendToServerTransactionHash = nullptr;
    WalletAppHooks::IsCurrentPage = nullptr;
    // SetUp does not assign this one. It is cleared for the sake of a test that did.
    WalletAppHooks::SetActiveCenterLoading = nullptr;
    kiv::Kiv::SetOnline(false);
    dataApis.Dispose();
    models.Dispose();
  }

  /// Builds the services as the game-play scope does and runs the second start phase.
  void Start() {
    projectObject = plat::GameObject::Create("EvmProjectChainController");
    projectChain = projectObject->AddComponent<EvmProjectChainController>();
    // The project controller works on the same chain settings as the test's own controller, and it
    // needs them before it is initialized and before "local" can be selected.
    projectChain->chainControllerSettings = fixture.controller->chainControllerSettings;
    fixture.Run(projectChain->InitializeServiceAsync({}));
    projectChain->SelectCurrentChain("local");
    repository = LocalUserWalletRepository::Create(fixture.controller, projectChain);
    repository->SetCreateOrImportFlagSource([] { return true; });
    walletObject = plat::GameObject::Create("Wallet");
    controller = walletObject->AddComponent<LocalUserWalletController>();
    cache = walletObject->AddComponent<LocalUserWalletCacheController>();
    // The settings are parsed from the constant above and returned as a finished task, so no
    // request is made for them.
    controller->Inject(repository, [](plat::CancellationToken) {
      return plat::Task<std::shared_ptr<const WalletSettings>>::FromResult(
          std::make_shared<const WalletSettings>(WalletSettings::FromJson(kTransactionsSettings)));
    });
    cache->SetChainReads(controller);
    cache->SetCacheSettings({30.0f});
    // The transfer tests call the class's static functions and do not use this pointer; the
    // fixture just holds the instance until TearDown.
    facade = std::make_unique<LocalUserWalletUtil>(controller, cache);
    history = std::make_shared<WalletTransactionHistoryInfoService>();
    history->Inject(repository, controller);
    utilFacade = std::make_unique<WalletTransactionHistoryInfoUtil>(history);
    // The history service finishes its first phase before either service enters the second, and
    // the controller goes through the second before it. Only the history's second phase gets a
    // token that a test can cancel, through the member start.
    fixture.Run(history->InitializeServiceAsync({}));
    fixture.Run(controller->OnAllServiceInitializedAsync({}));
    fixture.Run(history->OnAllServiceInitializedAsync(start.Token()));
  }

  // Counts root fields, not requests: one logged request naming the field twice adds 2. The names
  // must match in full, so a "prepare..." field is not counted with the request it prepares.
  std::size_t Requests(const std::string& rootField) {
    std::size_t n = 0;
    for (const auto& entry : server.Log())
      n += static_cast<std::size_t>(std::count(entry.rootFields.begin(), entry.rootFields.end(), rootField));
    return n;
  }

  /// The history file as JSON, read back from the cipher on disk.
  nlohmann::json HistoryFile() {
    // Gives a null JSON value when there is no text to read, so a test can ask is_null() to show
    // that nothing was recorded; calling at() on that value throws.
    const auto text = kiv::SaveFileSaveLoader::ReadJsonText("WalletTransactionHistoryData", nullptr);
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
  }
  std::vector<LocalUserWalletTransactionData> Stored() {
    return fixture.Run(LocalUserWalletUtil::LoadWalletTransactionDataListAsync({}));
  }
  /// A hash of a transaction mined on the local chain (a plain transfer between accounts).
  std::string MinedHash() {
    // Sends 1 wei between two accounts that are not the wallet's, so the wallet's nonce and
    // balance stay as they were.
    return TransactionsChain().Rpc("eth_sendTransaction", {{{"from", TransactionsChain().Account(1)},
                                                            {"to", TransactionsChain().Account(2)},
                                                            {"value", "0x1"}}});
  }

  // Its initializer is the first use of the shared chain in a test, so the chain is running before
  // SetUp begins. Being declared first, it also outlives the members below.
  kiv::test::ChainFixture fixture{TransactionsChainSettings()};
  test_support::TemporaryFolder saves;
  test_support::ScopedEncryptKey key{"WalletHistoryTestKey0123456789ab"};
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  // The server has a clock of its own; setting fixture.clock in SetUp does not move it.
  std::shared_ptr<kiv::test::ManualClock> serverClock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{serverClock};
  kiv::test::PeerPlayer player;
  std::shared_ptr<plat::GameObject> graphQlObject;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> graphQl;
  std::unique_ptr<kiv::KivConfig> config;
  test_support::TemporaryFolder folder;
  std::shared_ptr<plat::native::SecureStorage> storage;
  // The id the wallet hooks report, apart from player.userId, which is the server's key for the
  // player. It must be a number in text form, as a deposit carries it on the chain as a uint256.
  std::string userId = "4242";
  std::vector<std::string> queue;
  std::string currentPage = "Home";
  plat::CancellationTokenSource start;

  std::shared_ptr<plat::GameObject> projectObject;
  std::shared_ptr<plat::GameObject> walletObject;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<LocalUserWalletController> controller;
  std::shared_ptr<LocalUserWalletCacheController> cache;
  std::unique_ptr<LocalUserWalletUtil> facade;
  std::shared_ptr<WalletTransactionHistoryInfoService> history;
  std::unique_ptr<WalletTransactionHistoryInfoUtil> utilFacade;
};

/// An entry as the writers make it.
inline LocalUserWalletTransactionData WalletEntry(std::string hash, saved::EWalletTransferHistoryDirection direction,
                                                  saved::ETokenType token = saved::ETokenType::GT,
                                                  std::string amount = "1") {
  LocalUserWalletTransactionData entry;
  entry.transactionHash = std::move(hash);
  entry.sendWalletDirection = direction;
  entry.paymentTokenType = token;
  entry.paymentAmount = std::move(amount);
  // Takes the real time, not fixture.clock, so entries made one after another can have nearly the
  // same date. Fields not set here keep their defaults.
  entry.SetDate(plat::DateTime::UtcNow());
  return entry;
}

}  // namespace nerolu::wallet_test
