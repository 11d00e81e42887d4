/*
 * Instantiates the shared craft confirmation for token recipes and registers it without further
 * handlers or template fields.
 */
#include "game/ui/dialog/craft/UITokenCraftDialog.h"

#include "game/ui/dialog/craft/UICraftDialogMembers.h"

namespace nerolu {

template class UICraftDialog<UITokenCraftDialog, UITokenCraftDialogFields>;

void UITokenCraftDialog::RegisterComponent() { RegisterCraftComponent("UITokenCraftDialog"); }

}  // namespace nerolu
