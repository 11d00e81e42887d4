/*
 * Tells the page's container how to make its main view model, through Create with the container's
 * own resolver, and which page view to hold beside it.
 */
#include "game/pages/wallet/settings/UIWalletResetPasscodeLifeTimeScope.h"

#include "game/pages/wallet/settings/UIWalletResetPasscode.h"
#include "game/pages/wallet/settings/UIWalletResetPasscodeMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIWalletResetPasscodeLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIWalletResetPasscodeMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIWalletResetPasscodeMainViewModel::Create(r); });
  RegisterPageView<UIWalletResetPasscode>(builder);
}

}  // namespace nerolu
