#include "game/ui/dialog/tackle/UIRepairDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIRepairDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIRepairDialog>("UIRepairDialog");
}

void UIRepairDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIRepairDialogViewModel>();
}

}  // namespace nerolu
