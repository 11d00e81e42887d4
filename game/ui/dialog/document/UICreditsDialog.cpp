#include "game/ui/dialog/document/UICreditsDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UICreditsDialog::RegisterComponent() {
  RegisterGameDialogComponent<UICreditsDialog>("UICreditsDialog");
}

void UICreditsDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UICreditsDialogViewModel>();
}

}  // namespace nerolu
