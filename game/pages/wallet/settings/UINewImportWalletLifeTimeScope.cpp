/*
 * Registers the import page's view model, built through its Create factory, and the page view in
 * one container, so that the page's Inject can resolve the model.
 */
#include "game/pages/wallet/settings/UINewImportWalletLifeTimeScope.h"

#include "game/pages/wallet/settings/UINewImportWallet.h"
#include "game/pages/wallet/settings/UINewImportWalletMainViewModel.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UINewImportWalletLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  builder.Register<UINewImportWalletMainViewModel>([](plat::di::IObjectResolver& r) { return UINewImportWalletMainViewModel::Create(r); });
  RegisterPageView<UINewImportWallet>(builder);
}

}  // namespace nerolu
