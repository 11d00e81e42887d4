#include "game/ui/dialog/market/UITMarketBuyDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITMarketBuyDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITMarketBuyDialog>("UITMarketBuyDialog");
}

void UITMarketBuyDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITMarketBuyDialogViewModel>();
}

}  // namespace nerolu
