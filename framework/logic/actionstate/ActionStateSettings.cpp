/*
 * Fills the settings structs from JSON through from_json overloads that nlohmann::json finds by
 * argument type, so the lists of states and variables are read by the overloads here. A missing
 * key keeps the value the struct already has.
 */
#include "framework/logic/actionstate/ActionStateSettings.h"

#include <stdexcept>

namespace kiv {
namespace {

/// Reads an asset reference: an inline object into `inlineValue`, a string into `address`.
template <class T>
void ReadReference(const nlohmann::json& j, const char* key, std::shared_ptr<T>& inlineValue, std::string& address) {
  const auto it = j.find(key);
  // Missing and null both mean no reference, and neither output is changed.
  if (it == j.end() || it->is_null()) return;
  if (it->is_string()) {
    address = it->get<std::string>();
    return;
  }
  if (!it->is_object()) throw std::invalid_argument(std::string(key) + " must be an object or an address");
  // Parsed into a new object and handed over only when complete, so an exception leaves
  // inlineValue as it was.
  auto value = std::make_shared<T>();
  from_json(*it, *value);
  inlineValue = std::move(value);
}

}  // namespace

void from_json(const nlohmann::json& j, ActionStateSettingsData& data) {
  // The default passed is the field's current value. Only a missing key falls back to it; a value
  // of the wrong type, null included, throws.
  data.StateName = j.value("StateName", data.StateName);
  data.IsOff = j.value("IsOff", data.IsOff);
  data.IsLoop = j.value("IsLoop", data.IsLoop);
  data.IsKeepActionTimeRate = j.value("IsKeepActionTimeRate", data.IsKeepActionTimeRate);
  data.Comment = j.value("Comment", data.Comment);
  data.LifeTimeSec = j.value("LifeTimeSec", data.LifeTimeSec);
  data.IsOverride = j.value("IsOverride", data.IsOverride);
  data.DefaultNextStateName = j.value("DefaultNextStateName", data.DefaultNextStateName);
  // Lists are looked up by hand so that null is accepted like a missing key. An empty array, in
  // contrast, replaces the list with an empty one.
  if (const auto it = j.find("ActionList"); it != j.end() && !it->is_null()) {
    data.ActionList = it->get<std::vector<std::shared_ptr<ActionData>>>();
  }
  ReadReference(j, "PreActionListSettings", data.PreActionListSettings, data.PreActionListSettingsAddress);
  ReadReference(j, "PostActionListSettings", data.PostActionListSettings, data.PostActionListSettingsAddress);
}

void from_json(const nlohmann::json& j, ActionStateVariableData& data) {
  data.Name = j.value("Name", data.Name);
  // The type is stored in the JSON as the enum's integer value, not as a name.
  data.Type = static_cast<VariableContainerType>(j.value("Type", static_cast<std::int32_t>(data.Type)));
  data.Value = j.value("Value", data.Value);
  data.Comment = j.value("Comment", data.Comment);
  data.IsConst = j.value("IsConst", data.IsConst);
  data.IsInvalidValue = j.value("IsInvalidValue", data.IsInvalidValue);
}

void from_json(const nlohmann::json& j, ActionStateSettings& settings) {
  settings.InitStateName = j.value("InitStateName", settings.InitStateName);
  settings.IsLoop = j.value("IsLoop", settings.IsLoop);
  settings.Comment = j.value("Comment", settings.Comment);
  ReadReference(j, "Parent", settings.Parent, settings.ParentAddress);
  if (const auto it = j.find("ActionStateList"); it != j.end() && !it->is_null()) {
    settings.ActionStateList = it->get<std::vector<ActionStateSettingsData>>();
  }
  settings.FilePath = j.value("FilePath", settings.FilePath);
  if (const auto it = j.find("VariableList"); it != j.end() && !it->is_null()) {
    settings.VariableList = it->get<std::vector<ActionStateVariableData>>();
  }
}

}  // namespace kiv
