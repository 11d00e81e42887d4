#include "game/ui/dialog/transfer/UIConfirmTransferNFTDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIConfirmTransferNFTDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmTransferNFTDialog>("UIConfirmTransferNFTDialog");
}

void UIConfirmTransferNFTDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmTransferNFTDialogViewModel>();
}

}  // namespace nerolu
