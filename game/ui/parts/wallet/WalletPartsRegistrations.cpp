#include "game/ui/parts/wallet/WalletPartsRegistrations.h"

#include "game/app/boot/ProjectRegistrations.h"
#include "game/ui/parts/wallet/UIWalletV2SecretPhraseViewModel.h"

namespace nerolu {

void WalletPartsRegistrations::InstallRootRegistrations() {
  auto& root = ProjectRegistrations::RootScope();
  if (!root.IsFilled("UIWalletV2SecretPhraseViewModel")) {
    root.Fill("UIWalletV2SecretPhraseViewModel",
              [](plat::di::ContainerBuilder& builder) { builder.Register<UIWalletV2SecretPhraseViewModel>(); });
  }
}

}  // namespace nerolu
