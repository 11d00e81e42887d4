// The chain controller as the framework start sees it, and the wallet facade.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/KivWallet.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/time/UtcClock.h"
#include "platform/engine/GameObject.h"
#include "framework/core/util/Kiv.h"
#include "framework/data/config/ConfigProvider.h"
#include "framework/data/config/KivConfig.h"
#include "framework/chain/rpc/KivRpcClient.h"

namespace kiv {
namespace {

TEST(EvmChainControllerTest, StartsAtOnceIsNamedForScenesAndDropsItsActionsWhenDisposed) {
  plat::Engine engine;
  // Registration has to come before ComponentRegistry::Create, which is given the class only as
  // the "$type" text.
  KivWallet::RegisterComponents();
  auto object = plat::GameObject::Create("Framework");
  auto controller = std::dynamic_pointer_cast<EvmChainController>(
      plat::ComponentRegistry::Create(*object, nlohmann::json{{"$type", "EvmChainController"}}));
  // The cast yields null when another class was created, and the lines below dereference the
  // result.
  ASSERT_TRUE(controller);
  // The engine is not run in this test, so without chain settings both start tasks must already be
  // complete when they are returned.
  EXPECT_TRUE(controller->InitializeServiceAsync({}).IsCompleted());
  EXPECT_TRUE(controller->OnAllServiceInitializedAsync({}).IsCompleted());

  int opened = 0;
  // Both actions capture a local by reference and must not be called after the test body ends.
  controller->BeginLoadAction = [&] { ++opened; };
  controller->EndLoadAction = [&] { --opened; };
  auto clone = std::dynamic_pointer_cast<EvmChainController>(controller->Clone());
  ASSERT_TRUE(clone);
  // A clone starts without the actions, so it cannot call into state that belongs to the
  // original's owner.
  EXPECT_FALSE(clone->BeginLoadAction);
  {
    // Constructing the facade makes its controller the one that the static KivWallet calls use.
    KivWallet facade(controller);
    EXPECT_EQ(KivWallet::Controller(), controller);
    // The facade is still alive here, so the null on the next line comes from Dispose and not from
    // the end of the scope.
    controller->Dispose();
    EXPECT_EQ(KivWallet::Controller(), nullptr);
  }
  EXPECT_FALSE(controller->BeginLoadAction);
  EXPECT_FALSE(controller->EndLoadAction);
  auto live = object->AddComponent<EvmChainController>();
  {
    KivWallet facade(live);
    EXPECT_EQ(KivWallet::Controller(), live);
  }
  // This time the controller was not disposed: the facade's destructor alone clears the static
  // one.
  EXPECT_EQ(KivWallet::Controller(), nullptr);
  plat::Object::DestroyImmediate(object.get());
}

// The scene's settings name two chains; config "DefaultChain" picks one at start, and an
// unknown name leaves the chain unselected, so every operation fails with one clear text.
TEST(EvmChainControllerTest, StartSelectsTheDefaultChainOfTheScenesSettings) {
  plat::Engine engine;
  KivWallet::RegisterComponents();
  // The two USDC entries with different addresses are deliberate: the token lookup below must
  // settle on the first.
  const nlohmann::json chains = {
      {"chainSettingsList",
       {{{"chainName", "base"}, {"chainId", "8453"}, {"chainRpcEndPointUrl", "https://base.example/rpc"}, {"safetyMargin", 120},
         {"nativeTokenDecimals", 18}, {"tokenList", {{{"tokenName", "USDC"}, {"tokenAddress", "0x1"}}, {{"tokenName", "USDC"}, {"tokenAddress", "0x2"}}}}},
        {{"chainName", "polygon"}, {"chainId", "137"}, {"chainRpcEndPointUrl", "https://polygon.example/rpc"}}}}};
  struct Case {
    const char* defaultChain;
    const char* selected;  // chain id, or empty for none
  };
  // "Base" differs from "base" only in case and must select nothing, just like the empty name.
  for (const Case c : {Case{"polygon", "137"}, Case{"base", "8453"}, Case{"Base", ""}, Case{"", ""}}) {
    SCOPED_TRACE(c.defaultChain);
    auto provider = std::make_shared<ConfigProvider>();
    // The entry's name is stored as Kiv::H returns it, while the value stays plain text.
    provider->ParseFile(nlohmann::json{{"all", {{{"name", Kiv::H("DefaultChain")}, {"value", c.defaultChain}}}}}.dump());
    // The config is not passed to the controller, which must reach it through shared state, so it
    // has to exist before the service starts and stay alive meanwhile.
    KivConfig config{provider};
    auto object = plat::GameObject::Create("Framework");
    auto controller = std::dynamic_pointer_cast<EvmChainController>(plat::ComponentRegistry::Create(
        *object, nlohmann::json{{"$type", "EvmChainController"}, {"chainControllerSettings", chains}}));
    ASSERT_TRUE(controller);
    auto start = controller->InitializeServiceAsync({});
    // With settings present the start may need the engine to finish, so it is run before any
    // result is checked.
    engine.RunUntilComplete(start);
    EXPECT_TRUE(KivRpcClient::WaitIntervalFunc) << "the pacing is installed whether or not a chain matched";
    // Tests the first character: an empty text begins with its terminator, which is zero and means
    // no chain is expected.
    if (*c.selected) {
      ASSERT_TRUE(controller->GetCurrentChainSettings());
      EXPECT_EQ(controller->GetCurrentChainSettings()->chainId, c.selected);
    } else {
      EXPECT_FALSE(controller->GetCurrentChainSettings());
      // A plain try block rather than EXPECT_THROW, because the message is compared as well as the
      // type.
      try {
        (void)controller->GetRpcUrl();
        ADD_FAILURE() << "an endpoint without a chain";
      } catch (const std::logic_error& e) {
        EXPECT_EQ(e.what(), EvmChainController::NoChainSelectedMessage());
      }
    }
    EXPECT_EQ(controller->GetChainSettingsByChainId("8453")->GetTokenAddress("USDC")->tokenAddress, "0x1")
        << "the first of two entries of one name";
    EXPECT_FALSE(controller->GetChainSettingsByChainId("8453")->GetTokenAddress("usdc")) << "names compare exactly";
    EXPECT_FALSE(controller->GetChainSettingsByChainId("1"));
    // Runs with and without a chain selected: after "polygon" a chain must remain, after "Base"
    // there must still be none.
    controller->SelectCurrentChain("nowhere");
    EXPECT_EQ(static_cast<bool>(controller->GetCurrentChainSettings()), *c.selected != '\0') << "an unknown name changes nothing";
    // The function is static and outlives the controller. Clearing it makes the next round prove
    // its own installation and leaves nothing behind for other tests.
    KivRpcClient::WaitIntervalFunc = nullptr;
    plat::Object::DestroyImmediate(object.get());
  }
}

TEST(KivWalletTest, FacadeReadsTheChainAndDerivesAccounts) {
  plat::Engine engine;
  constexpr const char* kPhrase = "test test test test test test test test test test test junk";
  // Without a controller, reading settings gives null, but deriving a wallet throws.
  EXPECT_FALSE(KivWallet::GetChainSettings()) << "no controller: null";
  EXPECT_THROW((void)KivWallet::GetWalletFromSecretRecoveryPhrase(kPhrase), std::logic_error);
  auto object = plat::GameObject::Create("Framework");
  auto controller = object->AddComponent<EvmChainController>();
  auto settings = std::make_shared<EvmChainControllerSettings>();
  auto chain = std::make_shared<EvmChainSettings>();
  chain->chainName = "local";
  chain->chainId = "1337";
  settings->chainSettingsList.push_back(chain);
  // The settings must be in place before SelectCurrentChain, which looks the name up in them.
  controller->chainControllerSettings = settings;
  controller->SelectCurrentChain("local");
  {
    KivWallet facade(controller);
    EXPECT_EQ(KivWallet::GetChainSettings(), controller->CurrentChainSettings);
    // With no chain id given, the wallet takes that of the selected chain, so the text "1337"
    // becomes the number 1337.
    const auto current = KivWallet::GetWalletFromSecretRecoveryPhrase(kPhrase);
    const auto other = KivWallet::GetWalletFromSecretRecoveryPhrase(kPhrase, BigInteger(8453));
    EXPECT_EQ(current->Address(), "0xf39Fd6e51aad88F6F4ce6aB8827279cffFb92266");
    // The chain id plays no part in deriving the key, so both wallets share one address and differ
    // only in ChainId.
    EXPECT_EQ(other->Address(), current->Address()) << "one address on every chain";
    EXPECT_EQ(current->ChainId(), BigInteger(1337));
    EXPECT_EQ(other->ChainId(), BigInteger(8453));
    EXPECT_THROW((void)KivWallet::GetWalletFromSecretRecoveryPhrase("not a phrase"), std::invalid_argument);
  }
  plat::Object::DestroyImmediate(object.get());
}

TEST(EvmChainControllerTest, TheDeadlineIsOneDayAfterConstructionForEverySwap) {
  plat::Engine engine;
  const plat::DateTime start(2026, 3, 1, 12, 0, 0, 0, plat::DateTimeKind::Utc);
  // The clock is not handed to the controller, so it must be in place before the controller is
  // created and reads the time.
  plat::ManualUtcClock clock(start);
  auto object = plat::GameObject::Create("Framework");
  auto controller = object->AddComponent<EvmChainController>();
  // Tells the two readings apart: a deadline counted from the moment of the call would be start +
  // 86405, one fixed at construction is start + 86400.
  clock.AdvanceMilliseconds(5000);
  EXPECT_EQ(controller->Deadline(), start.ToUnixTimeSeconds() + 86400);
  plat::Object::DestroyImmediate(object.get());
}

}  // namespace
}  // namespace kiv
