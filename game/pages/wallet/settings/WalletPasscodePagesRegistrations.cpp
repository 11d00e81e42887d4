/*
 * Tells the component registry how to fill the two passcode pages from template JSON: a page
 * view's reader runs the common field reader and then takes the page's own links, while the two
 * scopes get readers that take nothing from the JSON.
 */
#include "game/pages/wallet/settings/WalletPasscodePagesRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/wallet/settings/UIWalletMakePasscode.h"
#include "game/pages/wallet/settings/UIWalletMakePasscodeLifeTimeScope.h"
#include "game/pages/wallet/settings/UIWalletResetPasscode.h"
#include "game/pages/wallet/settings/UIWalletResetPasscodeLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

// A key that is absent or holds something other than a string leaves the link as it was instead of
// throwing, so a template may omit a field. The link receives a path, not the object itself.
template <class T>
void PasscodePagesLink(const nlohmann::json& j, const char* key, kiv::ComponentLink<T>& link) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) link.SetPath(it->get<std::string>());
}

}  // namespace

void WalletPasscodePagesRegistrations::RegisterComponents() {
  using plat::ComponentRegistry;
  // The string is the type name that templates use, so it has to change together with the
  // templates that mention it.
  ComponentRegistry::Register<UIWalletResetPasscode>(
      "UIWalletResetPasscode", [](UIWalletResetPasscode& ui, const nlohmann::json& j) {
        kiv::UIBase::ReadTemplateFields(ui, j);
        PasscodePagesLink(j, "inputFieldOfEmailVerificationCode", ui.inputFieldOfEmailVerificationCode);
        PasscodePagesLink(j, "inputFieldOfGoogleAuthenticatorCode", ui.inputFieldOfGoogleAuthenticatorCode);
      });
  ComponentRegistry::Register<UIWalletResetPasscodeLifeTimeScope>(
      "UIWalletResetPasscodeLifeTimeScope", [](UIWalletResetPasscodeLifeTimeScope&, const nlohmann::json&) {});
  ComponentRegistry::Register<UIWalletMakePasscode>(
      "UIWalletMakePasscode", [](UIWalletMakePasscode& ui, const nlohmann::json& j) {
        kiv::UIBase::ReadTemplateFields(ui, j);
        PasscodePagesLink(j, "enterPasscode", ui.enterPasscode);
        PasscodePagesLink(j, "messageText", ui.messageText);
        PasscodePagesLink(j, "incorrectText", ui.incorrectText);
      });
  ComponentRegistry::Register<UIWalletMakePasscodeLifeTimeScope>(
      "UIWalletMakePasscodeLifeTimeScope", [](UIWalletMakePasscodeLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
