#include "game/ui/dialog/tackle/UITackleBoostDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITackleBoostDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITackleBoostDialog>("UITackleBoostDialog");
}

void UITackleBoostDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITackleBoostDialogViewModel>();
}

}  // namespace nerolu
