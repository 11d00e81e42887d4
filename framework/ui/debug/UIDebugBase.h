#pragma once
// UIDebugBase: the base of the per-page debug panels. Page main UIs hold a slot of
// this type; the framework itself neither reads nor writes it. Derived panels fill in
// the page hooks, which complete at once in the base.

#include <any>
#include <string>

#include "framework/ui/base/UIBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"

namespace kiv {

class UIDebugBase : public plat::Cloneable<UIDebugBase, UIBase> {
 public:
  UIDebugBase() = default;
  UIDebugBase(const UIDebugBase& other) = default;

  /// The page is coming in; completes at once in the base.
  virtual plat::Task<> InitializeDebugUIAsync(std::string beforePageName, std::string pageName, std::any parameter,
                                              plat::CancellationToken cancelToken);
  /// The page is going; completes at once in the base.
  virtual plat::Task<> TerminateDebugUIAsync(std::string nextPageName, std::string pageName,
                                             plat::CancellationToken cancelToken);
};

}  // namespace kiv
