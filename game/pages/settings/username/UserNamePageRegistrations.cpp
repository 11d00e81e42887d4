/*
 * Ties two component type names to functions that fill a new component from its JSON template: the
 * page takes the shared fields and one path, its scope takes nothing.
 */
#include "game/pages/settings/username/UserNamePageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/settings/username/UISettingUserNameInput.h"
#include "game/pages/settings/username/UISettingUserNameInputLifeTimeScope.h"
#include "game/ui/controls/input/UIInputField.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void UserNamePageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UISettingUserNameInput>(
      "UISettingUserNameInput", [](UISettingUserNameInput& ui, const nlohmann::json& j) {
        kiv::UIBase::ReadTemplateFields(ui, j);
        // An entry that is absent or not a string is skipped, and the input field's path stays as
        // it was.
        if (const auto it = j.find("changeNameInputField"); it != j.end() && it->is_string())
          ui.changeNameInputField.SetPath(it->get<std::string>());
      });
  plat::ComponentRegistry::Register<UISettingUserNameInputLifeTimeScope>(
      "UISettingUserNameInputLifeTimeScope", [](UISettingUserNameInputLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
