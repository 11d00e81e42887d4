/*
 * Fills state settings from JSON, member by member. Settings hold a list of states, and a state
 * holds its events and possibly a whole settings object of its own, so reading recurses to the
 * depth of the JSON. Members left out keep the value the target already had.
 */
#include "framework/logic/KivStateSettings.h"

#include <nlohmann/json.hpp>

namespace kiv {

namespace {

// A null counts as absent, so the default survives; a value of the wrong type makes get_to throw.
template <class V>
void Read(const nlohmann::json& j, const char* key, V& value) {
  const auto it = j.find(key);
  if (it != j.end() && !it->is_null()) it->get_to(value);
}

}  // namespace

void from_json(const nlohmann::json& j, KivStateEventData& value) {
  Read(j, "eventName", value.eventName);
  Read(j, "stateName", value.stateName);
}

void from_json(const nlohmann::json& j, KivStateData& value) {
  Read(j, "isEnable", value.isEnable);
  Read(j, "stateName", value.stateName);
  Read(j, "comment", value.comment);
  Read(j, "implementStateName", value.implementStateName);
  Read(j, "eventList", value.eventList);
  Read(j, "tagList", value.tagList);
  Read(j, "isAutoChange", value.isAutoChange);
  Read(j, "isMakeCheckFunction", value.isMakeCheckFunction);
  Read(j, "isMakePopFunction", value.isMakePopFunction);
  Read(j, "isMakeEndFunction", value.isMakeEndFunction);
  const auto nested = j.find("StateSettings");
  // Anything but an object is passed over without an error, unlike the members above. An object
  // goes to the KivStateSettings overload below, whose "stateList" comes back to this function for
  // each nested state.
  if (nested != j.end() && nested->is_object()) {
    value.StateSettings = std::make_shared<KivStateSettings>();
    nested->get_to(*value.StateSettings);
  }
}

void from_json(const nlohmann::json& j, KivStateSettings& value) {
  Read(j, "namespaceValue", value.namespaceValue);
  Read(j, "ownerClassName", value.ownerClassName);
  Read(j, "outputScriptPath", value.outputScriptPath);
  Read(j, "outputAssetPath", value.outputAssetPath);
  Read(j, "stateName", value.stateName);
  Read(j, "smName", value.smName);
  Read(j, "subName", value.subName);
  Read(j, "isSyncInitStateNameChange", value.isSyncInitStateNameChange);
  Read(j, "initState", value.initState);
  Read(j, "stateList", value.stateList);
}

}  // namespace kiv
