// The wallet services against the local game server and the local chain with the game's
// contracts: the load (chain, relay, contracts, address registration), the facade's reads
// through the cache on the stepped UTC clock, a deposit whose calldata equals ethers', the
// spending reads, an inactive wallet, and the offline repository.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <string>
#include <thread>

#include "framework/chain/rpc/KivRpcClient.h"
#include "framework/data/api/DataApiExecutor.h"
#include "framework/data/api/KivDataApi.h"
#include "framework/data/config/KivConfig.h"
#include "framework/data/graphql/GraphQLHttp.h"
#include "framework/data/graphql/GraphQLRequestSender.h"
#include "framework/data/graphql/KivGraphQL.h"
#include "framework/data/hook/DataUiHook.h"
#include "framework/data/http/HttpRequestSender.h"
#include "framework/data/http/KivHttp.h"
#include "framework/data/model/DataModelContainer.h"
#include "framework/data/model/KivDataModel.h"
#include "framework/core/crypto/EncryptionUtil.h"
#include "framework/core/util/Kiv.h"
#include "game/wallet/backup/RecoveryPhraseEncryptionController.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "game/wallet/storage/WalletSaveDataHooks.h"
#include "game/protocol/save/LocalUserWalletData.h"
#include "game/protocol/save/SaveDataHooks.h"
#include "platform/native/SecureStorage.h"
#include "tests/framework/chain/ChainTestFixture.h"
#include "tests/peers/chain/ChainPeer.h"
#include "tests/peers/gameserver/GameModel.h"
#include "tests/peers/gameserver/LocalGameServer.h"
#include "tests/game/wallet/RecoveryPhraseRows.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

using kiv::test::ChainPeer;
using test::RecoveryPhraseRow;
using test::RecoveryPhraseRows;

const char* const kSettings = R"({
  "supportTokenList": [
    {"tokenName": "Game Token", "tokenType": "GT", "contractKind": "GT", "decimalPlacesNum": 4},
    {"tokenName": "Util Token", "tokenType": "UT", "contractKind": "UT", "decimalPlacesNum": 2},
    {"tokenName": "Coin", "tokenType": "NT", "contractKind": "NT", "isDisplayWidthChainName": true, "decimalPlacesNum": 4}
  ],
  "supportNftList": [{"tokenName": "Tackle", "tokenType": "TACKLE", "contractKind": "TACKLE"}]
})";

// One chain per test program: starting ganache and deploying takes seconds.
ChainPeer& Chain() {
  static ChainPeer chain;
  return chain;
}

class WalletServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ChainPeer& chain = Chain();
    player = server.CreatePlayer("angler@example.com");
    const auto& game = chain.Game();
    server.EditState([&](kiv::test::gameserver::ModelState& s) {
      s.contracts = {{"GT", game.at("token"), game.at("tokenAbi")},
                     {"UT", chain.Token(), ""},
                     {"NT", game.at("native"), game.at("nativeAbi")},
                     {"TACKLE", game.at("nft"), game.at("nftAbi")},
                     {"WHALE_SHARK", "0x00000000000000000000000000000000000000ff", "[]"}};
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
    WalletAppHooks::GetUserId = [this] { return userId; };
    WalletAppHooks::GetAccessToken = [this] { return player.accessToken; };
    WalletAppHooks::GetGameServerUrl = [this] { return server.Url() + "/"; };
    kiv::Kiv::SetOnline(true);
  }

  void TearDown() override {
    facade.reset();
    for (auto* object : {walletObject.get(), projectObject.get()})
      if (object) plat::Object::DestroyImmediate(object);
    graphQl->Dispose();
    plat::Object::DestroyImmediate(graphQlObject.get());
    kiv::DataUiHook::Reset();
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
    for (auto* hook : {&WalletAppHooks::GetUserId, &WalletAppHooks::GetAccessToken, &WalletAppHooks::GetGameServerUrl})
      *hook = nullptr;
    kiv::Kiv::SetOnline(false);
  }

  void Configure(const std::string& relay) {
    auto provider = std::make_shared<kiv::ConfigProvider>();
    nlohmann::json all = nlohmann::json::array(
        {{{"name", kiv::Kiv::H("Chain")}, {"value", "local"}},
         {{"name", kiv::Kiv::H("GameServerUrl")}, {"value", server.Url() + "/"}},
         {{"name", kiv::Kiv::H("RarozeVovovuRovIre")}, {"value", relay}}});
    provider->ParseFile(nlohmann::json{{"all", all}}.dump());
    config = std::make_unique<kiv::KivConfig>(provider);
  }

  // Builds the services as the game-play scope does and runs the second start phase.
  void Start(bool createdOrImported = true) {
    projectObject = plat::GameObject::Create("EvmProjectChainController");
    projectChain = projectObject->AddComponent<EvmProjectChainController>();
    projectChain->chainControllerSettings = fixture.controller->chainControllerSettings;
    fixture.Run(projectChain->InitializeServiceAsync({}));
    projectChain->SelectCurrentChain("local");
    repository = LocalUserWalletRepository::Create(fixture.controller, projectChain);
    repository->SetCreateOrImportFlagSource([createdOrImported] { return createdOrImported; });
    walletObject = plat::GameObject::Create("Wallet");
    controller = walletObject->AddComponent<LocalUserWalletController>();
    cache = walletObject->AddComponent<LocalUserWalletCacheController>();
    controller->Inject(repository, [](plat::CancellationToken) {
      return plat::Task<std::shared_ptr<const WalletSettings>>::FromResult(
          std::make_shared<const WalletSettings>(WalletSettings::FromJson(kSettings)));
    });
    cache->SetChainReads(controller);
    cache->SetCacheSettings({30.0f});
    facade = std::make_unique<LocalUserWalletUtil>(controller, cache);
    fixture.Run(controller->OnAllServiceInitializedAsync({}));
  }

  std::size_t Requests(const std::string& rootField) {
    std::size_t n = 0;
    for (const auto& entry : server.Log())
      n += static_cast<std::size_t>(std::count(entry.rootFields.begin(), entry.rootFields.end(), rootField));
    return n;
  }

  kiv::test::ChainFixture fixture{kiv::test::LocalChain(Chain().Url())};
  kiv::KivDataModel models{std::make_shared<kiv::DataModelContainer>()};
  kiv::KivDataApi dataApis{std::make_shared<kiv::DataApiExecutor>()};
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
  std::string userId = "4242";

  std::shared_ptr<plat::GameObject> projectObject;
  std::shared_ptr<plat::GameObject> walletObject;
  std::shared_ptr<EvmProjectChainController> projectChain;
  std::shared_ptr<LocalUserWalletRepository> repository;
  std::shared_ptr<LocalUserWalletController> controller;
  std::shared_ptr<LocalUserWalletCacheController> cache;
  std::unique_ptr<LocalUserWalletUtil> facade;
};

