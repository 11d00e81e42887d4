// Part 3 of the dialog views' registrations (GameDialogViewRegistrations.h).

#include <nlohmann/json.hpp>

#include "game/ui/dialog/GameDialogViewRegistrations.h"
#include "game/ui/dialog/GameDialogViews.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu::game_dialog_views {

namespace {

// The lambda captures nothing, not even `name`; T alone sets one instantiation apart from another.
// All state of a dialog is thus in the component `d` and the JSON `j` that the reader is given.
template <class T>
void RegisterGameDialogPart3(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& d, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(d, j); });
}

}  // namespace

// The lines do not depend on each other, so their order carries no meaning here. What counts is
// that the whole list has run before a template that names one of these dialogs is instantiated.
void RegisterComponentsPart3() {
  RegisterGameDialogPart3<UITransactionHistoryDialog>("UITransactionHistoryDialog");
  RegisterGameDialogPart3<UITipsDialog>("UITipsDialog");
  RegisterGameDialogPart3<UIDeleteAccountDialog>("UIDeleteAccountDialog");
  RegisterGameDialogPart3<UIVolumeSettingDialog>("UIVolumeSettingDialog");
  RegisterGameDialogPart3<UIPerformanceSettingDialog>("UIPerformanceSettingDialog");
  RegisterGameDialogPart3<UIForcedUpdateDialog>("UIForcedUpdateDialog");
  RegisterGameDialogPart3<UIMaintenanceDialog>("UIMaintenanceDialog");
  RegisterGameDialogPart3<UILanguageSettingDialog>("UILanguageSettingDialog");
  RegisterGameDialogPart3<UIDownloadStartConfirmationDialog>("UIDownloadStartConfirmationDialog");
  RegisterGameDialogPart3<UITermsOfUseDialog>("UITermsOfUseDialog");
  RegisterGameDialogPart3<UIPrivacyPolicyDialog>("UIPrivacyPolicyDialog");
  RegisterGameDialogPart3<UICreditsDialog>("UICreditsDialog");
  RegisterGameDialogPart3<UICacheClearDialog>("UICacheClearDialog");
  RegisterGameDialogPart3<UINewsDialog>("UINewsDialog");
  RegisterGameDialogPart3<UICommunityJoinDialog>("UICommunityJoinDialog");
  RegisterGameDialogPart3<UICommunityLeaveDialog>("UICommunityLeaveDialog");
  RegisterGameDialogPart3<UIExternalLinkDialog>("UIExternalLinkDialog");
  RegisterGameDialogPart3<UISelectDialog>("UISelectDialog");
}

// Fifteen view models stand against eighteen components: UIDeleteAccountDialog, UICacheClearDialog
// and UINewsDialog have no entry here. Comparing the lengths of the two lists therefore does not
// tell whether a line was forgotten; compare the names.
void RegisterViewModelsPart3(plat::di::ContainerBuilder& builder) {
  builder.Register<UITransactionHistoryDialogViewModel>();
  builder.Register<UITipsDialogViewModel>();
  builder.Register<UIVolumeSettingDialogViewModel>();
  builder.Register<UIPerformanceSettingDialogViewModel>();
  builder.Register<UIForcedUpdateDialogViewModel>();
  builder.Register<UIMaintenanceDialogViewModel>();
  builder.Register<UILanguageSettingDialogViewModel>();
  builder.Register<UIDownloadStartConfirmationDialogViewModel>();
  builder.Register<UITermsOfUseDialogViewModel>();
  builder.Register<UIPrivacyPolicyDialogViewModel>();
  builder.Register<UICreditsDialogViewModel>();
  builder.Register<UICommunityJoinDialogViewModel>();
  builder.Register<UICommunityLeaveDialogViewModel>();
  builder.Register<UIExternalLinkDialogViewModel>();
  builder.Register<UISelectDialogViewModel>();
}

}  // namespace nerolu::game_dialog_views
