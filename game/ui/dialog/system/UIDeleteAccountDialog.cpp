#include "game/ui/dialog/system/UIDeleteAccountDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIDeleteAccountDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIDeleteAccountDialog>("UIDeleteAccountDialog");
}

}  // namespace nerolu
