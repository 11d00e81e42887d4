#pragma once
// OwnTaskScope: the task scope of a framework base that may be copied (a component
// cloned from a template, a copied service). A copy starts with a scope of its own and
// never shares or takes over the original's work; an assignment keeps the target's.

#include "platform/async/TaskScope.h"

namespace kiv {

class OwnTaskScope : public plat::TaskScope {
 public:
  OwnTaskScope() = default;
  OwnTaskScope(const OwnTaskScope&) : plat::TaskScope() {}
  OwnTaskScope& operator=(const OwnTaskScope&) noexcept { return *this; }
};

}  // namespace kiv
