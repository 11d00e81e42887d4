#include "game/ui/dialog/transfer/UITransferTokenDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITransferTokenDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITransferTokenDialog>("UITransferTokenDialog");
}

void UITransferTokenDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITransferTokenDialogViewModel>();
}

}  // namespace nerolu
