#include "game/ui/dialog/wallet/UISaveRecoveryPhraseDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UISaveRecoveryPhraseDialog::RegisterComponent() {
  RegisterGameDialogComponent<UISaveRecoveryPhraseDialog>("UISaveRecoveryPhraseDialog");
}

void UISaveRecoveryPhraseDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UISaveRecoveryPhraseDialogViewModel>();
}

}  // namespace nerolu
