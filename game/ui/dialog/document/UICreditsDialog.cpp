#include "game/ui/dialog/document/UICreditsDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UICreditsDialog::RegisterComponent() {
  // No handler of its own: the template's close button names the base's "OnClickCancel".
  RegisterGameDialogComponent<UICreditsDialog>("UICreditsDialog", {}, [](UICreditsDialog& d, const nlohmann::json& j) {
    ReadDocumentDialogContent(d.contentText, j);
  });
}

void UICreditsDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UICreditsDialogViewModel>();
}

}  // namespace nerolu