TEST_F(WalletServicesTest, LoadRegistersTheAddressAndTheFacadeReadsThroughTheCache) {
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({ChainPeer::kPhrase}));
  Configure(Chain().Url());  // a relay that is not the game server: no game headers
  Start();

  EXPECT_EQ(kiv::EvmChainController::CustomRpcUrl, Chain().Url());
  EXPECT_TRUE(kiv::KivRpcClient::DefaultHeaderList.empty());
  EXPECT_TRUE(LocalUserWalletUtil::IsWalletCreated());
  EXPECT_EQ(LocalUserWalletUtil::LocalWalletAddress(), Chain().Account(0));
  EXPECT_EQ(LocalUserWalletUtil::GetMailAddress(), "angler@example.com");
  // The unknown kind was skipped; the known ones resolved the rows.
  EXPECT_EQ(LocalUserWalletUtil::GetContractAddress(EContractKind::GT), Chain().Game().at("token").get<std::string>());
  EXPECT_EQ(repository->GetContractDataMap()->size(), 4U);
  EXPECT_EQ(repository->TokenRow(ETokenType::UT).ContractAddress, Chain().Token());
  // Registered once, with the local address.
  EXPECT_EQ(Requests("updateMyWalletAddress"), 1U);
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetSavedServerWalletAddressAsync({})), Chain().Account(0));
  fixture.Run(controller->InitializeAsync({}));  // a second load does nothing
  EXPECT_EQ(Requests("updateMyWalletAddress"), 1U);

  // Names through the facade.
  EXPECT_EQ(LocalUserWalletUtil::GetTokenName(ETokenType::GT), "$Game Token");
  EXPECT_EQ(LocalUserWalletUtil::GetTokenName(ETokenType::NT), "Coin");
  EXPECT_EQ(LocalUserWalletUtil::GetTokenUnitName("NT"), "ETH");
  EXPECT_EQ(LocalUserWalletUtil::GetTokenUnitName("GT"), "$Game Token");
  EXPECT_EQ(LocalUserWalletUtil::GetTokenUnitName("XYZ"), "$XYZ");
  // A table given while a service is bound replaces the repository's whole table.
  LocalUserWalletUtil::SetTokenUnitNames({{"GT", "Gold"}});
  EXPECT_EQ(repository->GetTokenUnitName("GT"), "Gold");
  EXPECT_EQ(LocalUserWalletUtil::GetTokenUnitName(ETokenType::GT), "$Gold");
  EXPECT_EQ(LocalUserWalletUtil::GetTokenUnitName("NT"), "NT");
  EXPECT_EQ(LocalUserWalletUtil::GetDisplayTokenName(ETokenType::NT), "Coin (Local)");
  EXPECT_EQ(LocalUserWalletUtil::GetChainNftJsonURL(ENonFungibleTokenType::TACKLE, 42),
            server.Url() + "/chains/1337/tackles/42");
  EXPECT_EQ(LocalUserWalletUtil::GetChainNftJsonURL(ENonFungibleTokenType::XT1, 42), std::nullopt);

  // Balances: GT of the deployer, the 6-decimal UT, NT through the same row as GetTokenAsync(NT).
  const auto gt = fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {}));
  EXPECT_EQ(gt.amount, plat::Decimal::Parse("5000"));
  EXPECT_FALSE(gt.error && !gt.error->empty());
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::UT, LocalUserWalletCacheKind::UseCache, {})).amount,
            plat::Decimal::Parse("1000000"));
  const auto nt = fixture.Run(LocalUserWalletUtil::GetNativeTokenAsync(LocalUserWalletCacheKind::UseCache, {}));
  EXPECT_GT(nt.amount, plat::Decimal::Parse("900"));
  EXPECT_EQ(*fixture.Run(LocalUserWalletUtil::GetNftListAsync(ENonFungibleTokenType::TACKLE, LocalUserWalletCacheKind::UseCache, {})),
            (NftTokenIdList{1, 2, 3}));

  // A deposit of 1.5 GT with the user id: estimated, sent, calldata as ethers encodes it.
  const auto fee = fixture.Run(projectChain->GetTransferTokenToServerTransactionFeeUseSpAsync(
      "1.5", ChainPeer::kPhrase, Chain().Game().at("token")));
  ASSERT_EQ(fee.Result, kiv::GetGasResult::Success) << fee.ErrorMessage.value_or("");
  const auto sent = fixture.Run(projectChain->TransferTokenToServerUseSpAsync("1.5", std::nullopt, ChainPeer::kPhrase,
                                                                              Chain().Game().at("token"), ""));
  ASSERT_EQ(sent.Result, SendSpendingTokenResult::Success) << sent.ErrorMessage.value_or("");
  const auto tx = Chain().Rpc("eth_getTransactionByHash", {sent.TransactionHash});
  const auto expected = Chain().Request(
      {{"op", "encode"}, {"signature", "transferToServer(uint256 amount, uint256 userId)"},
       {"args", {"1500000000000000000", userId}}});
  EXPECT_EQ(tx.at("input"), expected.at("data"));
  EXPECT_EQ(tx.at("gas"), fee.EstimatedGas->ToHex());

  // The cache still answers the old GT balance until it ages out on the UTC clock.
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {})).amount,
            plat::Decimal::Parse("5000"));
  fixture.clock.Advance(plat::TimeSpan::FromSeconds(30));
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetTokenAsync(ETokenType::GT, LocalUserWalletCacheKind::UseCache, {})).amount,
            plat::Decimal::Parse("4998.5"));
}

