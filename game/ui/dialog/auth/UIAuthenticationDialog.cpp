#include "game/ui/dialog/auth/UIAuthenticationDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"
#include "game/ui/dialog/auth/UIAuthenticationDialogRepository.h"

namespace nerolu {

void UIAuthenticationDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIAuthenticationDialog>("UIAuthenticationDialog");
}

void UIAuthenticationDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAuthenticationDialogViewModel>();
  // One repository serves every opening, bound to the one view model.
  UIAuthenticationDialogRepository::Register(builder);
}

}  // namespace nerolu
