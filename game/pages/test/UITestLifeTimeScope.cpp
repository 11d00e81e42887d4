/*
 * Registers the test page's view model through its Create factory, and then the view that resolves
 * that model when it is injected.
 */
#include "game/pages/test/UITestLifeTimeScope.h"

#include "game/pages/test/UITest.h"
#include "game/pages/test/UITestMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITestLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UITestMainViewModel>([](plat::di::IObjectResolver& r) { return UITestMainViewModel::Create(r); });
  RegisterPageView<UITest>(builder);
}

}  // namespace nerolu
