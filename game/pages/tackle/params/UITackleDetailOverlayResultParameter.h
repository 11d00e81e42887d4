#pragma once
// What the tackle detail page hands back (page event "back") to the page below it: what
// the player did there before going back. The tackle list reloads on OpenTackleBox.

#include <cstdint>

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

enum class UITackleDetailResultKind : std::int32_t { OpenTackleBox = 0, Transfer = 1, Buy = 2, Back = 3 };

class UITackleDetailOverlayResultParameter final : public kiv::PageParameterBase {
 public:
  UITackleDetailOverlayResultParameter() = default;
  explicit UITackleDetailOverlayResultParameter(UITackleDetailResultKind resultKind) : ResultKind(resultKind) {}

  UITackleDetailResultKind ResultKind = UITackleDetailResultKind::Back;
};

}  // namespace nerolu
