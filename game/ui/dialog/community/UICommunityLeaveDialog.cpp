#include "game/ui/dialog/community/UICommunityLeaveDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UICommunityLeaveDialog::RegisterComponent() {
  RegisterGameDialogComponent<UICommunityLeaveDialog>("UICommunityLeaveDialog");
}

void UICommunityLeaveDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommunityLeaveDialogViewModel>();
}

}  // namespace nerolu
