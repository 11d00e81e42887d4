/*
 * Registers the other-settings page's view and its view model; the latter comes from its own
 * Create, which also injects it, so no Inject call is needed here.
 */
#include "game/pages/settings/other/UISettingOtherLifeTimeScope.h"

#include "game/pages/settings/other/UISettingOther.h"
#include "game/pages/settings/other/UISettingOtherMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UISettingOtherLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UISettingOtherMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UISettingOtherMainViewModel::Create(r); });
  RegisterPageView<UISettingOther>(builder);
}

}  // namespace nerolu
