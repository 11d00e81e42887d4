// The game-play scope: built under a root container with the framework's chain controller,
// started offline (no chain or server request), the wallet reachable through both facades;
// once the scope is gone the facades answer "no wallet" and refuse, and the hooks are
// empty, so nothing calls into the freed services.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "framework/chain/EvmChainController.h"
#include "framework/core/util/Kiv.h"
#include "game/app/gameplay/GamePlayLifeTimeScope.h"
#include "game/domain/pagecommon/WalletBalanceFacade.h"
#include "game/wallet/LocalUserWalletUtil.h"
#include "game/wallet/WalletAppHooks.h"
#include "game/wallet/history/WalletTransactionHistoryInfoService.h"
#include "game/wallet/storage/LocalUserWalletSaveFileUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/native/SecureStorage.h"
#include "tests/support/TemporaryFolder.h"

namespace nerolu {
namespace {

constexpr const char* kPhrase = "test test test test test test test test test test test junk";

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
  auto start = scope->InitializeAsync({});
  engine.RunUntilComplete(start);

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

}  // namespace
}  // namespace nerolu
