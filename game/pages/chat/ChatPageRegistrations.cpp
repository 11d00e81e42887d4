/*
 * Tells the registry how to fill a chat page from its template's JSON, shared fields first and
 * then two component links, while the scope reads nothing.
 */
#include "game/pages/chat/ChatPageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/device/webview/WebViewController.h"
#include "framework/ui/base/UIBase.h"
#include "game/pages/chat/UIChat.h"
#include "game/pages/chat/UIChatLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void ChatPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UIChat>("UIChat", [](UIChat& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // A missing key or a non-string value leaves the link unchanged. The generic target lets one
    // lambda serve both link types.
    const auto link = [&j](const char* key, auto& target) {
      if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
    };
    link("webViewController", ui.webViewController);
    link("centerLoading", ui.centerLoading);
  });
  plat::ComponentRegistry::Register<UIChatLifeTimeScope>("UIChatLifeTimeScope",
                                                         [](UIChatLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
