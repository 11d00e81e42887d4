#pragma once
// RandomIntervalActionStateSystem: waits a random time between a minimum and a maximum
// (each a number or the name of a float variable of the player) and then ends the
// action, at the first update after the interval has run out.

#include <memory>
#include <string>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace kiv {

class IRandomIntervalActionData {
 public:
  virtual ~IRandomIntervalActionData() = default;
};

/// The parsed setup; JSON members "minSec" and "maxSec" (texts).
struct RandomIntervalActionStateSystemSetupData : IActionSetup {
  std::string minSec = "0.0f";
  std::string maxSec = "1.0f";
};

/// Where a random-interval request is.
enum class RandomIntervalUpdateState : std::int32_t { IntervalWait = 0, Complete = 1 };

/// The leading slot fields of the random-interval system.
struct RandomIntervalSlotFields {
  float IntervalSec = 0.0f;
  RandomIntervalUpdateState UpdateState = RandomIntervalUpdateState::IntervalWait;
};

class RandomIntervalActionStateSystem
    : public ActionStateSystemSlots<RandomIntervalActionStateSystem, IRandomIntervalActionData,
                                    RandomIntervalActionStateSystemSetupData, RandomIntervalSlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.RandomIntervalActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.RandomIntervalActionStateSystem");
  };
  using SetupData = RandomIntervalActionStateSystemSetupData;

  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() {
    return std::make_shared<RandomIntervalActionStateSystem>();
  }
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const IActionData& entry);
  /// Draws the interval between the minimum (fallback 0) and the maximum (fallback 1).
  void InitializeData(Slot& slot);
  void UpdateData(float deltaTime, Slot& slot, plat::CancellationToken cancelToken);
};

}  // namespace kiv
