/*
 * Registers two view models in the root scope, each behind its own check, so that calling this
 * again leaves an earlier filling alone.
 */
#include "game/pages/wallet/subpages/WalletSendPageRegistrations.h"

#include "game/app/boot/ProjectRegistrations.h"
#include "game/pages/wallet/subpages/transfernft/UIWalletV2WalletTransferNftViewModel.h"
#include "game/pages/wallet/subpages/transfertoken/UIWalletV2WalletTransferTokenViewModel.h"

namespace nerolu {

void WalletSendPageRegistrations::InstallRootRegistrations() {
  auto& root = ProjectRegistrations::RootScope();
  // The name is the key for both the check and the filling; if the two strings differed, the check
  // would stay false and a repeated call would fill again.
  if (!root.IsFilled("UIWalletV2WalletTransferTokenViewModel")) {
    root.Fill("UIWalletV2WalletTransferTokenViewModel", [](plat::di::ContainerBuilder& builder) {
      builder.Register<UIWalletV2WalletTransferTokenViewModel>();
    });
  }
  if (!root.IsFilled("UIWalletV2WalletTransferNftViewModel")) {
    root.Fill("UIWalletV2WalletTransferNftViewModel", [](plat::di::ContainerBuilder& builder) {
      builder.Register<UIWalletV2WalletTransferNftViewModel>();
    });
  }
}

}  // namespace nerolu
