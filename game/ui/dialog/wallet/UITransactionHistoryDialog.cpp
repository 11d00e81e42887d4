#include "game/ui/dialog/wallet/UITransactionHistoryDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITransactionHistoryDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITransactionHistoryDialog>("UITransactionHistoryDialog");
}

void UITransactionHistoryDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITransactionHistoryDialogViewModel>();
}

}  // namespace nerolu
