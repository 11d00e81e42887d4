/*
 * Sets up the land detail page's scope: the view model comes from Create, which picks the online
 * or offline class, and the view is registered as the page's view.
 */
#include "game/pages/shop/landdetail/UILandDetailLifeTimeScope.h"

#include "game/pages/shop/landdetail/UILandDetail.h"
#include "game/pages/shop/landdetail/UILandDetailMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UILandDetailLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UILandDetailMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UILandDetailMainViewModel::Create(r); });
  RegisterPageView<UILandDetail>(builder);
}

}  // namespace nerolu
