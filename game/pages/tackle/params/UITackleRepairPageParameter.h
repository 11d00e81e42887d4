#pragma once
// What the tackle repair page opens with ("tackle_repair"): the tackle to repair, and the
// tackle detail page's arrow list, handed back when the player leaves without repairing.

#include <vector>

#include "framework/page/parameter/PageParameterBase.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class UITackleRepairPageParameter final : public kiv::PageParameterBase {
 public:
  ::nerolu::TackleId TackleId;
  std::vector<::nerolu::TackleId> TackleIdList;
};

}  // namespace nerolu
