/*
 * Registers the e-mail change page's view and lifetime scope with the component registry. The view
 * takes the common UI fields first and then its links, each under the JSON key that equals the
 * member's name; the scope takes nothing from its JSON.
 */
#include "game/pages/settings/email/ChangeEmailPageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/settings/email/UIChangeEmail.h"
#include "game/pages/settings/email/UIChangeEmailLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

namespace {

// A template because the links point to different component types, though all of them take a path.
// A missing key or a value that is not a string leaves the link untouched.
template <class Link>
void ReadLink(const nlohmann::json& j, const char* key, Link& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->template get<std::string>());
}

}  // namespace

void ChangeEmailPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UIChangeEmail>("UIChangeEmail", [](UIChangeEmail& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    ReadLink(j, "content", ui.content);
    ReadLink(j, "titleText", ui.titleText);
    ReadLink(j, "newEmailInputField", ui.newEmailInputField);
    ReadLink(j, "googleAuthenticatorInputField", ui.googleAuthenticatorInputField);
    ReadLink(j, "passcodeField", ui.passcodeField);
    ReadLink(j, "changeEmailObj", ui.changeEmailObj);
    ReadLink(j, "confirmObj", ui.confirmObj);
  });
  plat::ComponentRegistry::Register<UIChangeEmailLifeTimeScope>("UIChangeEmailLifeTimeScope",
                                                                [](UIChangeEmailLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
