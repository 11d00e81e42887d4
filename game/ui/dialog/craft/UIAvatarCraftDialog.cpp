#include "game/ui/dialog/craft/UIAvatarCraftDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIAvatarCraftDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIAvatarCraftDialog>("UIAvatarCraftDialog");
}

void UIAvatarCraftDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAvatarCraftDialogViewModel>();
}

}  // namespace nerolu
