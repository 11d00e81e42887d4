/*
 * Registers factories for the store purchase's objects under one named place of the game-play
 * scope. The factories build against a resolver: required parts are asked for with Resolve, and
 * parts that a scope may lack with TryResolve. The place is filled once, guarded by IsFilled.
 */
#include "game/pages/shop/iap/IapPurchaseRegistrations.h"

#include <memory>

#include "framework/device/purchase/PurchaseController.h"
#include "game/app/gameplay/GamePlayPlaces.h"
#include "game/domain/shop/ShopInfoService.h"
#include "game/pages/shop/iap/IapPurchaseManager.h"
#include "game/pages/shop/iap/IapPurchaseReceiptRepository.h"
#include "game/pages/shop/iap/IapPurchaseReceiptServerSender.h"

namespace nerolu {

void IapPurchaseRegistrations::InstallGamePlayRegistrations() {
  auto& places = GamePlayPlaces::Places();
  if (places.IsFilled("IapPurchaseManager")) return;
  places.Fill("IapPurchaseManager", [](plat::di::ContainerBuilder& builder) {
    using Resolver = plat::di::IObjectResolver;
    builder.Register<IapPurchaseReceiptRepository>(
        [](Resolver&) { return std::make_shared<IapPurchaseReceiptRepository>(); });
    // The sender is made first and given its parts afterwards, so Inject has to run before the
    // pointer is returned; the manager's factory below gets the sender through its resolver and
    // does not inject it again.
    builder.Register<IapPurchaseReceiptServerSender>([](Resolver& r) {
      auto sender = std::make_shared<IapPurchaseReceiptServerSender>();
      sender->Inject(r.Resolve<IapPurchaseReceiptRepository>(), r.TryResolve<ShopInfoService>());
      return sender;
    });
    builder.Register<IapPurchaseManager>([](Resolver& r) {
      // Without the framework's store service (a scope built alone) the manager lists no store item.
      return std::make_shared<IapPurchaseManager>(r.TryResolve<kiv::PurchaseController>(),
                                                  r.Resolve<IapPurchaseReceiptServerSender>(),
                                                  r.Resolve<IapPurchaseReceiptRepository>(), r.TryResolve<ShopInfoService>());
    });
  });
}

}  // namespace nerolu
