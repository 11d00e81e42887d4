// The game-play scope online, against the local game server and the local chain with the
// game's contracts: its start selects the chain of config "Chain", points every JSON-RPC
// request at the game server's relay (with the player's access token, since the relay is
// the game server itself), learns the contracts, registers the wallet address once; the
// facade then reads balances, NFTs and spending through it, a deposit carries the signed-in
// player's id, the cache ages by its settings asset on the UTC clock, and once the scope
// has ended nothing reaches the chain or the server any more.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "framework/chain/rpc/KivRpcClient.h"
#include "framework/core/flag/FlagController.h"
#include "framework/core/flag/KivFlag.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/user/LocalUserDataRepository.h"
#include "game/app/user/LocalUserDataUtil.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/protocol/master/ProjectFlagConst.h"
#include "game/protocol/save/SaveRecords.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/chain/EvmProjectChainController.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/native/SecureStorage.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/game/app/AppTestSupport.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/support/FrameworkTestSettings.h"
#include "tests/support/MemoryFlagAdapter.h"
#include "platform/engine/Application.h"

namespace nerolu {
namespace {

using kiv::test::ChainPeer;

// One chain for the program: starting it and deploying takes seconds.
ChainPeer& GamePlayOnlineChain() {
  static ChainPeer chain;
  return chain;
}

using GamePlayOnlineFlags = test_support::MemoryFlagAdapter;

class GamePlayScopeOnlineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ChainPeer& chain = GamePlayOnlineChain();
    player = server.CreatePlayer("angler@example.com");
    const auto& game = chain.Game();
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.contracts = {{"GT", game.at("token"), game.at("tokenAbi")},
                     {"UT", chain.Token(), ""},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"TACKLE", game.at("nft"), game.at("nftAbi")},
                     {"TACKLE_BOX", chain.Nft(), ""},
                     {"ITEM", chain.Nft(), ""}};
    });
    server.SetRpcRelay("1337", chain.Url());
    senderObject = plat::GameObject::Create("GraphQLRequestSender");
    http = senderObject->AddComponent<kiv::GraphQLHttp>();
    sender = senderObject->AddComponent<kiv::GraphQLRequestSender>();
    sender->SetGraphQLHttp(http);
    sender->SetEndPointUrl(server.Url());
    sender->SetDefaultAcceptHeader(kiv::GraphQLHttp::MessagePackContentType);
    sender->AddDefaultHeaderValue("X-App-Access-Token", player.accessToken, true);
    graphQl = std::make_unique<kiv::KivGraphQL>(sender);

    // The signed-in player as the application layer keeps it.
    auto record = std::make_shared<LocalUserData>();
    record->UserId = std::to_string(player.userId);
    store->Set<LocalUserData>(record);
    secure->Set(LocalUserDataRepository::AccessTokenKey, player.accessToken);
    users = std::make_shared<LocalUserDataRepository>(store, secure);
    usersFacade = std::make_unique<LocalUserDataUtil>(users);
    // Written to its file too: the wallet's start reads the record again for its queued hashes.
    plat::Application::set_persistentDataPath(folder.path().string());
    auto saved = users->SaveLocalUserDataAsync({});
    fixture.Run(saved);
    // The player created the wallet on this installation.
    flagAdapter->set.insert(ProjectFlagConst::WalletCreateOrImport);
    flagController->SetAdapter(flagAdapter);
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(secure));
    ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({ChainPeer::kPhrase}));

    plat::di::ContainerBuilder builder;
    builder.RegisterComponent(fixture.controller);
    builder.RegisterInstance(store);
    root = builder.Build();
    kiv::Kiv::SetOnline(true);
  }
  void TearDown() override {
    scope.reset();
    root->Dispose();
    usersFacade->Dispose();
    users->Dispose();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    graphQl->Dispose();
    plat::Object::DestroyImmediate(senderObject.get());
    kiv::DataUiHook::Reset();
    kiv::Kiv::SetOnline(false);
  }

  std::size_t Requests(const std::string& rootField) {
    std::size_t n = 0;
    for (const auto& entry : server.Log())
      n += static_cast<std::size_t>(std::count(entry.rootFields.begin(), entry.rootFields.end(), rootField));
    return n;
  }
  std::size_t Relayed() {
    const auto log = server.Log();
    return static_cast<std::size_t>(
        std::count_if(log.begin(), log.end(), [](const auto& entry) { return entry.path == "/rpc/1337"; }));
  }

  kiv::test::ChainFixture fixture{kiv::test::LocalChain(GamePlayOnlineChain().Url())};
  std::shared_ptr<kiv::DataModelContainer> store = std::make_shared<kiv::DataModelContainer>();
  kiv::KivDataModel models{store};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
  std::shared_ptr<plat::GameObject> senderObject;
  std::shared_ptr<kiv::GraphQLHttp> http;
  std::shared_ptr<kiv::GraphQLRequestSender> sender;
  std::unique_ptr<kiv::KivGraphQL> graphQl;
  std::shared_ptr<kiv::test::ManualClock> serverClock = std::make_shared<kiv::test::ManualClock>();
  kiv::test::LocalGameServer server{serverClock};
  kiv::test::PeerPlayer player;
  test_support::TemporaryFolder folder;
  test_support::ScopedEncryptKey saveKey{"GamePlayOnlineKey0123456789abcdZ"};
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, folder.path() / "cache", nullptr}};
  test::ScopedConfig config{{{"Chain", "local"},
                             {"GameServerUrl", server.BaseUrl() + "/"},
                             {"RarozeVovovuRovIre", "{GameServerUrl}rpc/{ChainId}"}}};
  std::shared_ptr<plat::native::SecureStorage> secure =
      std::make_shared<plat::native::SecureStorage>(folder.File("SecureStorage.bin"));
  std::shared_ptr<LocalUserDataRepository> users;
  std::unique_ptr<LocalUserDataUtil> usersFacade;
  std::shared_ptr<GamePlayOnlineFlags> flagAdapter = std::make_shared<GamePlayOnlineFlags>();
  std::shared_ptr<kiv::FlagController> flagController = std::make_shared<kiv::FlagController>();
  kiv::KivFlag flags{flagController};
  std::shared_ptr<plat::di::Container> root;
  std::unique_ptr<GamePlayLifeTimeScope> scope;
};

