#include "game/ui/dialog/shop/UIAlertZavoButtonDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIAlertZavoButtonDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIAlertZavoButtonDialog>("UIAlertZavoButtonDialog");
}

void UIAlertZavoButtonDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIAlertZavoButtonDialogViewModel>();
}

}  // namespace nerolu
