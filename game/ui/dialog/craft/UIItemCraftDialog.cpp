#include "game/ui/dialog/craft/UIItemCraftDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIItemCraftDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIItemCraftDialog>("UIItemCraftDialog");
}

void UIItemCraftDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIItemCraftDialogViewModel>();
}

}  // namespace nerolu