TEST_F(WalletServicesTest, NftDepositAndEmptyUserIdAndSpendingReads) {
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({ChainPeer::kPhrase}));
  Configure("");
  Start();
  EXPECT_FALSE(kiv::EvmChainController::CustomRpcUrl);

  // Without a user id nothing is sent.
  userId.clear();
  const auto refused = fixture.Run(projectChain->TransferNftToServerUseSpAsync(2, std::nullopt, ChainPeer::kPhrase,
                                                                               Chain().Game().at("nft"), ""));
  EXPECT_EQ(refused.Result, SendSpendingTokenResult::Failed);
  EXPECT_EQ(refused.TransactionHash, "-1");
  userId = "4294967295";
  const int begun = fixture.begun;
  const auto sent = fixture.Run(projectChain->TransferNftToServerUseSpAsync(2, std::nullopt, ChainPeer::kPhrase,
                                                                            Chain().Game().at("nft"), ""));
  ASSERT_EQ(sent.Result, SendSpendingTokenResult::Success) << sent.ErrorMessage.value_or("");
  EXPECT_EQ(fixture.begun, begun);  // the project controller's own hooks, not the framework's
  EXPECT_EQ(*fixture.Run(LocalUserWalletUtil::GetNftListAsync(ENonFungibleTokenType::TACKLE, LocalUserWalletCacheKind::UnUseCache, {})),
            (NftTokenIdList{1, 3}));

  server.SetBalance(player.userId, {"0", "3", "12.5"});
  const auto spending = fixture.Run(LocalUserWalletUtil::GetSpendingInfoAsync({}));
  EXPECT_EQ(spending.CoinUtValue, plat::Decimal::Parse("12.5"));
  EXPECT_EQ(spending.CoinGtValue, plat::Decimal::Parse("0"));
  EXPECT_EQ(spending.CoinNtValue, plat::Decimal::Parse("3"));
  server.AddTackleBox(player.userId);
  const auto nfts = fixture.Run(LocalUserWalletUtil::GetSpendingNftInfoAsync({}));
  EXPECT_EQ(nfts.NftTackleBoxes.size(), 1U);

  // A failed spending query fails instead of answering the last good reply.
  server.FailNextWithError("balance", "INTERNAL_SERVER_ERROR", "the balance store is down");
  EXPECT_ANY_THROW(fixture.Run(LocalUserWalletUtil::GetSpendingInfoAsync({})));
}

TEST_F(WalletServicesTest, WithoutTheCreateFlagTheStoredPhraseIsKeptButInactive) {
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({ChainPeer::kPhrase}));
  Configure("");
  Start(/*createdOrImported=*/false);
  EXPECT_TRUE(LocalUserWalletUtil::IsWalletInactive());
  EXPECT_FALSE(LocalUserWalletUtil::IsWalletCreated());
  EXPECT_EQ(Requests("updateMyWalletAddress"), 0U);
  EXPECT_EQ(LocalUserWalletSaveFileUtil::LoadLocalWalletData().SecretRecoveryPhrase, ChainPeer::kPhrase);
  // Another phrase is not saved over it; a typo is refused as well.
  const std::string other = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
  EXPECT_FALSE(LocalUserWalletUtil::SaveSecretRecoveryPhrase(other));
  EXPECT_FALSE(LocalUserWalletUtil::SaveSecretRecoveryPhrase(
      "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon"));
  // The player confirmed: the phrase is cleared, and a new one may be saved.
  EXPECT_TRUE(LocalUserWalletUtil::ClearLocalWalletData());
  EXPECT_TRUE(LocalUserWalletUtil::SaveSecretRecoveryPhrase(other));
  EXPECT_TRUE(LocalUserWalletUtil::IsWalletCreated());
}

