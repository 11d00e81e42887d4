#pragma once
// DebugLabelDisplayActionStateSystem: a debugging aid that would show a label with an
// index. Its setup text "label,3" is split at the commas into the label (kept as the
// slot's text) and the index; it shows nothing, and ends by its life time, by
// completion or by cancellation.

#include <memory>

#include "framework/core/util/Kiv.h"
#include "framework/logic/actionstate/ActionStateSystemSlots.h"

namespace kiv {

class IDebugLabelDisplayActionData {
 public:
  virtual ~IDebugLabelDisplayActionData() = default;
};

/// The leading slot field of the label system.
struct DebugLabelDisplaySlotFields {
  std::int32_t Index = 0;
};

class DebugLabelDisplayActionStateSystem
    : public ActionStateSystemSlots<DebugLabelDisplayActionStateSystem, IDebugLabelDisplayActionData, IActionSetup,
                                    DebugLabelDisplaySlotFields> {
 public:
  struct Const {
    static constexpr std::int32_t ActionBufferSize = 32;
    static constexpr const char* ActionName = "KivFramework.ActionState.DebugLabelDisplayActionStateSystem";
    static constexpr std::int64_t ActionId = Kiv::H("KivFramework.ActionState.DebugLabelDisplayActionStateSystem");
  };

  [[nodiscard]] static std::shared_ptr<ActionStateSystemBase> Create() {
    return std::make_shared<DebugLabelDisplayActionStateSystem>();
  }
  [[nodiscard]] static std::shared_ptr<IActionSetup> CreateSetup(const IActionData& /*entry*/) { return nullptr; }
  /// Index 0; with two or more comma-separated parts, the text becomes the first part
  /// and the index the integer value of the second (0 when it is not a number).
  void InitializeData(Slot& slot);
  void UpdateData(float /*deltaTime*/, Slot& slot, plat::CancellationToken /*cancelToken*/) { UpdateEnd(slot); }
};

}  // namespace kiv
