#include "game/ui/dialog/market/UISaleOfExhibitDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UISaleOfExhibitDialog::RegisterComponent() {
  RegisterGameDialogComponent<UISaleOfExhibitDialog>("UISaleOfExhibitDialog");
}

void UISaleOfExhibitDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISaleOfExhibitDialogViewModel>();
}

}  // namespace nerolu
