/*
 * Reads a reusable action list; a missing or null "ActionList" keeps the current entries, a
 * present one replaces them all.
 */
#include "framework/logic/actionstate/ActionListSettings.h"

namespace kiv {

void from_json(const nlohmann::json& j, ActionListSettings& settings) {
  settings.Comment = j.value("Comment", settings.Comment);
  if (const auto it = j.find("ActionList"); it != j.end() && !it->is_null()) {
    settings.ActionList = it->get<std::vector<std::shared_ptr<ActionData>>>();
  }
}

}  // namespace kiv
