#pragma once
// UIPageCommonBase: a page-common area, a UI that belongs to no page (a shared header,
// a streamed-video area). One instance per name is created once, kept across page
// changes, and opened and closed by the pages that show it.

#include "framework/ui/base/UIBase.h"

namespace kiv {

class UIPageCommonBase : public plat::Cloneable<UIPageCommonBase, UIBase> {
 public:
  UIPageCommonBase() = default;
  UIPageCommonBase(const UIPageCommonBase& other) = default;

  /// Awaited once after the area is created by name and injected; completes at once.
  virtual plat::Task<> InitializePageCommonAsync(plat::CancellationToken cancelToken);
};

}  // namespace kiv
