/*
 * Emits the shared craft dialog's member bodies for the capsule fields and registers the view's
 * name.
 */
#include "game/ui/dialog/craft/UICapsuleCraftDialog.h"

#include "game/ui/dialog/craft/UICraftDialogMembers.h"

namespace nerolu {

template class UICraftDialog<UICapsuleCraftDialog, UICapsuleCraftDialogFields>;

void UICapsuleCraftDialog::RegisterComponent() { RegisterCraftComponent("UICapsuleCraftDialog"); }

}  // namespace nerolu
