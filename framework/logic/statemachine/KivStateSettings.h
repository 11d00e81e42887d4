#pragma once
// KivStateSettings: the state-settings asset of a function state machine, loaded by
// address (FunctionStateMachine::LoadSettingsAsync). It lists an owner's states with their events (transitions that leave the
// state), tags, auto-change flag and nested sub-state settings. The text fields before
// `initState` and the generator flags belong to the editor-side code generator; the
// running program reads only initState, stateList and, per state, stateName,
// eventList, tagList, isAutoChange and StateSettings.
//
// JSON form: an object with the field names below; missing fields keep their defaults.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>


namespace kiv {

/// One transition: the event `eventName` leads to the state `stateName`.
struct KivStateEventData {
  std::string eventName;
  std::string stateName;
};

struct KivStateSettings;

/// One state of a settings asset.
struct KivStateData {
  bool isEnable = true;
  std::string stateName;
  std::string comment;
  std::string implementStateName;
  std::vector<KivStateEventData> eventList;
  std::vector<std::string> tagList;
  bool isAutoChange = false;
  bool isMakeCheckFunction = false;
  bool isMakePopFunction = false;
  bool isMakeEndFunction = false;
  /// This state's sub-states, or null.
  std::shared_ptr<KivStateSettings> StateSettings;

  /// implementStateName when it is not empty, else stateName (a generator name only).
  [[nodiscard]] const std::string& FuncStageName() const noexcept {
    return implementStateName.empty() ? stateName : implementStateName;
  }
};

struct KivStateSettings {
  std::string namespaceValue;
  std::string ownerClassName;
  std::string outputScriptPath;
  std::string outputAssetPath;
  std::string stateName;
  std::string smName;
  std::string subName;
  bool isSyncInitStateNameChange = false;
  /// The name of the initial state; no state is initial when it names none.
  std::string initState;
  std::vector<KivStateData> stateList;
};

void from_json(const nlohmann::json& j, KivStateEventData& value);
void from_json(const nlohmann::json& j, KivStateData& value);
void from_json(const nlohmann::json& j, KivStateSettings& value);

}  // namespace kiv
