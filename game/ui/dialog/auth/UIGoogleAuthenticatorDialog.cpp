#include "game/ui/dialog/auth/UIGoogleAuthenticatorDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIGoogleAuthenticatorDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIGoogleAuthenticatorDialog>("UIGoogleAuthenticatorDialog");
}

void UIGoogleAuthenticatorDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIGoogleAuthenticatorDialogViewModel>();
}

}  // namespace nerolu