TEST_F(GamePlayScopeOnlineTest, StartsTheWalletThroughTheGameServersRelayAndEndsCleanly) {
  scope = std::make_unique<GamePlayLifeTimeScope>(root);
  scope->Build();
  fixture.Run(scope->InitializeAsync({}));

  // Every JSON-RPC request goes through the game server, with the player's token.
  const std::string relay = server.BaseUrl() + "/rpc/1337";
  EXPECT_EQ(kiv::EvmChainController::CustomRpcUrl, relay);
  const auto& headers = kiv::KivRpcClient::DefaultHeaderList;
  EXPECT_TRUE(std::any_of(headers.begin(), headers.end(), [&](const auto& h) {
    return h.key == "X-App-Access-Token" && h.value == player.accessToken;
  }));
  // The contracts came from the server; the address was registered once.
  EXPECT_EQ(LocalUserWalletUtil::GetContractAddress(EContractKind::GT), GamePlayOnlineChain().Game().at("token").get<std::string>());
  EXPECT_EQ(Requests("updateMyWalletAddress"), 1U);
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetSavedServerWalletAddressAsync({})), GamePlayOnlineChain().Account(0));
  EXPECT_EQ(LocalUserWalletUtil::GetMailAddress(), "angler@example.com");

  // Reads through the facade (and the page-common domain's facade), all over the relay.
  const std::size_t relayedBefore = Relayed();
  const auto gt = fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {}));
  ASSERT_FALSE(gt.error && !gt.error->empty()) << *gt.error;
  EXPECT_EQ(gt.amount, plat::Decimal::Parse("5000"));
  const auto nt = fixture.Run(WalletBalanceFacade::GetNativeTokenAsync(LocalUserWalletCacheKind::UseCache, {}));
  EXPECT_EQ(nt.error, "");
  EXPECT_GT(nt.amount, plat::Decimal::Parse("900"));
  EXPECT_EQ(*fixture.Run(LocalUserWalletUtil::GetNftListAsync(ENonFungibleTokenType::TACKLE,
                                                              LocalUserWalletCacheKind::UseCache, {})),
            (NftTokenIdList{1, 2, 3}));
  EXPECT_GT(Relayed(), relayedBefore);
  for (const auto& entry : server.Log())
    if (entry.path == "/rpc/1337") {
      EXPECT_EQ(entry.status, 200);
    }
  server.SetBalance(player.userId, {"7", "0", "12.5"});
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetSpendingInfoAsync({})).CoinGtValue, plat::Decimal::Parse("7"));

  // A deposit of 1.5 GT through the scope's game controller carries the player's id.
  auto projectChain = scope->Container()->Resolve<EvmProjectChainController>();
  const auto sent = fixture.Run(projectChain->TransferTokenToServerUseSpAsync(
      "1.5", std::nullopt, ChainPeer::kPhrase, GamePlayOnlineChain().Game().at("token"), ""));
  ASSERT_EQ(sent.Result, SendSpendingTokenResult::Success) << sent.ErrorMessage.value_or("");
  const auto tx = GamePlayOnlineChain().Rpc("eth_getTransactionByHash", {sent.TransactionHash});
  const auto expected = GamePlayOnlineChain().Request({{"op", "encode"},
                                                       {"signature", "transferToServer(uint256 amount, uint256 userId)"},
                                                       {"args", {"1500000000000000000", std::to_string(player.userId)}}});
  EXPECT_EQ(tx.at("input"), expected.at("data"));
  // The cached GT balance stays for the settings asset's 30 s on the UTC clock.
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {})).amount,
            plat::Decimal::Parse("5000"));
  fixture.clock.Advance(plat::TimeSpan::FromSeconds(29));
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {})).amount,
            plat::Decimal::Parse("5000"));
  fixture.clock.Advance(plat::TimeSpan::FromSeconds(1));
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {})).amount,
            plat::Decimal::Parse("4998.5"));

  // The reboot ends the scope: nothing reaches the chain or the server afterwards.
  scope.reset();
  const auto logged = server.Log().size();
  EXPECT_FALSE(LocalUserWalletUtil::IsWalletCreated());
  EXPECT_FALSE(WalletBalanceFacade::IsWalletCreated());
  EXPECT_FALSE(WalletAppHooks::GetUserId);
  EXPECT_THROW(fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {})),
               std::logic_error);
  fixture.engine.StepFrames(10);
  EXPECT_EQ(server.Log().size(), logged);
  EXPECT_TRUE(LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored());
}

TEST_F(GamePlayScopeOnlineTest, TheRelayRefusesRequestsWithoutTheGameServersToken) {
  // A relay that is not the game server gets no token; the game server's relay then refuses.
  test::ScopedConfig elsewhere{{{"Chain", "local"},
                                {"GameServerUrl", "https://game.example/"},
                                {"RarozeVovovuRovIre", server.BaseUrl() + "/rpc/{ChainId}"}}};
  scope = std::make_unique<GamePlayLifeTimeScope>(root);
  scope->Build();
  fixture.Run(scope->InitializeAsync({}));
  EXPECT_EQ(kiv::EvmChainController::CustomRpcUrl, server.BaseUrl() + "/rpc/1337");
  EXPECT_TRUE(kiv::KivRpcClient::DefaultHeaderList.empty());
  const auto gt = fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {}));
  EXPECT_EQ(gt.amount, plat::Decimal::Parse("-1"));
  EXPECT_TRUE(gt.error && !gt.error->empty());
  const auto log = server.Log();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back().path, "/rpc/1337");
  EXPECT_EQ(log.back().status, 401);
}

}  // namespace
}  // namespace nerolu
