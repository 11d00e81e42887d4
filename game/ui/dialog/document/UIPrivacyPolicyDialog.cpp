#include "game/ui/dialog/document/UIPrivacyPolicyDialog.h"

#include "game/ui/dialog/GameDialogRegistration.h"

namespace nerolu {

void UIPrivacyPolicyDialog::RegisterComponent() {
  // No handler of its own: the template's close button names the base's "OnClickCancel".
  RegisterGameDialogComponent<UIPrivacyPolicyDialog>("UIPrivacyPolicyDialog", {}, [](UIPrivacyPolicyDialog& d, const nlohmann::json& j) {
    ReadDocumentDialogContent(d.contentText, j);
  });
}

void UIPrivacyPolicyDialog::RegisterViewModel(plat::di::ContainerBuilder& builder) {
  builder.Register<UIPrivacyPolicyDialogViewModel>();
}

}  // namespace nerolu
