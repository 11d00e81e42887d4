#pragma once
// What the tackle mint page opens with ("tackle_mint"): the tackle that becomes the left
// parent, and the tackle detail page's arrow list, handed back to that page when the
// player leaves the mint page by its back button.

#include <vector>

#include "framework/page/parameter/PageParameterBase.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

class UITackleMintPageParameter final : public kiv::PageParameterBase {
 public:
  ::nerolu::TackleId TackleId;
  std::vector<::nerolu::TackleId> TackleIdList;
};

}  // namespace nerolu
