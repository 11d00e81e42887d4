#include "game/ui/dialog/shop/UIBuyZavoDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIBuyZavoDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIBuyZavoDialog>("UIBuyZavoDialog");
}

void UIBuyZavoDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIBuyZavoDialogViewModel>();
}

}  // namespace nerolu
