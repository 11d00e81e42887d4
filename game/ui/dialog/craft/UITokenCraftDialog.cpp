#include "game/ui/dialog/craft/UITokenCraftDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITokenCraftDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITokenCraftDialog>("UITokenCraftDialog");
}

void UITokenCraftDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITokenCraftDialogViewModel>();
}

}  // namespace nerolu
