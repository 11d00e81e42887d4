#pragma once
// DebugFrontTextActionStateSystem: a debugging aid that would show its setup text in front; it keeps the text and shows nothing, and ends by its life time, by completion or by cancellation.

#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace kiv {

/// Marks a settings object accepted as the action of an entry of this system.
class IDebugFrontTextActionData {
 public:
  virtual ~IDebugFrontTextActionData() = default;
};

class DebugFrontTextActionStateSystem : public ActionStateSystemSlots<DebugFrontTextActionStateSystem, IDebugFrontTextActionData, IActionSetup> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.DebugFrontTextActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.DebugFrontTextActionStateSystem");
  };

  /// A new system (the factory's creator).
  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() { return std::make_shared<DebugFrontTextActionStateSystem>(); }
  /// No setup object.
  [[nodiscard]] static std::shared_ptr<IActionSetup> CreateSetup(const IActionData& /*entry*/) { return nullptr; }
  void InitializeData(Slot& /*slot*/) {}
  /// Ends the update steps; shows nothing.
  void UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) { UpdateEnd(slot); }
};

}  // namespace kiv
