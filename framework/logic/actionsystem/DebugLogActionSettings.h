#pragma once
// DebugLogActionSettings: the settings object of debug-log actions, read from JSON as
// {"$type": "DebugLogActionSettings", "message": text}.

#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionSettingsBase.h"
#include "framework/logic/actionsystem/DebugLogActionStateSystem.h"

namespace kiv {

class DebugLogActionSettings : public ActionSettingsBase, public IDebugLogActionData {
 public:
  /// The "$type" name of the settings in JSON.
  static constexpr const char* TypeName = "DebugLogActionSettings";

  std::string message;

  [[nodiscard]] std::string ActionName() const override { return DebugLogActionStateSystem::Const::ActionName; }
  [[nodiscard]] std::int64_t ActionId() const override { return DebugLogActionStateSystem::Const::ActionId; }
  [[nodiscard]] std::string Message() const override { return message; }
};

}  // namespace kiv
