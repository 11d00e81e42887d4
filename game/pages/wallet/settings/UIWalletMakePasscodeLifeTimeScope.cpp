/*
 * Sets up the make-passcode page's container: the view model comes from its Create, so that the
 * page's Inject can find it, and the page view is registered beside it.
 */
#include "game/pages/wallet/settings/UIWalletMakePasscodeLifeTimeScope.h"

#include "game/pages/wallet/settings/UIWalletMakePasscode.h"
#include "game/pages/wallet/settings/UIWalletMakePasscodeMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UIWalletMakePasscodeLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UIWalletMakePasscodeMainViewModel>(
      [](plat::di::IObjectResolver& r) { return UIWalletMakePasscodeMainViewModel::Create(r); });
  RegisterPageView<UIWalletMakePasscode>(builder);
}

}  // namespace nerolu
