#include "game/ui/dialog/tackle/UITacklePowerUpDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITacklePowerUpDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITacklePowerUpDialog>("UITacklePowerUpDialog");
}

void UITacklePowerUpDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITacklePowerUpDialogViewModel>();
}

}  // namespace nerolu
