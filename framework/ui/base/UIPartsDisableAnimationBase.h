#pragma once
// UIPartsDisableAnimationBase: a part whose open and close operations complete at once
// and change nothing (no animation, no visibility change); page backgrounds derive it.

#include "framework/ui/base/UIPartsBase.h"

namespace kiv {

class UIPartsDisableAnimationBase : public plat::Cloneable<UIPartsDisableAnimationBase, UIPartsBase> {
 public:
  UIPartsDisableAnimationBase() = default;
  UIPartsDisableAnimationBase(const UIPartsDisableAnimationBase& other) = default;

  plat::Task<> OpenAsync(plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  plat::Task<> CloseAsync(bool, bool, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  plat::Task<> BackOpenAsync(plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
  plat::Task<> BackCloseAsync(bool, bool, plat::CancellationToken) override { return plat::Task<>::CompletedTask(); }
};

}  // namespace kiv
