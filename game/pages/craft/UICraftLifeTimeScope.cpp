/*
 * Gives the page's container one factory per view model, then registers the page view; the
 * container makes the objects, and only the main view model's factory uses the resolver it
 * receives.
 */
#include "game/pages/craft/UICraftLifeTimeScope.h"

#include "game/pages/craft/UICraft.h"
#include "game/pages/craft/UICraftMainViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UICraftLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommonListFrameViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UICommonListFrameViewModel>(); });
  builder.Register<UICraftMainViewModel>([](plat::di::IObjectResolver& r) { return UICraftMainViewModel::Create(r); });
  RegisterPageView<UICraft>(builder);
}

}  // namespace nerolu
