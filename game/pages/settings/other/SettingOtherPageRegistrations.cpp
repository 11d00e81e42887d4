/*
 * Ties two type names to the other-settings page's components and their JSON readers; the scope's
 * reader takes nothing.
 */
#include "game/pages/settings/other/SettingOtherPageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/settings/other/UISettingOther.h"
#include "game/pages/settings/other/UISettingOtherLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void SettingOtherPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UISettingOther>("UISettingOther", [](UISettingOther& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // The path is taken only when the key exists and holds a string. With "versionContent": 5, or
    // without the key, the link stays as it was and no error is raised.
    if (const auto it = j.find("versionContent"); it != j.end() && it->is_string())
      ui.versionContent.SetPath(it->get<std::string>());
  });
  plat::ComponentRegistry::Register<UISettingOtherLifeTimeScope>(
      "UISettingOtherLifeTimeScope", [](UISettingOtherLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
