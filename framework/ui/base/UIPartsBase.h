#pragma once
// UIPartsBase: a UI for reusable parts inside a page (headers, footers). The page
// changer calls its two hooks on a page's added UIs when an overlay covers the page
// and when the overlay is removed.

#include "framework/ui/base/UIBase.h"

namespace kiv {

class UIPartsBase : public plat::Cloneable<UIPartsBase, UIBase> {
 public:
  UIPartsBase() = default;
  UIPartsBase(const UIPartsBase& other) = default;

  /// An overlay now covers the page; the base completes at once.
  virtual plat::Task<> OnPushOpenAnimationAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
  /// The overlay above the page was removed; the base completes at once.
  virtual plat::Task<> OnPopOpenAnimationAsync(plat::CancellationToken) { return plat::Task<>::CompletedTask(); }
};

}  // namespace kiv
