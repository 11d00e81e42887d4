#include "game/ui/dialog/community/UICommunityJoinDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UICommunityJoinDialog::RegisterComponent() {
  RegisterGameDialogComponent<UICommunityJoinDialog>("UICommunityJoinDialog");
}

void UICommunityJoinDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UICommunityJoinDialogViewModel>();
}

}  // namespace nerolu
