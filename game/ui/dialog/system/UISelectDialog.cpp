#include "game/ui/dialog/system/UISelectDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UISelectDialog::RegisterComponent() {
  RegisterGameDialogComponent<UISelectDialog>("UISelectDialog");
}

void UISelectDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISelectDialogViewModel>();
}

}  // namespace nerolu
