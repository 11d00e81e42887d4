#pragma once
// SetVariableActionStateSystem: writes a text variable, into the variable service's
// global container or into the player's container (which it gives the player when
// the player has none), and ends within its request. A constant variable of that name
// keeps its value.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionsystem/VariableActionStateSystemBase.h"

namespace kiv {

class ISetVariableActionData {
 public:
  virtual ~ISetVariableActionData() = default;
};

/// The parsed setup; JSON members "variableName", "variableValue", "isGlobal".
/// VariableKey is Kiv::H(variableName) when the setup text is not empty, else 0.
struct SetVariableActionStateSystemSetupData : VariableActionSetupData {
  std::string variableValue = "default";
};

class SetVariableActionStateSystem
    : public VariableActionStateSystemBase<SetVariableActionStateSystem, ISetVariableActionData,
                                           SetVariableActionStateSystemSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.SetVariableActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.SetVariableActionStateSystem");
  };
  using SetupData = SetVariableActionStateSystemSetupData;

  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() {
    return std::make_shared<SetVariableActionStateSystem>();
  }
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const IActionData& entry);
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

}  // namespace kiv
