// The game-play scope: built under a root container with the framework's chain controller,
// started offline (no chain or server request), the wallet reachable through both facades;
// once the scope is gone the facades answer "no wallet" and refuse, and the hooks are
// empty, so nothing calls into the freed services.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/chain/EvmChainController.h"
#include "framework/core/util/Kiv.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/app/gameplay/GamePlayPlaces.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/cache/LocalUserWalletCacheController.h"
#include "game/wallet/service/LocalUserWalletController.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/AssetStore.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SecureStorage.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

constexpr const char* kPhrase = "test test test test test test test test test test test junk";

// A service of a layer above: records its phases and whether the wallet was loaded then.
class GamePlayScopeRecordingService final : public kiv::IService {
 public:
  GamePlayScopeRecordingService(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
  plat::Task<> InitializeServiceAsync(plat::CancellationToken) override {
    log_.push_back(name_ + ".first" + WalletState());
    co_return;
  }
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken) override {
    log_.push_back(name_ + ".second" + WalletState());
    co_return;
  }

 private:
  static std::string WalletState() {
    try {
      (void)LocalUserWalletUtil::GetTokenName(ETokenType::GT);
      return " (wallet loaded)";
    } catch (const std::exception&) {
      return "";
    }
  }
  std::string name_;
  std::vector<std::string>& log_;
};

class GamePlayScopeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kiv::Kiv::SetOnline(false);
    LocalUserWalletSaveFileUtil::SetRepository(std::make_shared<SecureStorageDataRepository>(
        std::make_shared<plat::native::SecureStorage>(folder.File("secure.bin"))));
    rootObject = plat::GameObject::Create("Framework");
    chain = rootObject->AddComponent<kiv::EvmChainController>();
    auto settings = std::make_shared<kiv::EvmChainControllerSettings>();
    auto local = std::make_shared<kiv::EvmChainSettings>();
    local->chainName = "local";
    local->chainId = "1337";
    local->chainRpcEndPointUrl = "http://127.0.0.1:9";  // nothing listens: no request may go out
    local->currencySymbol = "ETH";
    local->continuousRequesterCountMax = 1000;
    settings->chainSettingsList.push_back(local);
    chain->chainControllerSettings = settings;
    auto start = chain->InitializeServiceAsync({});
    engine.RunUntilComplete(start);
    chain->SelectCurrentChain("local");
    plat::di::ContainerBuilder builder;
    builder.RegisterComponent(chain);
    root = builder.Build();
  }
  void TearDown() override {
    root->Dispose();
    plat::Object::DestroyImmediate(rootObject.get());
    LocalUserWalletSaveFileUtil::SetRepository(nullptr);
  }

  plat::Engine engine;
  test_support::TemporaryFolder folder;
  // The wallet's settings load by their asset ids from the game's own assets.
  plat::AssetStore assets{plat::AssetStoreSettings{NEROLU_PROJECT_ASSETS, folder.path() / "cache", nullptr}};
  std::shared_ptr<plat::GameObject> rootObject;
  std::shared_ptr<kiv::EvmChainController> chain;
  std::shared_ptr<plat::di::Container> root;
};

