#include "game/ui/dialog/transfer/UIConfirmTransferTokenDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIConfirmTransferTokenDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmTransferTokenDialog>("UIConfirmTransferTokenDialog");
}

void UIConfirmTransferTokenDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmTransferTokenDialogViewModel>();
}

}  // namespace nerolu
