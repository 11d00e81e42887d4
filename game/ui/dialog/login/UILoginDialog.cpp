#include "game/ui/dialog/login/UILoginDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UILoginDialog::RegisterComponent() {
  RegisterGameDialogComponent<UILoginDialog>("UILoginDialog");
}

void UILoginDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UILoginDialogViewModel>();
}

}  // namespace nerolu
