#include "game/ui/dialog/swap/UISlippageToleranceDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UISlippageToleranceDialog::RegisterComponent() {
  RegisterGameDialogComponent<UISlippageToleranceDialog>("UISlippageToleranceDialog");
}

void UISlippageToleranceDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISlippageToleranceDialogViewModel>();
}

}  // namespace nerolu
