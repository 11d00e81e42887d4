#include "game/ui/dialog/wallet/UIWalletFatalErrorDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIWalletFatalErrorDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIWalletFatalErrorDialog>("UIWalletFatalErrorDialog");
}

void UIWalletFatalErrorDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIWalletFatalErrorDialogViewModel>();
}

}  // namespace nerolu
