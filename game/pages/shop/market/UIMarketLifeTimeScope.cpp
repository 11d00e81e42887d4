/*
 * Registers two things in the page's container: the main view model, built by its own factory from
 * the resolver, and the page view.
 */
#include "game/pages/shop/market/UIMarketLifeTimeScope.h"

#include "game/pages/shop/market/UIMarket.h"
#include "game/pages/shop/market/UIMarketMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIMarketLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIMarketMainViewModel>([](plat::di::IObjectResolver& r) { return UIMarketMainViewModel::Create(r); });
  RegisterPageView<UIMarket>(builder);
}

}  // namespace nerolu