TEST_F(WalletServicesTest, TheRecordsAndAccountsFollowSecureStorageOnEveryRead) {
  WalletSaveDataHooks::Install();
  Configure("");
  Start();
  // The data-model record exists from the start and reads secure storage on every access.
  ASSERT_TRUE(models.Container()->Contains<LocalUserWalletData>());
  const auto record = controller->LocalUserWalletData();
  EXPECT_EQ(record, kiv::KivDataModel::Get<LocalUserWalletData>());
  EXPECT_FALSE(record->SecretRecoveryPhrase());
  EXPECT_FALSE(record->WalletAddress());
  EXPECT_EQ(record->SerializeJson(false), "{}");  // it never holds the phrase

  // The facade object's record operations reach the stored record.
  ASSERT_TRUE(facade->SaveLocalWalletData({ChainPeer::kPhrase}));
  EXPECT_EQ(facade->LoadLocalWalletData().SecretRecoveryPhrase, ChainPeer::kPhrase);
  EXPECT_EQ(record->SecretRecoveryPhrase(), ChainPeer::kPhrase);
  EXPECT_EQ(record->WalletAddress(), Chain().Account(0));
  EXPECT_EQ(storage->Get("voaAcE3ZSwfU"), std::string("{\"SecretRecoveryPhrase\":\"") + ChainPeer::kPhrase + "\"}");
  // A phrase that is not a valid one is refused, as SaveSecretRecoveryPhrase refuses it.
  const std::string elevenWords = "test test test test test test test test test test junk";
  EXPECT_FALSE(facade->SaveLocalWalletData({elevenWords}));
  // Stored by another way, it is a phrase without an address.
  storage->Set("voaAcE3ZSwfU", "{\"SecretRecoveryPhrase\":\"" + elevenWords + "\"}");
  EXPECT_TRUE(LocalUserWalletUtil::IsSecretRecoveryPhraseCreated());
  EXPECT_EQ(record->WalletAddress(), "");
  EXPECT_FALSE(LocalUserWalletUtil::IsWalletCreated());
  EXPECT_TRUE(facade->DeleteLocalWalletData());
  EXPECT_FALSE(storage->Get("voaAcE3ZSwfU"));
  EXPECT_FALSE(record->SecretRecoveryPhrase());
  EXPECT_FALSE(facade->LoadLocalWalletData().SecretRecoveryPhrase);

  // Accounts of a given phrase, without storing it; a phrase that does not derive throws.
  const std::string other = "abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon abandon about";
  EXPECT_EQ(LocalUserWalletUtil::GetAccount(other)->Address(), "0x9858EfFD232B4033E47d90003D41EC34EcaEda94");
  EXPECT_FALSE(storage->Get("voaAcE3ZSwfU"));
  EXPECT_ANY_THROW((void)LocalUserWalletUtil::GetAccount(elevenWords));
  EXPECT_THROW((void)LocalUserWalletUtil::GetAccount(), std::logic_error);  // no stored wallet

  // The token URI with a private key's account reads the NFT row's contract.
  const auto key = LocalUserWalletUtil::ConvertSecretRecoveryPhraseToPrivateKey(ChainPeer::kPhrase);
  const auto owned = fixture.Run(LocalUserWalletUtil::GetNftTokenUrlUsePkAsync(ENonFungibleTokenType::TACKLE, 1,
                                                                               key.PrivateKey, {}));
  EXPECT_EQ(owned.TokenUrl, "");  // the game's test NFT has no base URI
  EXPECT_FALSE(owned.ErrorMessage && !owned.ErrorMessage->empty());
  const auto missing = fixture.Run(LocalUserWalletUtil::GetNftTokenUrlUsePkAsync(ENonFungibleTokenType::TACKLE, 999,
                                                                                 key.PrivateKey, {}));
  EXPECT_EQ(missing.TokenUrl, "-1");
  EXPECT_TRUE(missing.ErrorMessage && !missing.ErrorMessage->empty());

  // Without the service the facade object refuses.
  auto detached = std::make_unique<LocalUserWalletUtil>(nullptr, nullptr);
  EXPECT_THROW((void)detached->LoadLocalWalletData(), std::logic_error);
  // Without a service (the title page) the record reads the phrase as stored, derives no
  // address, saves nothing; deleting all save data deletes the stored record.
  storage->Set("voaAcE3ZSwfU", std::string("{\"SecretRecoveryPhrase\":\"") + ChainPeer::kPhrase + "\"}");
  EXPECT_EQ(record->SecretRecoveryPhrase(), ChainPeer::kPhrase);
  EXPECT_FALSE(record->WalletAddress());
  EXPECT_FALSE(record->SetSecretRecoveryPhrase(other));
  SaveDataHooks::DeleteLocalWalletData();
  EXPECT_FALSE(storage->Get("voaAcE3ZSwfU"));
  WalletSaveDataHooks::Remove();
}

