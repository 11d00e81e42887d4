#include "game/ui/dialog/bridge/UIBridgeTokenDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIBridgeTokenDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIBridgeTokenDialog>("UIBridgeTokenDialog");
}

void UIBridgeTokenDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIBridgeTokenDialogViewModel>();
}

}  // namespace nerolu
