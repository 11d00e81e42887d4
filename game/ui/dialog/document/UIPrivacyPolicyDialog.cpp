#include "game/ui/dialog/document/UIPrivacyPolicyDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIPrivacyPolicyDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIPrivacyPolicyDialog>("UIPrivacyPolicyDialog");
}

void UIPrivacyPolicyDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIPrivacyPolicyDialogViewModel>();
}

}  // namespace nerolu
