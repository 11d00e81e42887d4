/*
 * Tells the component registry how to fill each component from its JSON: the page view gets its
 * base fields, a path and a card template, and the scope gets nothing.
 */
#include "game/pages/ranking/resulthistory/ResultHistoryPageRegistrations.h"

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/base/UIBase.h"
#include "game/pages/ranking/resulthistory/UIResultHistory.h"
#include "game/pages/ranking/resulthistory/UIResultHistoryLifeTimeScope.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

void ResultHistoryPageRegistrations::RegisterComponents() {
  plat::ComponentRegistry::Register<UIResultHistory>("UIResultHistory", [](UIResultHistory& ui, const nlohmann::json& j) {
    kiv::UIBase::ReadTemplateFields(ui, j);
    if (const auto it = j.find("scrollContentBg"); it != j.end() && it->is_string())
      ui.scrollContentBg.SetPath(it->get<std::string>());
    // A missing or null template leaves the pointer empty; any other value that is not an object
    // throws, so a reference written as text fails at reading and not when a card is made.
    if (const auto it = j.find("resultHistoryPrefab"); it != j.end() && !it->is_null()) {
      if (!it->is_object()) throw std::invalid_argument("resultHistoryPrefab is an object written inline");
      ui.resultHistoryPrefab = plat::ObjectTreeReader::ReadDetached(*it);
    }
  });
  plat::ComponentRegistry::Register<UIResultHistoryLifeTimeScope>(
      "UIResultHistoryLifeTimeScope", [](UIResultHistoryLifeTimeScope&, const nlohmann::json&) {});
}

}  // namespace nerolu
