/*
 * Fills the page's container with two view model factories and the page view. The main view
 * model's factory is handed the resolver, through which its Inject looks up the list frame's model
 * registered beside it.
 */
#include "game/pages/tackle/repair/UITackleRepairLifeTimeScope.h"

#include "game/pages/tackle/repair/UITackleRepair.h"
#include "game/pages/tackle/repair/UITackleRepairMainViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITackleRepairLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommonListFrameViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UICommonListFrameViewModel>(); });
  builder.Register<UITackleRepairMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UITackleRepairMainViewModel::Create(r); });
  RegisterPageView<UITackleRepair>(builder);
}

}  // namespace nerolu
