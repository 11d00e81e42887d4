#include "game/ui/dialog/transfer/UITransferNFTDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITransferNFTDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITransferNFTDialog>("UITransferNFTDialog");
}

void UITransferNFTDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITransferNFTDialogViewModel>();
}

}  // namespace nerolu
