/*
 * Binds the page's view models and its view into the page container. The main view model is made
 * through its Create factory, which resolves its dependencies from the resolver it is handed,
 * including the frame's view model.
 */
#include "game/pages/tackle/list/UITackleListLifeTimeScope.h"

#include "game/pages/tackle/list/UITackleList.h"
#include "game/pages/tackle/list/UITackleListMainViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITackleListLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommonListFrameViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UICommonListFrameViewModel>(); });
  builder.Register<UITackleListMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UITackleListMainViewModel::Create(r); });
  RegisterPageView<UITackleList>(builder);
}

}  // namespace nerolu
