#include "game/ui/dialog/shop/UITShopBuyDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITShopBuyDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITShopBuyDialog>("UITShopBuyDialog");
}

void UITShopBuyDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITShopBuyDialogViewModel>();
}

}  // namespace nerolu
