/*
 * Tells the component registry how to fill the craft page's view from template JSON, and registers
 * its scope, which reads no fields.
 */
#include "game/pages/craft/CraftPageRegistrations.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/craft/UICraft.h"
#include "game/pages/craft/UICraftLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

namespace {

// A key that is absent or holds something other than a string leaves the link as it was.
template <class T>
void CraftPageLink(const nlohmann::json& j, const char* key, T& target) {
  if (const auto it = j.find(key); it != j.end() && it->is_string()) target.SetPath(it->get<std::string>());
}

}  // namespace

void CraftPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UICraft>("UICraft", [](UICraft& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    // Unlike the links, a value of another type throws here. An absent key gives an empty address,
    // and the page then loads no state settings.
    ui.stateSettings = j.value("stateSettings", std::string());
    CraftPageLink(j, "pageListTab", ui.pageListTab);
    CraftPageLink(j, "listFrame", ui.listFrame);
    CraftPageLink(j, "checkBoxSelectedImage", ui.checkBoxSelectedImage);
    CraftPageLink(j, "checkBoxButton", ui.checkBoxButton);
  });
  plat::ComponentRegistry::Register<UICraftLifeTimeScope>("UICraftLifeTimeScope",
                                                          [](UICraftLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
