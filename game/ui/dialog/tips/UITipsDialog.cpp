#include "game/ui/dialog/tips/UITipsDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITipsDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITipsDialog>("UITipsDialog");
}

void UITipsDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITipsDialogViewModel>();
}

}  // namespace nerolu
