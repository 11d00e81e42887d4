#include "game/ui/dialog/system/UIDownloadStartConfirmationDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIDownloadStartConfirmationDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIDownloadStartConfirmationDialog>("UIDownloadStartConfirmationDialog");
}

void UIDownloadStartConfirmationDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIDownloadStartConfirmationDialogViewModel>();
}

}  // namespace nerolu
