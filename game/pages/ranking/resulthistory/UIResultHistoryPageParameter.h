#pragma once
// UIResultHistoryPageParameter: the result history page's parameter; it carries nothing.

#include "framework/page/parameter/PageParameterBase.h"

namespace nerolu {

class UIResultHistoryPageParameter final : public kiv::PageParameterBase {};

}  // namespace nerolu
