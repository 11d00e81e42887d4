#pragma once
// DebugLogActionStateSystem: writes a debug message through KivLog and ends within its
// request. The message is the Message of the entry's settings object when it has one,
// else the whole setup text.

#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace kiv {

class IDebugLogActionData {
 public:
  virtual ~IDebugLogActionData() = default;
  [[nodiscard]] virtual std::string Message() const = 0;
};

/// The parsed setup: the message to write.
struct DebugLogActionStateSystemSetupData : IActionSetup {
  std::string Message;
};

class DebugLogActionStateSystem
    : public ActionStateSystemSlots<DebugLogActionStateSystem, IDebugLogActionData,
                                    DebugLogActionStateSystemSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.DebugLogActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.DebugLogActionStateSystem");
  };
  using SetupData = DebugLogActionStateSystemSetupData;

  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() {
    return std::make_shared<DebugLogActionStateSystem>();
  }
  /// std::bad_cast when the entry's settings object is not an IDebugLogActionData.
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const IActionData& entry);
  void InitializeData(Slot& /*slot*/) {}
  /// Writes the message and completes the slot.
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

}  // namespace kiv
