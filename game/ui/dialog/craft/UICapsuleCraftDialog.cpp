#include "game/ui/dialog/craft/UICapsuleCraftDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UICapsuleCraftDialog::RegisterComponent() {
  RegisterGameDialogComponent<UICapsuleCraftDialog>("UICapsuleCraftDialog");
}

void UICapsuleCraftDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UICapsuleCraftDialogViewModel>();
}

}  // namespace nerolu
