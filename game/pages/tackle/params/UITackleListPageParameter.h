#pragma once
// What the tackle list page opens with: the tab to show. The ticket detail page's back
// button hands it back with TicketMode, the craft page's with the tab it was opened from,
// the tackle box acquisition page's collect button with TackleBoxMode.

#include <cstdint>

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

/// The tabs of the tackle list, in tab order.
enum class UITackleListDisplayMode : std::int32_t {
  Default = 0,  // tackles
  TackleBoxMode = 1,
  ZavoMode = 2,
  TicketMode = 3,
  OtherItemMode = 4,
};

class UITackleListPageParameter final : public kiv::PageParameterBase {
 public:
  UITackleListPageParameter() = default;
  explicit UITackleListPageParameter(UITackleListDisplayMode displayMode) : DisplayMode(displayMode) {}

  UITackleListDisplayMode DisplayMode = UITackleListDisplayMode::Default;
};

}  // namespace nerolu