// A phrase is read as its words in lower case, whatever case and blanks were typed or
// pasted: at the import (address, account, key), at the restore from either backup format
// and at the save, every form gives ethers' account of the phrase, and the record stores
// the words in lower case joined by single spaces.
TEST_F(WalletServicesTest, APhraseTypedInAnyCaseOrBlanksIsTheSameWallet) {
  Configure("");
  Start();
  const std::string canonical = ChainPeer::kPhrase;
  const std::string expected = "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266";
  ASSERT_EQ(Chain().Request({{"op", "wallet"}, {"phrase", canonical}})["address"].get<std::string>(), expected);
  // ethers lower-cases the words itself.
  ASSERT_EQ(Chain().Request({{"op", "wallet"}, {"phrase", "TEST TEST TEST TEST TEST TEST TEST TEST TEST TEST TEST JUNK"}})["address"].get<std::string>(),
            expected);
  const std::string typed[] = {
      "TEST TEST TEST TEST TEST TEST TEST TEST TEST TEST TEST JUNK",
      "Test tEst teSt tesT TEST test Test test test test test Junk",
      "  test test\ttest test\ntest  test test test test test test junk \r\n",
      "test\u00A0test\u3000test test test test test test test test test\u2003junk",  // pasted blanks
  };
  const auto previousKey = kiv::EncryptionUtil::EncryptKey();
  kiv::EncryptionUtil::SetEncryptKey("0123456789abcdefghijABCDEFGHIJKL");
  RecoveryPhraseEncryptionController backup;
  const auto [passwordBytes, password] = backup.GetEncryptionKey();
  for (const auto& phrase : typed) {
    SCOPED_TRACE(phrase);
    // The import's preview, key and account.
    EXPECT_EQ(LocalUserWalletUtil::ConvertSecretRecoveryPhraseToWalletAddress(phrase).first, expected);
    EXPECT_EQ(LocalUserWalletUtil::GetAccount(phrase)->Address(), expected);
    EXPECT_EQ(LocalUserWalletUtil::ConvertSecretRecoveryPhraseToPrivateKey(phrase).PrivateKey,
              Chain().Request({{"op", "wallet"}, {"phrase", canonical}})["privateKey"].get<std::string>());
    // The import's save.
    ASSERT_TRUE(LocalUserWalletUtil::SaveSecretRecoveryPhrase(phrase));
    EXPECT_EQ(LocalUserWalletUtil::LocalWalletAddress(), expected);
    EXPECT_EQ(storage->Get("voaAcE3ZSwfU"), "{\"SecretRecoveryPhrase\":\"" + canonical + "\"}");
    EXPECT_EQ(LocalUserWalletUtil::GetAccount()->Address(), expected);
    ASSERT_TRUE(facade->DeleteLocalWalletData());
    // The record's save.
    ASSERT_TRUE(facade->SaveLocalWalletData({phrase}));
    EXPECT_EQ(facade->LoadLocalWalletData().SecretRecoveryPhrase, canonical);
    EXPECT_EQ(LocalUserWalletUtil::LocalWalletAddress(), expected);
    ASSERT_TRUE(facade->DeleteLocalWalletData());
    // The restore from a backup of the phrase as typed, in either format.
    const std::string backups[] = {
        backup.Encrypt(passwordBytes, password, phrase),
        kiv::EncryptionUtil::EncryptAesBase64(phrase, RecoveryPhraseEncryptionController::DeriveIVFromPassword(passwordBytes)),
    };
    for (const auto& text : backups) {
      ASSERT_TRUE(LocalUserWalletUtil::SaveSecretRecoveryPhrase(backup.Decrypt(password, text)));
      EXPECT_EQ(LocalUserWalletUtil::LocalWalletAddress(), expected);
      EXPECT_EQ(facade->LoadLocalWalletData().SecretRecoveryPhrase, canonical);
      ASSERT_TRUE(facade->DeleteLocalWalletData());
    }
  }
  kiv::EncryptionUtil::SetEncryptKey(previousKey);
}

