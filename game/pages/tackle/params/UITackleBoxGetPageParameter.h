#pragma once
// What the tackle box acquisition page opens with ("tackle_box_get"): one or two minted
// boxes. The mint page always passes two entries, the second empty after a one-box mint.

#include <cstdint>
#include <vector>

#include "framework/page/parameter/PageParameterBase.h"
#include "game/protocol/ValueObjects.h"

namespace nerolu {

enum class UITackleBoxGetDisplayMode : std::int32_t { OneTackleBox = 0, TwoTackleBox = 1 };

class UITackleBoxGetPageParameter final : public kiv::PageParameterBase {
 public:
  UITackleBoxGetDisplayMode DisplayMode = UITackleBoxGetDisplayMode::OneTackleBox;
  std::vector<::nerolu::TackleBoxId> TackleBoxIdList;
};

}  // namespace nerolu
