// The chain controller as the framework start sees it, and the wallet facade.

#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "framework/chain/EvmChainController.h"
#include "framework/chain/KivWallet.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace kiv {
namespace {

TEST(EvmChainControllerTest, StartsAtOnceIsNamedForScenesAndDropsItsActionsWhenDisposed) {
  plat::Engine engine;
  KivWallet::RegisterComponents();
  auto object = plat::GameObject::Create("Framework");
  auto controller = std::dynamic_pointer_cast<EvmChainController>(
      plat::ComponentRegistry::Create(*object, nlohmann::json{{"$type", "EvmChainController"}}));
  ASSERT_TRUE(controller);
  EXPECT_TRUE(controller->InitializeServiceAsync({}).IsCompleted());
  EXPECT_TRUE(controller->OnAllServiceInitializedAsync({}).IsCompleted());

  int opened = 0;
  controller->BeginLoadAction = [&] { ++opened; };
  controller->EndLoadAction = [&] { --opened; };
  auto clone = std::dynamic_pointer_cast<EvmChainController>(controller->Clone());
  ASSERT_TRUE(clone);
  EXPECT_FALSE(clone->BeginLoadAction);
  {
    KivWallet facade(controller);
    EXPECT_EQ(KivWallet::Controller(), controller);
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
  EXPECT_EQ(KivWallet::Controller(), nullptr);
  plat::Object::DestroyImmediate(object.get());
}

}  // namespace
}  // namespace kiv
