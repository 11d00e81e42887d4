#include "game/ui/dialog/wallet/UINoWalletDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UINoWalletDialog::RegisterComponent() {
  RegisterGameDialogComponent<UINoWalletDialog>("UINoWalletDialog");
}

void UINoWalletDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UINoWalletDialogViewModel>();
}

}  // namespace nerolu
