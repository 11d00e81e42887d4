#include "game/ui/dialog/system/UICacheClearDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UICacheClearDialog::RegisterComponent() {
  RegisterGameDialogComponent<UICacheClearDialog>("UICacheClearDialog");
}

}  // namespace nerolu
