/*
 * Fills the profile page's container with the page view and a view model, the latter through a
 * factory that picks the online or offline class when it runs.
 */
#include "game/pages/settings/profile/UISettingProfileLifeTimeScope.h"

#include "game/pages/settings/profile/UISettingProfile.h"
#include "game/pages/settings/profile/UISettingProfileMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UISettingProfileLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UISettingProfileMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UISettingProfileMainViewModel::Create(r); });
  RegisterPageView<UISettingProfile>(builder);
}

}  // namespace nerolu
