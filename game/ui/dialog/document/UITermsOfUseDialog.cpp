#include "game/ui/dialog/document/UITermsOfUseDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UITermsOfUseDialog::RegisterComponent() {
  // No handler of its own: the template's close button names the base's "OnClickCancel".
  RegisterGameDialogComponent<UITermsOfUseDialog>("UITermsOfUseDialog", {}, [](UITermsOfUseDialog& d, const nlohmann::json& j) {
    ReadDocumentDialogContent(d.contentText, j);
  });
}

void UITermsOfUseDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UITermsOfUseDialogViewModel>();
}

}  // namespace nerolu