// The import checks ask whether the store would take a phrase; the answer is the store's
// own for every phrase, and a phrase the store refuses leaves the stored one as it was.
TEST_F(WalletServicesTest, TheStorablePhraseCheckAnswersAsTheStoreDoes) {
  Configure("");
  Start();
  for (const RecoveryPhraseRow& row : RecoveryPhraseRows()) {
    SCOPED_TRACE(row.name);
    ASSERT_TRUE(LocalUserWalletUtil::SaveSecretRecoveryPhrase(ChainPeer::kPhrase));
    EXPECT_EQ(LocalUserWalletUtil::IsStorableSecretRecoveryPhrase(row.text), row.storable);
    EXPECT_EQ(LocalUserWalletUtil::SaveSecretRecoveryPhrase(row.text), row.storable);
    EXPECT_EQ(LocalUserWalletUtil::LoadSecretRecoveryPhrase().value_or(""),
              row.storable ? row.stored : std::string(ChainPeer::kPhrase));
  }
  // The build's test phrase is refused by both, and so is no phrase at all.
  LocalUserWalletTestPhrase::Install(ChainPeer::kPhrase);
  EXPECT_FALSE(LocalUserWalletUtil::IsStorableSecretRecoveryPhrase(ChainPeer::kPhrase));
  EXPECT_FALSE(LocalUserWalletUtil::SaveSecretRecoveryPhrase(ChainPeer::kPhrase));
  LocalUserWalletTestPhrase::Install("");
  EXPECT_FALSE(LocalUserWalletUtil::IsStorableSecretRecoveryPhrase(""));
}

TEST_F(WalletServicesTest, OfflineTheLoadTouchesNeitherServerNorChain) {
  kiv::Kiv::SetOnline(false);
  Configure(Chain().Url());
  LocalUserWalletTestPhrase::Install(ChainPeer::kPhrase);
  const auto before = server.Log().size();
  Start();
  EXPECT_TRUE(repository->IsOffline());
  EXPECT_EQ(server.Log().size(), before);
  EXPECT_FALSE(kiv::EvmChainController::CustomRpcUrl);
  EXPECT_EQ(LocalUserWalletUtil::GetContractAddress(EContractKind::GT), "");
  const auto created = LocalUserWalletUtil::CreateSecretRecoveryPhrase();
  EXPECT_EQ(created.SecretRecoveryPhrase, ChainPeer::kPhrase);
  EXPECT_FALSE(LocalUserWalletUtil::SaveSecretRecoveryPhrase(created.SecretRecoveryPhrase));  // never saved
  LocalUserWalletTestPhrase::Install("");
  EXPECT_EQ(LocalUserWalletUtil::CreateSecretRecoveryPhrase().Result, kiv::CreateSecretRecoveryPhraseResult::Failed);
}

