#pragma once
// ActionStateSettings: one authored action-state definition (a settings asset), with
// its state entries (ActionStateSettingsData) and variable entries
// (ActionStateVariableData). A definition may inherit from a parent definition and its
// states may pull in shared action lists (ActionListSettings).
//
// JSON members keep the field names below. A reference to another asset ("Parent",
// "PreActionListSettings", "PostActionListSettings") is either the asset itself as an
// inline object or its address as a string; an address is kept in the matching
// ...Address field and resolved by ActionStateSettingsLoader.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/variable/VariableContainerType.h"
#include "framework/logic/actionstate/ActionData.h"
#include "framework/logic/actionstate/ActionListSettings.h"

namespace kiv {

/// One state entry of a definition.
struct ActionStateSettingsData {
  /// The state's name; its id is Kiv::H(StateName). Entries with an empty name are ignored.
  std::string StateName;
  /// The state is switched off.
  bool IsOff = false;
  /// The state starts over when its life time has passed.
  bool IsLoop = false;
  /// Not read at run time.
  bool IsKeepActionTimeRate = false;
  std::string Comment;
  /// The state's duration in seconds; 0 or less: none.
  float LifeTimeSec = 0.0f;
  /// Replace a state of the same name from a parent or an earlier entry.
  bool IsOverride = false;
  /// The state that follows this one; empty: none.
  std::string DefaultNextStateName;
  std::vector<std::shared_ptr<ActionData>> ActionList;
  /// Actions placed before the state's own (null: none).
  std::shared_ptr<ActionListSettings> PreActionListSettings;
  std::string PreActionListSettingsAddress;
  /// Actions placed after the state's own (null: none).
  std::shared_ptr<ActionListSettings> PostActionListSettings;
  std::string PostActionListSettingsAddress;
};

/// One variable entry of a definition.
struct ActionStateVariableData {
  std::string Name;
  VariableContainerType Type = VariableContainerType::String;
  /// The initial value written as text.
  std::string Value;
  std::string Comment;
  /// The variable cannot be overwritten.
  bool IsConst = false;
  /// Not read at run time.
  bool IsInvalidValue = false;
};

struct ActionStateSettings {
  /// The state entered first; empty: this asset names none.
  std::string InitStateName;
  /// Start over from the first state when a state without a next state ends.
  bool IsLoop = false;
  std::string Comment;
  /// The definition this one inherits from (null: none).
  std::shared_ptr<ActionStateSettings> Parent;
  std::string ParentAddress;
  std::vector<ActionStateSettingsData> ActionStateList;
  /// The path under which the game knows the asset.
  std::string FilePath;
  /// The variables of a player of this definition (none: absent).
  std::optional<std::vector<ActionStateVariableData>> VariableList;
};

void from_json(const nlohmann::json& j, ActionStateSettingsData& data);
void from_json(const nlohmann::json& j, ActionStateVariableData& data);
void from_json(const nlohmann::json& j, ActionStateSettings& settings);

}  // namespace kiv
