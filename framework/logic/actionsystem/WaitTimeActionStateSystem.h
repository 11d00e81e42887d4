#pragma once
// WaitTimeActionStateSystem: waits a time (a number or the name of a float variable of
// the player) and then ends the action; a wait of 0 or less ends within its request.

#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace kiv {

class IWaitTimeActionData {
 public:
  virtual ~IWaitTimeActionData() = default;
};

/// The parsed setup; JSON member "waitTime" (text).
struct WaitTimeActionStateSystemSetupData : IActionSetup {
  std::string waitTime = "0.0f";
};

/// The leading slot fields of the wait system.
struct WaitTimeSlotFields {
  float PlayTime = 0.0f;
  float WaitTime = 0.0f;
};

class WaitTimeActionStateSystem
    : public ActionStateSystemSlots<WaitTimeActionStateSystem, IWaitTimeActionData, WaitTimeActionStateSystemSetupData,
                                    WaitTimeSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.WaitTimeActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.WaitTimeActionStateSystem");
  };
  using SetupData = WaitTimeActionStateSystemSetupData;

  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() {
    return std::make_shared<WaitTimeActionStateSystem>();
  }
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const IActionData& entry);
  /// PlayTime 0; WaitTime from the setup (fallback 0).
  void InitializeData(Slot& slot);
  /// Completes the slot once WaitTime ≤ PlayTime.
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

}  // namespace kiv
