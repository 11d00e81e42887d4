#include "game/ui/dialog/swap/UISwapTokenSelectDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UISwapTokenSelectDialog::RegisterComponent() {
  RegisterGameDialogComponent<UISwapTokenSelectDialog>("UISwapTokenSelectDialog");
}

void UISwapTokenSelectDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISwapTokenSelectDialogViewModel>();
}

}  // namespace nerolu
