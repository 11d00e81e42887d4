#include "game/ui/dialog/wallet/UIReceiveWalletDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIReceiveWalletDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIReceiveWalletDialog>("UIReceiveWalletDialog");
}

void UIReceiveWalletDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIReceiveWalletDialogViewModel>();
}

}  // namespace nerolu
