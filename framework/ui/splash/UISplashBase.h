#pragma once
// UISplashBase: the base of splash UIs, opened by UISplashProvider.

#include "framework/ui/base/UIBase.h"

namespace kiv {

class UISplashBase : public plat::Cloneable<UISplashBase, UIBase> {
 public:
  UISplashBase() = default;
  UISplashBase(const UISplashBase& other) = default;
};

}  // namespace kiv
