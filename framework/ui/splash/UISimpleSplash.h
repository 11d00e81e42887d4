#pragma once
// UISimpleSplash: the framework's stock splash UI.

#include "framework/ui/splash/UISplashBase.h"

namespace kiv {

class UISimpleSplash : public plat::Cloneable<UISimpleSplash, UISplashBase> {
 public:
  UISimpleSplash() = default;
  UISimpleSplash(const UISimpleSplash& other) = default;
};

}  // namespace kiv
