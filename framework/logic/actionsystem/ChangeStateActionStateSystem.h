#pragma once
// ChangeStateActionStateSystem: asks the player to change to the state its setup text
// names ("next" and "prev" are resolved by the player) and ends within its request.

#include <cstdint>
#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace kiv {

class IChangeStateActionData {
 public:
  virtual ~IChangeStateActionData() = default;
};

/// The parsed setup: Kiv::H of the whole setup text.
struct ChangeStateActionStateSystemSetupData : IActionSetup {
  std::int64_t StateId = 0;
};

class ChangeStateActionStateSystem
    : public ActionStateSystemSlots<ChangeStateActionStateSystem, IChangeStateActionData,
                                    ChangeStateActionStateSystemSetupData> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.ChangeStateActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.ChangeStateActionStateSystem");
  };
  using SetupData = ChangeStateActionStateSystemSetupData;

  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() {
    return std::make_shared<ChangeStateActionStateSystem>();
  }
  [[nodiscard]] static std::shared_ptr<SetupData> CreateSetup(const IActionData& entry) {
    auto setup = std::make_shared<SetupData>();
    setup->StateId = Kiv::H(entry.StringParam());
    return setup;
  }
  void InitializeData(Slot& /*slot*/) {}
  /// Changes the player's state (not as a replay), then completes the slot once.
  void UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) {
    const std::uint64_t serial = slot.Serial;
    if (slot.ActionSetup) {
      if (const auto player = slot.Player.lock()) player->ChangeState(slot.ActionSetup->StateId, false);
    }
    CompleteData(slot, serial);
  }
};

}  // namespace kiv
