#pragma once
// ActionListSettings: a reusable list of actions that states place before or after
// their own. JSON: {"Comment": text, "ActionList": [ActionData...]}.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/logic/actionstate/ActionData.h"

namespace kiv {

struct ActionListSettings {
  /// An author's note; not read at run time.
  std::string Comment;
  /// The shared entries, in order.
  std::vector<std::shared_ptr<ActionData>> ActionList;
};

void from_json(const nlohmann::json& j, ActionListSettings& settings);

}  // namespace kiv
