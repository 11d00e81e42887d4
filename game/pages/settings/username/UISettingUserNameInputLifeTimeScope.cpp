/*
 * Fills the page's container: the view model comes from a factory that passes the resolver on to
 * Create, and the page component joins the same builder through RegisterPageView.
 */
#include "game/pages/settings/username/UISettingUserNameInputLifeTimeScope.h"

#include "game/pages/settings/username/UISettingUserNameInput.h"
#include "game/pages/settings/username/UISettingUserNameInputMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UISettingUserNameInputLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UISettingUserNameInputMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UISettingUserNameInputMainViewModel::Create(r); });
  RegisterPageView<UISettingUserNameInput>(builder);
}

}  // namespace nerolu
