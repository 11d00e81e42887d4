#include "game/ui/dialog/auth/UIAuthenticationDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIAuthenticationDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIAuthenticationDialog>("UIAuthenticationDialog");
}

void UIAuthenticationDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAuthenticationDialogViewModel>();
}

}  // namespace nerolu
