/*
 * Tells the component registry how to build the profile page's two component types from template
 * JSON, and the web navigation how to build the page parameter for "UserGroups".
 * RegisterComponents only stores callbacks: the field readers run when a template is read, the
 * factory when that destination is resolved.
 */
#include "game/pages/settings/profile/SettingProfilePageRegistrations.h"

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/device/webview/WebViewController.h"
#include "framework/ui/base/UIBase.h"
#include "game/app/util/WebViewNavigation.h"
#include "game/pages/settings/profile/UISettingProfile.h"
#include "game/pages/settings/profile/UISettingProfileLifeTimeScope.h"
#include "game/pages/settings/profile/UISettingProfilePageParameter.h"
#include "game/ui/controls/button/UIBlueSettingButton.h"
#include "game/ui/frame/avatar/UIAvatarParts.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void SettingProfilePageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UISettingProfile>("UISettingProfile", [](UISettingProfile& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // A key that is missing or does not hold a string leaves its link as it was, so a template may
    // omit parts. The view looks its links up with Get and checks the result before use.
    const auto link = [&j](const char* key, auto& target) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
    };
    link("profileIconButton", ui.profileIconButton);
    link("profileNameButton", ui.profileNameButton);
    link("profileCommunityButton", ui.profileCommunityButton);
    link("profileInvitationCodeButton", ui.profileInvitationCodeButton);
    link("profileSupportIdButton", ui.profileSupportIdButton);
    link("beginnersGuideObject", ui.beginnersGuideObject);
    link("profileWebViewController", ui.profileWebViewController);
    link("profileWebViewButton", ui.profileWebViewButton);
  });
  // This type reads no fields from its template, so its reader is empty.
  plat::ComponentRegistry::Register<UISettingProfileLifeTimeScope>(
      "UISettingProfileLifeTimeScope", [](UISettingProfileLifeTimeScope&, const nlohmann::json&) {});
  // A web page's "Navigate" to "UserGroups" opens this page with its join dialog.
  WebViewNavigation::SetPageParameterFactory("UserGroups", [] {
    // Built anew on each call, so the flag set here is not shared between two openings of the
    // page.
    auto parameter = std::make_shared<UISettingProfilePageParameter>();
    parameter->OpenCommunityJoinDialogOnStart = true;
    return parameter;
  });
}

}  // namespace nerolu
