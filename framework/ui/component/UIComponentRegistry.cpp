/*
 * Ties the name of each framework UI type to the function that fills an instance from template
 * JSON. Types that need just the UIBase fields go through RegisterUI; the others name the reader
 * of their own class or of their family's base.
 */
#include "framework/ui/component/UIComponentRegistry.h"

#include "framework/ui/dialog/UIAlertDialog.h"
#include "framework/ui/camera/UICamera.h"
#include "framework/ui/fade/UIColorFade.h"
#include "framework/ui/dialog/UIConfirmDialog.h"
#include "framework/ui/cutscene/UICutSceneBase.h"
#include "framework/ui/dialog/UIFatalErrorDialog.h"
#include "framework/ui/loading/UILoadingBase.h"
#include "framework/ui/notification/UINotificationBase.h"
#include "framework/ui/base/UIPartsDisableAnimationBase.h"
#include "framework/ui/splash/UISimpleSplash.h"
#include "framework/ui/base/UITouchGuard.h"
#include "platform/assets/ComponentRegistry.h"

namespace kiv {

namespace {

// The lambda gives the registry a filler typed on T while the work stays in the UIBase reader.
// Fields that T adds are not read here, so a type with template fields of its own needs a separate
// registration.
template <class T>
void RegisterUI(const char* name) {
  plat::ComponentRegistry::Register<T>(name, [](T& ui, const nlohmann::json& j) { UIBase::ReadTemplateFields(ui, j); });
}

}  // namespace

void UIComponentRegistry::RegisterAll() {
  RegisterUI<UITouchGuard>("UITouchGuard");
  RegisterUI<UIPartsBase>("UIPartsBase");
  RegisterUI<UIPartsDisableAnimationBase>("UIPartsDisableAnimationBase");
  RegisterUI<UISplashBase>("UISplashBase");
  RegisterUI<UISimpleSplash>("UISimpleSplash");
  // The filler is empty, so JSON given for this type has no effect; the engine camera has to be
  // linked through SetEngineCamera.
  plat::ComponentRegistry::Register<UICamera>("UICamera", [](UICamera&, const nlohmann::json&) {});
  plat::ComponentRegistry::Register<UILoading>(
      "UILoading", [](UILoading& ui, const nlohmann::json& j) { UILoadingBase::ReadTemplateFields(ui, j); });
  plat::ComponentRegistry::Register<UIAlertDialog>(
      "UIAlertDialog", [](UIAlertDialog& ui, const nlohmann::json& j) { UIDialogBase::ReadTemplateFields(ui, j); });
  plat::ComponentRegistry::Register<UIConfirmDialog>(
      "UIConfirmDialog", [](UIConfirmDialog& ui, const nlohmann::json& j) { UIDialogBase::ReadTemplateFields(ui, j); });
  plat::ComponentRegistry::Register<UIFatalErrorDialog>("UIFatalErrorDialog", UIFatalErrorDialog::ReadTemplateFields);
  plat::ComponentRegistry::Register<UIColorFade>("UIColorFade", UIColorFade::ReadTemplateFields);
  plat::ComponentRegistry::Register<UINotification>(
      "UINotification", [](UINotification& ui, const nlohmann::json& j) { UINotificationBase::ReadTemplateFields(ui, j); });
  // Registered without a filler, as this type adds no fields to its base.
  plat::ComponentRegistry::Register<UIActiveCutScene>("UIActiveCutScene");
  plat::ComponentRegistry::Register<UITimeLineCutScene>("UITimeLineCutScene", UITimeLineCutScene::ReadTemplateFields);
}

}  // namespace kiv
