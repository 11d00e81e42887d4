#pragma once
// GamePageLifeTimeScope<Self>: the base of a page's scope, on the page's root object. Its
// container is built under the game-play scope's (under the root scope's when no game-play
// scope lives) when the object wakes, from what the page's own Configure registers, and
// holds it for the life of the page; destroying the page's object disposes the container.

#include <memory>

#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"

namespace nerolu {

/// The container a page's scope builds under: the game-play scope's while one lives, else
/// the root scope's (offline runs, and pages before the game play), else none.
[[nodiscard]] std::shared_ptr<plat::di::Container> GamePageScopeParent();

template <class Self>
class GamePageLifeTimeScope : public plat::Cloneable<Self, plat::di::LifetimeScope> {
 public:
  /// The page's container; null before Awake and after the scope ended.
  [[nodiscard]] const std::shared_ptr<plat::di::Container>& PageContainer() const noexcept { return container_; }

 protected:
  GamePageLifeTimeScope() { this->autoRun = false; }
  GamePageLifeTimeScope(const GamePageLifeTimeScope& other) : plat::Cloneable<Self, plat::di::LifetimeScope>(other) {
    this->autoRun = false;
  }

  void Awake() override {
    if (container_) return;
    plat::di::ContainerBuilder builder;
    this->Configure(builder);
    container_ = builder.Build(GamePageScopeParent());
  }

  void OnDestroy() override {
    if (auto container = std::move(container_)) container->Dispose();
  }

  /// Registers the page's view `View` on this object, when there, as a component that
  /// receives its collaborators (its Inject) once the container is built.
  template <class View>
  void RegisterPageView(plat::di::ContainerBuilder& builder) {
    if (auto view = this->gameObject().template GetComponent<View>()) {
      builder.RegisterComponent(view);
      std::weak_ptr<View> weak = view;
      builder.RegisterBuildCallback([weak](plat::di::IObjectResolver& r) {
        if (auto target = weak.lock()) target->Inject(r);
      });
    }
  }

 private:
  std::shared_ptr<plat::di::Container> container_;
};

}  // namespace nerolu
