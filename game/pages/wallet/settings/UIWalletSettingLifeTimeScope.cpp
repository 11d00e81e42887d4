/*
 * Registers the main view model through its own factory, because Create looks up the frame's
 * models in the resolver, and then the page view that uses it.
 */
#include "game/pages/wallet/settings/UIWalletSettingLifeTimeScope.h"

#include "game/pages/wallet/settings/UIWalletSetting.h"
#include "game/pages/wallet/settings/UIWalletSettingMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIWalletSettingLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIWalletSettingMainViewModel>([](plat::di::IObjectResolver& r) { return UIWalletSettingMainViewModel::Create(r); });
  RegisterPageView<UIWalletSetting>(builder);
}

}  // namespace nerolu
