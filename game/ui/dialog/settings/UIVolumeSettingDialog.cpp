#include "game/ui/dialog/settings/UIVolumeSettingDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIVolumeSettingDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIVolumeSettingDialog>("UIVolumeSettingDialog");
}

void UIVolumeSettingDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIVolumeSettingDialogViewModel>();
}

}  // namespace nerolu
