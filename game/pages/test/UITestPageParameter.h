#pragma once
// What the test page opens with: nothing beyond the base's scene addresses. The page
// ignores any parameter it is given.

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

class UITestPageParameter final : public kiv::PageParameterBase {
 public:
  UITestPageParameter() = default;
};

}  // namespace nerolu
