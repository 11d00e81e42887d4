#include "game/ui/dialog/bridge/UIConfirmBridgeTokenDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIConfirmBridgeTokenDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIConfirmBridgeTokenDialog>("UIConfirmBridgeTokenDialog");
}

void UIConfirmBridgeTokenDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIConfirmBridgeTokenDialogViewModel>();
}

}  // namespace nerolu
