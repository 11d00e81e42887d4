#include "game/ui/dialog/market/UIMarketPurchaseDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIMarketPurchaseDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIMarketPurchaseDialog>("UIMarketPurchaseDialog");
}

void UIMarketPurchaseDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIMarketPurchaseDialogViewModel>();
}

}  // namespace nerolu
