/*
 * Fills the settings structs from JSON through the from_json overloads that nlohmann finds by
 * argument type. The overloads recurse: a state may carry a nested settings object, which is read
 * like the outermost one, so the depth follows the JSON.
 */
#include "framework/logic/statemachine/KivStateSettings.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"

namespace kiv {

void from_json(const nlohmann::json& j, KivStateEventData& value) {
  ReadOptional(j, "eventName", value.eventName);
  ReadOptional(j, "stateName", value.stateName);
}

void from_json(const nlohmann::json& j, KivStateData& value) {
  ReadOptional(j, "isEnable", value.isEnable);
  ReadOptional(j, "stateName", value.stateName);
  ReadOptional(j, "comment", value.comment);
  ReadOptional(j, "implementStateName", value.implementStateName);
  ReadOptional(j, "eventList", value.eventList);
  ReadOptional(j, "tagList", value.tagList);
  ReadOptional(j, "isAutoChange", value.isAutoChange);
  ReadOptional(j, "isMakeCheckFunction", value.isMakeCheckFunction);
  ReadOptional(j, "isMakePopFunction", value.isMakePopFunction);
  ReadOptional(j, "isMakeEndFunction", value.isMakeEndFunction);
  // Handled by hand because the field is a shared pointer where null means no sub-states. An
  // absent key, a null or any other non-object value leaves the pointer as it was.
  const auto nested = j.find("StateSettings");
  if (nested != j.end() && nested->is_object()) {
    // Allocated first because get_to writes into an existing object; an empty object {} therefore
    // gives non-null settings with an empty stateList.
    value.StateSettings = std::make_shared<KivStateSettings>();
    nested->get_to(*value.StateSettings);
  }
}

void from_json(const nlohmann::json& j, KivStateSettings& value) {
  ReadOptional(j, "namespaceValue", value.namespaceValue);
  ReadOptional(j, "ownerClassName", value.ownerClassName);
  ReadOptional(j, "outputScriptPath", value.outputScriptPath);
  ReadOptional(j, "outputAssetPath", value.outputAssetPath);
  ReadOptional(j, "stateName", value.stateName);
  ReadOptional(j, "smName", value.smName);
  ReadOptional(j, "subName", value.subName);
  ReadOptional(j, "isSyncInitStateNameChange", value.isSyncInitStateNameChange);
  ReadOptional(j, "initState", value.initState);
  ReadOptional(j, "stateList", value.stateList);
}

}  // namespace kiv
