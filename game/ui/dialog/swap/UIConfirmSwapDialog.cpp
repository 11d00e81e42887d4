#include "game/ui/dialog/swap/UIConfirmSwapDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIConfirmSwapDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmSwapDialog>("UIConfirmSwapDialog");
}

void UIConfirmSwapDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmSwapDialogViewModel>();
}

}  // namespace nerolu
