/*
 * Reads an action entry from JSON and works out the name and id it goes by. The entry's own
 * actionName wins over its settings object, and the settings object is itself built from JSON by
 * its "$type".
 */
#include "framework/logic/actionstate/ActionData.h"

#include <nlohmann/json.hpp>

#include "framework/core/util/Kiv.h"

namespace kiv {

std::string ActionData::ActionName() const {
  if (!actionName.empty()) return actionName;
  if (action) return action->ActionName();
  return {};
}

// Tests in the same order as ActionName, so id and name come from the same source.
std::int64_t ActionData::ActionId() const {
  if (!actionName.empty()) return Kiv::H(actionName);
  if (action) return action->ActionId();
  return 0;
}

void from_json(const nlohmann::json& j, ActionData& data) {
  // value() falls back only when the key is absent; an explicit null for a text or number throws.
  data.name = j.value("name", data.name);
  data.comment = j.value("comment", data.comment);
  data.isDisable = j.value("isDisable", data.isDisable);
  data.startDelaySec = j.value("startDelaySec", data.startDelaySec);
  data.lifeTimeSec = j.value("lifeTimeSec", data.lifeTimeSec);
  data.isWaiteBeforeActionsEnd = j.value("isWaiteBeforeActionsEnd", data.isWaiteBeforeActionsEnd);
  // Here a null is accepted and clears the action.
  if (const auto it = j.find("action"); it != j.end()) data.action = ActionSettingsBase::FromJson(*it);
  data.actionName = j.value("actionName", data.actionName);
  data.stringParam = j.value("stringParam", data.stringParam);
  data.paramType = j.value("paramType", data.paramType);
}

// A null array element stays in the list as a null pointer, so users of the list must check each
// entry.
void from_json(const nlohmann::json& j, std::shared_ptr<ActionData>& data) {
  if (j.is_null()) {
    data.reset();
    return;
  }
  data = std::make_shared<ActionData>();
  from_json(j, *data);
}

}  // namespace kiv