TEST_F(GamePlayScopeTest, StartsTheWalletOfflineAndLeavesNothingBehind) {
  ASSERT_TRUE(LocalUserWalletSaveFileUtil::SaveLocalWalletData({kPhrase}));
  auto scope = std::make_unique<GamePlayLifeTimeScope>(root);
  scope->Build();
  ASSERT_EQ(scope->Services().Services().size(), 5U);
  // The history service starts first; its poller lives in the scope's services.
  EXPECT_TRUE(std::dynamic_pointer_cast<WalletTransactionHistoryInfoService>(scope->Services().Services().front()));
  EXPECT_TRUE(WalletAppHooks::GetGameServerUrl);
  const auto handlesBefore = kiv::AddressableController::HandleAssetCache().size();
  auto start = scope->InitializeAsync({});
  engine.RunUntilComplete(start);

  // Both settings assets were loaded by address and their handles released at once.
  const auto& handles = kiv::AddressableController::HandleAssetCache();
  ASSERT_EQ(handles.size(), handlesBefore + 2);
  EXPECT_FALSE(handles[handlesBefore].IsValid());
  EXPECT_FALSE(handles[handlesBefore + 1].IsValid());
  const auto settings = scope->Container()->Resolve<LocalUserWalletController>()->LocalUserWalletSettings();
  EXPECT_EQ(settings->updateIntervalSec, 5.0f);
  EXPECT_EQ(settings->supportTokenList.size(), 3U);
  EXPECT_EQ(settings->supportNftList.size(), 3U);
  EXPECT_EQ(scope->Container()->Resolve<LocalUserWalletCacheController>()->CacheSettings().cacheValidTime, 30.0f);

  // The offline load built the tables only; the wallet answers from storage.
  EXPECT_EQ(LocalUserWalletUtil::GetTokenName(ETokenType::GT), "$GT");
  EXPECT_EQ(LocalUserWalletUtil::GetContractAddress(EContractKind::GT), "");
  EXPECT_FALSE(kiv::EvmChainController::CustomRpcUrl);
  EXPECT_TRUE(LocalUserWalletUtil::IsWalletCreated());
  EXPECT_EQ(LocalUserWalletUtil::LocalWalletAddress(), "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266");
  EXPECT_TRUE(WalletBalanceFacade::IsWalletCreated());
  // Zeroed rows answer from the cache without a chain request.
  LocalUserWalletUtil::SetAllZeroCache();
  auto read = WalletBalanceFacade::GetNativeTokenAsync(LocalUserWalletCacheKind::UseCache, {});
  const auto balance = engine.RunUntilComplete(read);
  EXPECT_EQ(balance.amount, plat::Decimal());
  EXPECT_EQ(balance.error, "");

  scope.reset();  // the reboot ends the scope
  EXPECT_FALSE(LocalUserWalletUtil::IsWalletCreated());
  EXPECT_FALSE(WalletBalanceFacade::IsWalletCreated());
  EXPECT_THROW((void)LocalUserWalletUtil::GetTokenName(ETokenType::GT), std::logic_error);
  EXPECT_FALSE(WalletAppHooks::GetGameServerUrl);
  EXPECT_FALSE(WalletAppHooks::GetUserId);
  EXPECT_FALSE(WalletAppHooks::LoadSendToServerTransactionHashes);
  EXPECT_FALSE(WalletAppHooks::IsCurrentPage);
  engine.StepFrames(3);  // the poller ended with the scope: nothing runs into freed services
  auto check = WalletTransactionHistoryInfoUtil::TryUpdateTransactionStatusAsync("0x01", {});
  EXPECT_THROW(engine.RunUntilComplete(check), std::logic_error);
  // The phrase itself stays stored.
  EXPECT_TRUE(LocalUserWalletSaveFileUtil::IsSecretRecoveryPhraseStored());

  // A new scope after the reboot serves again.
  GamePlayLifeTimeScope again(root);
  again.Build();
  auto restart = again.InitializeAsync({});
  engine.RunUntilComplete(restart);
  EXPECT_TRUE(LocalUserWalletUtil::IsWalletCreated());
}

TEST_F(GamePlayScopeTest, TheDeckAndAnimalServicesStartAfterTheWalletsOneAtATime) {
  std::vector<std::string> log;
  auto& places = GamePlayPlaces::ServicePlaces();
  // Filled in the other order: the places' order decides.
  places.Fill("AnimalService", [&log](plat::di::IObjectResolver&) {
    return std::make_shared<GamePlayScopeRecordingService>("animal", log);
  });
  places.Fill("FishingDeckService", [&log](plat::di::IObjectResolver&) {
    return std::make_shared<GamePlayScopeRecordingService>("deck", log);
  });
  {
    GamePlayLifeTimeScope scope(root);
    scope.Build();
    EXPECT_EQ(scope.Services().Services().size(), 7U);
    auto start = scope.InitializeAsync({});
    engine.RunUntilComplete(start);
  }
  places.Clear();
  // Both first phases before either second phase; the wallet's load ran before them.
  EXPECT_EQ(log, (std::vector<std::string>{"deck.first", "animal.first", "deck.second (wallet loaded)",
                                           "animal.second (wallet loaded)"}));
}

}  // namespace
}  // namespace nerolu
