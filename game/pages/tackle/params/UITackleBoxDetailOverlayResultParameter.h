#pragma once
// The tackle box detail page's result kinds. No page hands this record back, so no page
// may wait for it.

#include <cstdint>

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

enum class UITackleBoxDetailResultKind : std::int32_t { Transfer = 0, Back = 1 };

class UITackleBoxDetailOverlayResultParameter final : public kiv::PageParameterBase {
 public:
  UITackleBoxDetailResultKind ResultKind = UITackleBoxDetailResultKind::Back;
};

}  // namespace nerolu
