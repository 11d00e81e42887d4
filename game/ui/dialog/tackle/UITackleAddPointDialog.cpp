#include "game/ui/dialog/tackle/UITackleAddPointDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITackleAddPointDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITackleAddPointDialog>("UITackleAddPointDialog");
}

void UITackleAddPointDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleAddPointDialogViewModel>();
}

}  // namespace nerolu
