/*
 * Sets up the two-step page's container: the view model comes from its Create, so that the page's
 * Inject can look it up, and the page view is registered beside it.
 */
#include "game/pages/wallet/settings/UITwoStepAuthenticationLifeTimeScope.h"

#include "game/pages/wallet/settings/UITwoStepAuthentication.h"
#include "game/pages/wallet/settings/UITwoStepAuthenticationMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UITwoStepAuthenticationLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UITwoStepAuthenticationMainViewModel>([](plat::di::IObjectResolver& r) { return UITwoStepAuthenticationMainViewModel::Create(r); });
  RegisterPageView<UITwoStepAuthentication>(builder);
}

}  // namespace nerolu
