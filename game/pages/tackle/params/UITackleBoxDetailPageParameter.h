#pragma once
// What the tackle box detail page opens with ("tackle_box_detail_open"): the box to show
// and the boxes its arrow buttons step through, in the opening list's order.

#include <vector>

#include "framework/page/parameter/PageParameterBase.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class UITackleBoxDetailPageParameter final : public kiv::PageParameterBase {
 public:
  ::nerolu::TackleBoxId TackleBoxId;
  std::vector<::nerolu::TackleBoxId> TackleBoxIdList;
};

}  // namespace nerolu
