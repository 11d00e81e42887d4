#include "game/ui/dialog/document/UIExternalLinkDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIExternalLinkDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIExternalLinkDialog>("UIExternalLinkDialog");
}

void UIExternalLinkDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIExternalLinkDialogViewModel>();
}

}  // namespace nerolu
