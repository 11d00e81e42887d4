/*
 * Fills the shop page's container: a fresh token sprite cache, the main view model, which its
 * factory also injects from the same resolver, and the page view registered through the base
 * class.
 */
#include "game/pages/shop/shop/UIShopLifeTimeScope.h"

#include <memory>

#include "game/domain/chat/ChatMessage.h"
#include "game/pages/shop/shop/UIShop.h"
#include "game/pages/shop/shop/UIShopMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIShopLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<TokenSpriteCache>([](plat::di::IObjectResolver&) { return std::make_shared<TokenSpriteCache>(); });
  builder.Register<UIShopMainViewModel>([](plat::di::IObjectResolver& r) { return UIShopMainViewModel::Create(r); });
  RegisterPageView<UIShop>(builder);
}

}  // namespace nerolu
