#include "game/ui/dialog/wallet/UITransactionSubmitDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITransactionSubmitDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITransactionSubmitDialog>("UITransactionSubmitDialog");
}

void UITransactionSubmitDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITransactionSubmitDialogViewModel>();
}

}  // namespace nerolu
