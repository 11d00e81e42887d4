/*
 * Fills the settings page's container: the view model is registered through a factory lambda
 * because only Create picks the concrete class and injects it.
 */
#include "game/pages/settings/setting/UISettingLifeTimeScope.h"

#include "game/pages/settings/setting/UISetting.h"
#include "game/pages/settings/setting/UISettingMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UISettingLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UISettingMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UISettingMainViewModel::Create(r); });
  RegisterPageView<UISetting>(builder);
}

}  // namespace nerolu
