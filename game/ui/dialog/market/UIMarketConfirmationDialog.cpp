#include "game/ui/dialog/market/UIMarketConfirmationDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIMarketConfirmationDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIMarketConfirmationDialog>("UIMarketConfirmationDialog");
}

void UIMarketConfirmationDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIMarketConfirmationDialogViewModel>();
}

}  // namespace nerolu
