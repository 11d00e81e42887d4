#include "game/ui/dialog/system/UIForcedUpdateDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIForcedUpdateDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIForcedUpdateDialog>("UIForcedUpdateDialog");
}

void UIForcedUpdateDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIForcedUpdateDialogViewModel>();
}

}  // namespace nerolu
