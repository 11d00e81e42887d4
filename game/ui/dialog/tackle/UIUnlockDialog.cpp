#include "game/ui/dialog/tackle/UIUnlockDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIUnlockDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIUnlockDialog>("UIUnlockDialog");
}

void UIUnlockDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIUnlockDialogViewModel>();
}

}  // namespace nerolu
