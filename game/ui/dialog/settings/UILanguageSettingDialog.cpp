#include "game/ui/dialog/settings/UILanguageSettingDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UILanguageSettingDialog::RegisterComponent() {
  RegisterGameDialogComponent<UILanguageSettingDialog>("UILanguageSettingDialog");
}

void UILanguageSettingDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UILanguageSettingDialogViewModel>();
}

}  // namespace nerolu
