#pragma once
// LifetimeScope: a component that owns one container. It builds the container when
// its object wakes (Configure fills the builder) and disposes it when the object is
// destroyed. Scopes form a chain through their parent: what a scope cannot resolve
// it asks its parent for. A scope may instead sit over a container that no scope
// component owns (CreateOver): it resolves from that container's chain while the
// container lives, holding it only weakly until its own container is built.

#include <functional>
#include <memory>
#include <string>

#include "platform/di/Container.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace plat::di {

class LifetimeScope : public Behaviour {
 public:
  LifetimeScope() = default;

  /// A new object holding a scope of type T under `parent` (null: a root scope). The
  /// scope is configured by T::Configure and then by `configure`, and built at once.
  template <class T = LifetimeScope, class... Args>
  static std::shared_ptr<T> Create(std::string name, const std::shared_ptr<LifetimeScope>& parent,
                                   std::function<void(ContainerBuilder&)> configure = {}, Args&&... args) {
    auto go = GameObject::Create(std::move(name));
    go->SetActive(false);
    auto scope = go->AddComponent<T>(std::forward<Args>(args)...);
    scope->parent_ = parent;
    scope->extraConfigure_ = std::move(configure);
    go->SetActive(true);
    return scope;
  }

  /// A new object holding a scope of type T over the container `parent` (a scope of its
  /// own, such as the game-play one, that no scope component owns). Built at once; the
  /// build fails with ResolveException when `parent` has already been disposed or is gone.
  template <class T = LifetimeScope, class... Args>
  static std::shared_ptr<T> CreateOver(std::string name, std::weak_ptr<Container> parent,
                                       std::function<void(ContainerBuilder&)> configure = {}, Args&&... args) {
    auto go = GameObject::Create(std::move(name));
    go->SetActive(false);
    auto scope = go->AddComponent<T>(std::forward<Args>(args)...);
    scope->parentContainer_ = std::move(parent);
    scope->hasParentContainer_ = true;
    scope->extraConfigure_ = std::move(configure);
    scope->autoRun = false;
    go->SetActive(true);
    try {
      scope->Build();
    } catch (...) {
      Object::DestroyImmediate(go.get());
      throw;
    }
    return scope;
  }

  /// The built container (null before Build and after disposal).
  [[nodiscard]] const std::shared_ptr<Container>& container() const noexcept { return container_; }
  [[nodiscard]] std::shared_ptr<LifetimeScope> parent() const noexcept { return parent_.lock(); }
  void set_parent(const std::shared_ptr<LifetimeScope>& parent) { parent_ = parent; }
  /// Builds over this container instead of a parent scope's (see CreateOver).
  void set_parentContainer(std::weak_ptr<Container> parent) {
    parentContainer_ = std::move(parent);
    hasParentContainer_ = true;
  }
  /// Build on Awake (default true); otherwise call Build yourself.
  bool autoRun = true;
  /// Resolve every registration when the container is built (ContainerBuilder::VerifyOnBuild).
  bool verifyOnBuild = false;

  /// Builds the container once. Over a parent container that has been disposed or is
  /// gone, throws ResolveException and builds nothing (a later Build may try again).
  void Build();
  /// Disposes the container (also done when the object is destroyed).
  void DisposeScope();

 protected:
  /// Registers this scope's types.
  virtual void Configure(ContainerBuilder& /*builder*/) {}

  void Awake() override {
    if (autoRun) Build();
  }
  void OnDestroy() override { DisposeScope(); }

 private:
  std::weak_ptr<LifetimeScope> parent_;
  std::weak_ptr<Container> parentContainer_;
  bool hasParentContainer_ = false;
  std::function<void(ContainerBuilder&)> extraConfigure_;
  std::shared_ptr<Container> container_;
};

}  // namespace plat::di
