/*
 * Fills the page's container with the main view model, built through its own Create so that its
 * services are injected before anyone receives it, and the view.
 */
#include "game/pages/settings/email/UIChangeEmailLifeTimeScope.h"

#include "game/pages/settings/email/UIChangeEmail.h"
#include "game/pages/settings/email/UIChangeEmailMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIChangeEmailLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIChangeEmailMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIChangeEmailMainViewModel::Create(r); });
  RegisterPageView<UIChangeEmail>(builder);
}

}  // namespace nerolu
