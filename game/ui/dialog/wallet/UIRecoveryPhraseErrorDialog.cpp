#include "game/ui/dialog/wallet/UIRecoveryPhraseErrorDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIRecoveryPhraseErrorDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIRecoveryPhraseErrorDialog>("UIRecoveryPhraseErrorDialog");
}

}  // namespace nerolu
