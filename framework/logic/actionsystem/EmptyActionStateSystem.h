#pragma once
// EmptyActionStateSystem: a placeholder action that ends by its life time, by completion or by cancellation.

#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace kiv {

/// Marks a settings object accepted as the action of an entry of this system.
class IEmptyActionData {
 public:
  virtual ~IEmptyActionData() = default;
};

class EmptyActionStateSystem : public ActionStateSystemSlots<EmptyActionStateSystem, IEmptyActionData, IActionSetup> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.EmptyActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.EmptyActionStateSystem");
  };

  /// A new system (the factory's creator).
  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() { return std::make_shared<EmptyActionStateSystem>(); }
  /// No setup object.
  [[nodiscard]] static std::shared_ptr<IActionSetup> CreateSetup(const IActionData& /*entry*/) { return nullptr; }
  void InitializeData(Slot& /*slot*/) {}
  /// Ends the update steps; the action ends by its life time, completion or cancellation.
  void UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) { UpdateEnd(slot); }
};

}  // namespace kiv
