/*
 * Registers the home page's view and view models with the dependency container. The view models of
 * the page's parts are built without arguments, while the main view model is given the resolver to
 * draw on.
 */
#include "game/home/scope/UIHomeLifeTimeScope.h"

#include "game/home/page/UIHome.h"
#include "game/home/parts/UIHomePartViewModels.h"
#include "game/home/viewmodel/UIHomeMainViewModel.h"
#include "game/ui/list/frame/UICommonListFrame.h"
#include "game/ui/parts/home/UIFishingDeckCellSetInfoViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

// Each view model is registered as a factory that captures nothing, so no state of this scope ends
// up inside the container. A new view model for a part of the page needs its own entry here before
// it can be resolved.
void UIHomeLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommonListFrameViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UICommonListFrameViewModel>(); });
  builder.Register<UIFishingDeckCellSetInfoViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UIFishingDeckCellSetInfoViewModel>(); });
  builder.Register<UINewsAreaViewModel>([](plat::di::IObjectResolver&) { return std::make_shared<UINewsAreaViewModel>(); });
  builder.Register<UIChatAreaViewModel>([](plat::di::IObjectResolver&) { return std::make_shared<UIChatAreaViewModel>(); });
  builder.Register<UIHomeStaminaInfoViewModel>(
      [](plat::di::IObjectResolver&) { return std::make_shared<UIHomeStaminaInfoViewModel>(); });
  builder.Register<UIHomeMainViewModel>([](plat::di::IObjectResolver& r) { return UIHomeMainViewModel::Create(r); });
  RegisterPageView<UIHome>(builder);
}

}  // namespace nerolu
