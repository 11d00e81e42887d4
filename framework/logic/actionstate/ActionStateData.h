#pragma once
// ActionStateData: one parsed state of an action-state definition.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/logic/actionstate/ActionStateConst.h"
#include "framework/logic/actionstate/IActionData.h"

namespace kiv {

struct ActionStateData {
  std::string StateName;
  bool IsDisable = false;
  /// Restart this state when its life time has passed.
  bool IsLoop = false;
  /// Kiv::H(StateName).
  std::int64_t StateId = 0;
  /// Seconds; 0 or less: no life time.
  float LifeTimeSec = 0.0f;
  /// The state entered when this one ends; InvalidStateId when none.
  std::int64_t DefaultNextStateId = ActionStateConst::InvalidStateId;
  /// The state after this one in its asset's list (entered for "next"); 0 when none.
  std::int64_t NextStateId = 0;
  /// Pre-list actions, own actions, post-list actions (the assets' own entries).
  std::vector<std::shared_ptr<IActionData>> ActionDataArray;

  [[nodiscard]] bool IsNoneLifeTime() const noexcept { return LifeTimeSec <= 0.0f; }
  /// Clears the parsed setup of every entry.
  void ClearSetup() const {
    for (const auto& entry : ActionDataArray) {
      if (entry) entry->SetActionSetup(nullptr);
    }
  }
};

}  // namespace kiv