TEST_F(WalletServicesTest, MetadataComesFromTheGameServersUrlOnATestNetAndIsKept) {
  httplib::Server meta;
  int fetches = 0;
  meta.Get("/chains/1337/tackles/1", [&](const httplib::Request&, httplib::Response& res) {
    ++fetches;
    res.set_content(R"({"name":"Rod","image":"https://img.example/1.png","$app":{"id":"77","level":3}})", "application/json");
  });
  meta.Get("/chains/1337/tackles/2", [&](const httplib::Request&, httplib::Response& res) {
    ++fetches;
    res.set_content("", "application/json");
  });
  const int port = meta.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { meta.listen_after_bind(); });
  kiv::KivHttp httpFacade{std::make_shared<kiv::HttpRequestSender>()};
  WalletAppHooks::GetGameServerUrl = [port] { return "http://127.0.0.1:" + std::to_string(port) + "/"; };
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({ChainPeer::kPhrase}));
  Configure("");
  Start();

  const auto rod = fixture.Run(LocalUserWalletUtil::GetChainTackleJsonAsync(ENonFungibleTokenType::TACKLE, 1, {}));
  ASSERT_TRUE(rod);
  EXPECT_EQ(rod->Name(), "Rod");
  EXPECT_EQ(rod->Id(), "77");
  EXPECT_EQ(rod->Level(), "3");
  EXPECT_EQ(fixture.Run(LocalUserWalletUtil::GetChainTackleJsonAsync(ENonFungibleTokenType::TACKLE, 1, {})), rod);
  // An empty reply is no metadata and is asked again.
  EXPECT_FALSE(fixture.Run(LocalUserWalletUtil::GetChainTackleJsonAsync(ENonFungibleTokenType::TACKLE, 2, {})));
  EXPECT_FALSE(fixture.Run(LocalUserWalletUtil::GetChainTackleJsonAsync(ENonFungibleTokenType::TACKLE, 2, {})));
  EXPECT_EQ(fetches, 3);
  httpFacade.Dispose();
  meta.stop();
  serving.join();
}

TEST(WalletOriginTest, TheAccessTokenGoesOnlyToTheGameServerItself) {
  struct Case {
    const char* url;
    const char* gameServer;
    bool same;
  };
  const Case cases[] = {
      {"https://game.example/rpc/137", "https://game.example/", true},
      {"https://game.example:443/rpc", "https://GAME.example", true},
      {"http://127.0.0.1:8080/rpc", "http://127.0.0.1:8080/", true},
      {"https://rpc.example/?u=https://game.example/", "https://game.example/", false},  // merely contains it
      {"https://game.example.evil/rpc", "https://game.example", false},
      {"http://game.example/rpc", "https://game.example/", false},
      {"https://game.example:8443/rpc", "https://game.example/", false},
      {"https://user@game.example/rpc", "https://game.example/", true},
      {"https://game.example/rpc", "", false},  // no game server: never
  };
  for (const auto& c : cases)
    EXPECT_EQ(LocalUserWalletRepository::IsGameServerOrigin(c.url, c.gameServer), c.same) << c.url << " vs " << c.gameServer;
  for (const auto& [url, ok] : std::initializer_list<std::pair<const char*, bool>>{
           {"https://meta.example/1", true}, {"http://127.0.0.1:9000/x", true}, {"http://meta.example/1", false},
           {"-1", false}, {"file:///etc/passwd", false}})
    EXPECT_EQ(LocalUserWalletRepository::IsFetchableMetadataUrl(url), ok) << url;
}

}  // namespace
}  // namespace nerolu
