/*
 * Builds the scope's container at most once until it is disposed, under an explicitly set parent
 * container or else the parent scope's.
 */
#include "platform/di/LifetimeScope.h"

namespace plat::di {

void LifetimeScope::Build() {
  if (container_) return;
  std::shared_ptr<Container> parent;
  if (hasParentContainer_) {
    parent = parentContainer_.lock();
    // An explicit parent that is gone fails the build rather than leaving the scope without a
    // parent.
    if (!parent || parent->IsDisposed())
      throw ResolveException("the scope " + gameObject().name() + " cannot be built: its parent container has been disposed");
  } else if (auto scope = parent_.lock()) {
    parent = scope->container();
  }
  ContainerBuilder builder;
  builder.VerifyOnBuild(verifyOnBuild);
  Configure(builder);
  if (extraConfigure_) extraConfigure_(builder);
  container_ = builder.Build(std::move(parent));
}

void LifetimeScope::DisposeScope() {
  if (!container_) return;
  // Emptying container_ first makes a nested DisposeScope return at once.
  auto container = std::move(container_);
  container->Dispose();
}

}  // namespace plat::di
