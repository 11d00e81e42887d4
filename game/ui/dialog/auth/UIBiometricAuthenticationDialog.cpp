#include "game/ui/dialog/auth/UIBiometricAuthenticationDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIBiometricAuthenticationDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIBiometricAuthenticationDialog>("UIBiometricAuthenticationDialog");
}

}  // namespace nerolu
