#pragma once
// ActionSettingsBase: the base of the settings objects an action entry can reference.
// Subclasses are read from JSON by the "$type" name they register with RegisterType
// (C++ has no reflection); the framework registers DebugLogActionSettings itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "framework/logic/actionstate/IActionData.h"

namespace kiv {

class ActionSettingsBase : public IAction {
 public:
  /// Makes a settings object of one subclass from its JSON.
  using Creator = std::function<std::shared_ptr<ActionSettingsBase>(const nlohmann::json&)>;

  [[nodiscard]] std::string ActionName() const override { return {}; }
  [[nodiscard]] std::int64_t ActionId() const override { return 0; }

  /// Registers (or replaces) the creator of the subclass named `typeName`.
  static void RegisterType(const std::string& typeName, Creator creator);
  /// Reads a settings object: `j` must be an object whose "$type" names a registered
  /// subclass; null JSON is no object. Throws std::invalid_argument otherwise.
  [[nodiscard]] static std::shared_ptr<ActionSettingsBase> FromJson(const nlohmann::json& j);
};

}  // namespace kiv
