#pragma once
// What the other-item detail page opens with ("other_detail_open"): the item to show and
// the items its arrow buttons step through, in the opening list's order.

#include <vector>

#include "framework/page/parameter/PageParameterBase.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class UIOtherDetailPageParameter final : public kiv::PageParameterBase {
 public:
  ItemId OtherItemId;
  std::vector<ItemId> OtherItemIdList;
};

}  // namespace nerolu
