/*
 * Teaches the component registry to fill the two components of the account deletion page from
 * template JSON: the view takes the common UI fields and then the paths of its two input links,
 * while the lifetime scope reads nothing.
 */
#include "game/pages/settings/deletion/DeleteAccountPageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/settings/deletion/UIDeleteAccount.h"
#include "game/pages/settings/deletion/UIDeleteAccountLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void DeleteAccountPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UIDeleteAccount>("UIDeleteAccount", [](UIDeleteAccount& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // A key that is missing or not a string leaves the link as it was, so a template may omit
    // either field.
    if (const auto it = j.find("emailVerificationInputField"); it != j.end() && it->is_string())
      ui.emailVerificationInputField.SetPath(it->get<std::string>());
    if (const auto it = j.find("googleAuthenticatorInputField"); it != j.end() && it->is_string())
      ui.googleAuthenticatorInputField.SetPath(it->get<std::string>());
  });
  plat::ComponentRegistry::Register<UIDeleteAccountLifeTimeScope>(
      "UIDeleteAccountLifeTimeScope", [](UIDeleteAccountLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
