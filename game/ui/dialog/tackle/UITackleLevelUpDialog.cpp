#include "game/ui/dialog/tackle/UITackleLevelUpDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITackleLevelUpDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITackleLevelUpDialog>("UITackleLevelUpDialog");
}

void UITackleLevelUpDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleLevelUpDialogViewModel>();
}

}  // namespace nerolu
