#include "game/ui/dialog/deck/UIAddNewZoneDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIAddNewZoneDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIAddNewZoneDialog>("UIAddNewZoneDialog");
}

void UIAddNewZoneDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAddNewZoneDialogViewModel>();
}

}  // namespace nerolu
