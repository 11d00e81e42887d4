#include "game/ui/dialog/settings/UIPerformanceSettingDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIPerformanceSettingDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIPerformanceSettingDialog>("UIPerformanceSettingDialog");
}

void UIPerformanceSettingDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIPerformanceSettingDialogViewModel>();
}

}  // namespace nerolu
