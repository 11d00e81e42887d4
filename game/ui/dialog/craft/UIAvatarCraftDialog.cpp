/*
 * Emits the shared craft dialog's member bodies for the avatar fields and registers the view's
 * name.
 */
#include "game/ui/dialog/craft/UIAvatarCraftDialog.h"

#include "game/ui/dialog/craft/UICraftDialogMembers.h"

namespace nerolu {

template class UICraftDialog<UIAvatarCraftDialog, UIAvatarCraftDialogFields>;

void UIAvatarCraftDialog::RegisterComponent() { RegisterCraftComponent("UIAvatarCraftDialog"); }

}  // namespace nerolu
