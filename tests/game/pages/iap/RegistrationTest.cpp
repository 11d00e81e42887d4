// The store purchase's place in the game-play scope: filled once, and the three singletons
// it registers share one repository, over the parent scope's store service and shop service.

#include <gtest/gtest.h>

#include <memory>

#include "framework/device/purchase/PurchaseController.h"
#include "game/app/gameplay/GamePlayPlaces.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/pages/shop/iap/IapPurchaseManager.h"
#include "game/pages/shop/iap/IapPurchaseRegistrations.h"
#include "platform/di/Container.h"

namespace nerolu {
namespace {

TEST(IapPurchaseRegistrations, FillTheGamePlayPlaceOnceWithSingletonsOverTheParentsServices) {
  auto& places = GamePlayPlaces::Places();
  places.Clear();
  IapPurchaseRegistrations::InstallGamePlayRegistrations();
  IapPurchaseRegistrations::InstallGamePlayRegistrations();  // a second install leaves the place as it is
  ASSERT_TRUE(places.IsFilled("IapPurchaseManager"));
  EXPECT_EQ(places.Names().back(), "IapPurchaseManager");

  plat::di::ContainerBuilder rootBuilder;
  auto purchases = std::make_shared<kiv::PurchaseController>();
  auto shop = std::make_shared<ShopInfoService>();
  rootBuilder.RegisterInstance(purchases);
  rootBuilder.RegisterInstance(shop);
  const auto root = rootBuilder.Build();

  plat::di::ContainerBuilder builder;
  builder.VerifyOnBuild();
  (*places.Get("IapPurchaseManager"))(builder);
  const auto gamePlay = builder.Build(root);
  const auto manager = gamePlay->Resolve<IapPurchaseManager>();
  EXPECT_EQ(manager, gamePlay->Resolve<IapPurchaseManager>());
  EXPECT_NE(gamePlay->Resolve<IapPurchaseReceiptServerSender>(), nullptr);
  EXPECT_NE(gamePlay->Resolve<IapPurchaseReceiptRepository>(), nullptr);
  EXPECT_TRUE(manager->GetLocalizedPrice("gem_100").empty()) << "nothing fetched yet";

  // The scope's end disposes the manager: a purchase asked for afterwards opens nothing.
  gamePlay->Dispose();
  manager->BuyProduct("gem_100", false);
  EXPECT_FALSE(manager->IsUserTriggered("gem_100"));
  places.Clear();
}

}  // namespace
}  // namespace nerolu
