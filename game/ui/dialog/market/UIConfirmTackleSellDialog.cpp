#include "game/ui/dialog/market/UIConfirmTackleSellDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIConfirmTackleSellDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmTackleSellDialog>("UIConfirmTackleSellDialog");
}

void UIConfirmTackleSellDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmTackleSellDialogViewModel>();
}

}  // namespace nerolu
