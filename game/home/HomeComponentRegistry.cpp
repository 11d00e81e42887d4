#include "game/home/HomeComponentRegistry.h"

#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/home/page/UIHome.h"
#include "game/home/scope/UIHomeLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"

namespace nerolu {

void HomeComponentRegistry::RegisterAll() {
  plat::ComponentRegistry::Register<UIHome>("UIHome", [](UIHome& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    ui.stateSettings = j.value("stateSettings", std::string());
    if (const auto it = j.find("gameStartBtn"); it != j.end() && it->is_string()) ui.gameStartBtn.SetPath(it->get<std::string>());
  });
  plat::ComponentRegistry::Register<UIHomeLifeTimeScope>("UIHomeLifeTimeScope",
                                                         [](UIHomeLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
