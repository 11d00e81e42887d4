#pragma once
// ProjectLifeTimeScope: the game's root scope, below the framework's. Its Configure runs
// the filled registration places of ProjectRegistrations in their fixed order (after
// filling this layer's own), then makes its object resident: it survives scene loads and
// joins the boot controller's list of objects that a reboot destroys.

#include "platform/di/LifetimeScope.h"

namespace nerolu {

class ProjectLifeTimeScope final : public plat::di::LifetimeScope {
 public:
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
