#include "game/ui/dialog/market/UIRevokeTackleSellDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIRevokeTackleSellDialog::RegisterComponent() {
  RegisterGameDialogComponent<UIRevokeTackleSellDialog>("UIRevokeTackleSellDialog");
}

}  // namespace nerolu
