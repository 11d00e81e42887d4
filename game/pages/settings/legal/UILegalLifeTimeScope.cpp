/*
 * Registers the legal page's view and its view model; the factory injects the view model before
 * returning it, so whoever resolves it gets its dependencies already set.
 */
#include "game/pages/settings/legal/UILegalLifeTimeScope.h"

#include "game/pages/settings/legal/UILegal.h"
#include "game/pages/settings/legal/UILegalMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UILegalLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UILegalMainViewModel>([](plat::di::IObjectResolver& r) {
    auto viewModel = std::make_shared<UILegalMainViewModel>();
    viewModel->Inject(r);
    return viewModel;
  });
  RegisterPageView<UILegal>(builder);
}

}  // namespace nerolu
