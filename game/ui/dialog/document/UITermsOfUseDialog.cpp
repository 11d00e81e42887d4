#include "game/ui/dialog/document/UITermsOfUseDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITermsOfUseDialog::RegisterComponent() {
  RegisterGameDialogComponent<UITermsOfUseDialog>("UITermsOfUseDialog");
}

void UITermsOfUseDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITermsOfUseDialogViewModel>();
}

}  // namespace nerolu
