#pragma once
// UITackleListLifeTimeScope: the tackle list page's scope, on the page's root object. Its
// container is built under the game-play scope's (under the root scope's when no game-play
// scope lives) and holds, for the life of the page, the list frame's view model, the main
// view model (its factory chooses the online or the offline one) and the page view, which
// receives them when the container is built. Destroying the page's object disposes the container.

#include <memory>

#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"

namespace nerolu {

class UITackleListLifeTimeScope final : public plat::Cloneable<UITackleListLifeTimeScope, plat::di::LifetimeScope> {
 public:
  UITackleListLifeTimeScope() { autoRun = false; }
  UITackleListLifeTimeScope(const UITackleListLifeTimeScope& other) : Cloneable(other) { autoRun = false; }

  /// The page's container; null before Awake and after the scope ended.
  [[nodiscard]] const std::shared_ptr<plat::di::Container>& PageContainer() const noexcept { return container_; }

 protected:
  void Awake() override;
  void OnDestroy() override;
  void Configure(plat::di::ContainerBuilder& builder) override;

 private:
  std::shared_ptr<plat::di::Container> container_;
};

}  // namespace nerolu
