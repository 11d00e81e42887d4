#include "game/ui/dialog/market/UIEditTacklePriceDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIEditTacklePriceDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIEditTacklePriceDialog>("UIEditTacklePriceDialog");
}

void UIEditTacklePriceDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIEditTacklePriceDialogViewModel>();
}

}  // namespace nerolu
