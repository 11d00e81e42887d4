/*
 * Puts the page's view model, made by its Create factory, and its view into the page's container,
 * where the view's Inject then looks the view model up.
 */
#include "game/pages/settings/deletion/UIDeleteAccountLifeTimeScope.h"

#include "game/pages/settings/deletion/UIDeleteAccount.h"
#include "game/pages/settings/deletion/UIDeleteAccountMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIDeleteAccountLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIDeleteAccountMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIDeleteAccountMainViewModel::Create(r); });
  RegisterPageView<UIDeleteAccount>(builder);
}

}  // namespace nerolu
