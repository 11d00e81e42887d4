#pragma once
// SwitchStateActionStateSystem: reads a text variable (global, or the player's) and,
// when it names a state, asks the player to change to it; ends within its request.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionsystem/VariableActionStateSystemBase.h"

namespace kiv {

class ISwitchStateActionData {
 public:
  virtual ~ISwitchStateActionData() = default;
};

/// The parsed setup; JSON members "variableName", "isGlobal". VariableKey is
/// Kiv::H(variableName) when the setup text is not empty, else 0.
struct SwitchStateActionStateSystemSetupData : VariableActionSetupData {};

class SwitchStateActionStateSystem
    : public VariableActionStateSystemBase<SwitchStateActionStateSystem, ISwitchStateActionData,
                                           SwitchStateActionStateSystemSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.SwitchStateActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.SwitchStateActionStateSystem");
  };
  using SetupData = SwitchStateActionStateSystemSetupData;

  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() {
    return std::make_shared<SwitchStateActionStateSystem>();
  }
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const IActionData& entry);
  void InitializeData(Slot& /*slot*/) {}
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

}  // namespace kiv
