#include "game/ui/dialog/system/UIMaintenanceDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIMaintenanceDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIMaintenanceDialog>("UIMaintenanceDialog");
}

void UIMaintenanceDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIMaintenanceDialogViewModel>();
}

}  // namespace nerolu
