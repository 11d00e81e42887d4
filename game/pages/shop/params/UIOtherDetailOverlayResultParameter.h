#pragma once
// The other-item detail page's result kinds. No page hands this record back.

#include <cstdint>

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

enum class UIOtherDetailResultKind : std::int32_t { Transfer = 0, Back = 1 };

class UIOtherDetailOverlayResultParameter final : public kiv::PageParameterBase {
 public:
  UIOtherDetailResultKind ResultKind = UIOtherDetailResultKind::Back;
};

}  // namespace nerolu
