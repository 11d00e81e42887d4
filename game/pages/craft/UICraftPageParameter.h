#pragma once
// What the craft page opens with ("craft_open" from the tackle list): the tackle list tab
// to return to. The craft page's back button fires "tackle_list" with a
// UITackleListPageParameter of that tab.

#include "framework/page/parameter/PageParameterBase.h"
#include "game/pages/tackle/params/UITackleListPageParameter.h"

namespace nerolu {

class UICraftPageParameter final : public kiv::PageParameterBase {
 public:
  UICraftPageParameter() = default;
  explicit UICraftPageParameter(UITackleListDisplayMode returnTo) : ReturnToTackleListDisplayMode(returnTo) {}

  UITackleListDisplayMode ReturnToTackleListDisplayMode = UITackleListDisplayMode::ZavoMode;
};

}  // namespace nerolu
