#pragma once
// GameDialogChainColor: the pick of a dialog's chain colour entry. A wallet or market
// dialog lists colour entries, each with a `chainEnum`; the one in use is the first whose
// chain is the current chain (ProjectUtil::GetCurrentChainKind; NoChain on the spending
// side).

#include <vector>

#include "game/app/util/ChangeColorDefine.h"
#include "game/app/util/ProjectUtil.h"

namespace nerolu {

class GameDialogChainColor {
 public:
  /// The first entry of `entries` for `chain`; null when none is.
  template <class Entry>
  [[nodiscard]] static const Entry* Pick(const std::vector<Entry>& entries, ChangeColorChainEnum chain) {
    for (const Entry& entry : entries)
      if (entry.chainEnum == chain) return &entry;
    return nullptr;
  }
  /// The first entry of `entries` for the current chain; null when none is.
  template <class Entry>
  [[nodiscard]] static const Entry* PickCurrent(const std::vector<Entry>& entries) {
    return Pick(entries, ProjectUtil::GetCurrentChainKind());
  }
};

}  // namespace nerolu
