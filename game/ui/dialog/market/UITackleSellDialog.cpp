#include "game/ui/dialog/market/UITackleSellDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITackleSellDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITackleSellDialog>("UITackleSellDialog");
}

void UITackleSellDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleSellDialogViewModel>();
}

}  // namespace nerolu
