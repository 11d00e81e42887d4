#include "game/ui/dialog/avatar/UIAvatarSelectDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIAvatarSelectDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIAvatarSelectDialog>("UIAvatarSelectDialog");
}

void UIAvatarSelectDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAvatarSelectDialogViewModel>();
}

}  // namespace nerolu
