#pragma once
// UIBasicLoading: the game's own loading overlay type. It adds nothing to the framework's
// loading overlay; its look and its entry in the loading settings are template data.

#include "framework/ui/loading/UILoadingBase.h"

namespace nerolu {

class UIBasicLoading : public plat::Cloneable<UIBasicLoading, kiv::UILoading> {
 public:
  UIBasicLoading() = default;
  UIBasicLoading(const UIBasicLoading& other) = default;
};

}  // namespace nerolu
