#pragma once
// UITouchGuard: a UI that only blocks touches to what lies below it.

#include "framework/ui/base/UIBase.h"

namespace kiv {

class UITouchGuard : public plat::Cloneable<UITouchGuard, UIBase> {
 public:
  UITouchGuard() = default;
  UITouchGuard(const UITouchGuard& other) = default;
};

}  // namespace kiv
