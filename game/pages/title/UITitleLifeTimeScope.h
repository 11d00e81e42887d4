#pragma once
// UITitleLifeTimeScope: the title page's scope. It hangs under the game's root scope when
// one is loaded, registers the title's main view model (UITitleMainViewModel::Create:
// online or offline) as a singleton of the page, and registers the page view found on
// the same object, which it injects once the scope is built.

#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"

namespace nerolu {

class UITitleLifeTimeScope final : public plat::Cloneable<UITitleLifeTimeScope, plat::di::LifetimeScope> {
 public:
  UITitleLifeTimeScope() = default;
  UITitleLifeTimeScope(const UITitleLifeTimeScope& other) : Cloneable(other) {}

 protected:
  void Awake() override;
  void Configure(plat::di::ContainerBuilder& builder) override;
};

}  // namespace nerolu
