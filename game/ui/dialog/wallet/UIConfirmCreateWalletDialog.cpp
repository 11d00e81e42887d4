#include "game/ui/dialog/wallet/UIConfirmCreateWalletDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIConfirmCreateWalletDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmCreateWalletDialog>("UIConfirmCreateWalletDialog");
}

void UIConfirmCreateWalletDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmCreateWalletDialogViewModel>(&UIConfirmCreateWalletDialogViewModel::Create);
}

}  // namespace nerolu
