#include "game/ui/dialog/news/UINewsDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UINewsDialog::RegisterComponent() {
  RegisterGameDialogComponent<UINewsDialog>("UINewsDialog");
}

}  // namespace nerolu
