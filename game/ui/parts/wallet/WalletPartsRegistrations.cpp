/*
 * Fills the root scope's three places for the wallet flow's secret-holding view models, each under
 * its type's name. IsFilled comes before Fill, so a place that is already filled keeps its
 * registration and a repeated call changes nothing. The three checks are independent: one filled
 * place does not stop the others.
 */
#include "game/ui/parts/wallet/WalletPartsRegistrations.h"

#include "game/app/boot/ProjectRegistrations.h"
#include "game/ui/parts/wallet/UIWalletNewImportWalletViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"
#include "game/ui/parts/wallet/UIWalletV2WalletMakePasscodeViewModel.h"

namespace nerolu {

void WalletPartsRegistrations::InstallRootRegistrations() {
  auto& root = ProjectRegistrations::RootScope();
  if (!root.IsFilled("UIWalletV2WalletMakePasscodeViewModel")) {
    // The lambda only describes the registration; the view model is not built here.
    root.Fill("UIWalletV2WalletMakePasscodeViewModel",
              [](plat::di::ContainerBuilder& builder) { builder.Register<UIWalletV2WalletMakePasscodeViewModel>(); });
  }
  if (!root.IsFilled("UIWalletV2SecretPhraseViewModel")) {
    root.Fill("UIWalletV2SecretPhraseViewModel",
              [](plat::di::ContainerBuilder& builder) { builder.Register<UIWalletV2SecretPhraseViewModel>(); });
  }
  if (!root.IsFilled("UIWalletNewImportWalletViewModel")) {
    root.Fill("UIWalletNewImportWalletViewModel",
              [](plat::di::ContainerBuilder& builder) { builder.Register<UIWalletNewImportWalletViewModel>(); });
  }
}

}  // namespace nerolu
