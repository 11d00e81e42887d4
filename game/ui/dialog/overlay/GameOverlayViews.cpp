/*
 * Ties string names to the eight overlay view types, so that template data can create a view by
 * name and fill it from its JSON. Seven entries pass a small lambda that hands the new view to a
 * field reader of its framework base.
 */
#include "game/ui/dialog/overlay/GameOverlayViews.h"

#include <nlohmann/json.hpp>

#include "game/ui/dialog/overlay/UIBasicLoading.h"
#include "game/ui/dialog/overlay/UIBasicNotification.h"
#include "game/ui/dialog/overlay/UISampleCutScene.h"
#include "game/ui/dialog/overlay/UISampleDialog.h"
#include "game/ui/dialog/overlay/UISampleFade.h"
#include "game/ui/dialog/overlay/UISampleLoading.h"
#include "game/ui/dialog/overlay/UISampleNotification.h"
#include "game/ui/dialog/overlay/UISamplePageCommon.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

// The names are plain strings, separate from the C++ identifiers: renaming a class here leaves its
// template name as it was.
void GameOverlayViews::RegisterComponents() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<UIBasicLoading>(
      "UIBasicLoading", [](UIBasicLoading& ui, const nlohmann::json& j) { kiv::UILoadingBase::ReadTemplateFields(ui, j); });
  ComponentRegistry::Register<UIBasicNotification>("UIBasicNotification", [](UIBasicNotification& ui, const nlohmann::json& j) {
    kiv::UINotificationBase::ReadTemplateFields(ui, j);
  });
  // Registered without a field reader, so this entry passes no template JSON to the cut scene.
  ComponentRegistry::Register<UISampleCutScene>("UISampleCutScene");
  ComponentRegistry::Register<UISampleDialog>(
      "UISampleDialog", [](UISampleDialog& ui, const nlohmann::json& j) { kiv::UIDialogBase::ReadTemplateFields(ui, j); });
  ComponentRegistry::Register<UISampleFade>(
      "UISampleFade", [](UISampleFade& ui, const nlohmann::json& j) { kiv::UITimeLineFadeBase::ReadTemplateFields(ui, j); });
  ComponentRegistry::Register<UISampleLoading>(
      "UISampleLoading", [](UISampleLoading& ui, const nlohmann::json& j) { kiv::UILoadingBase::ReadTemplateFields(ui, j); });
  ComponentRegistry::Register<UISampleNotification>("UISampleNotification",
                                                    [](UISampleNotification& ui, const nlohmann::json& j) {
                                                      kiv::UINotificationBase::ReadTemplateFields(ui, j);
                                                    });
  // The reader is the general UIBase one, so no page-common fields are read through this entry.
  ComponentRegistry::Register<UISamplePageCommon>(
      "UISamplePageCommon", [](UISamplePageCommon& ui, const nlohmann::json& j) { kiv::UIBase::ReadTemplateFields(ui, j); });
}

}  // namespace nerolu
