#include "platform/di/LifetimeScope.h"

namespace plat::di {

void LifetimeScope::Build() {
  if (container_) return;
  ContainerBuilder builder;
  builder.VerifyOnBuild(verifyOnBuild);
  Configure(builder);
  if (extraConfigure_) extraConfigure_(builder);
  auto parent = parent_.lock();
  container_ = builder.Build(parent ? parent->container() : nullptr);
}

void LifetimeScope::DisposeScope() {
  if (!container_) return;
  auto container = std::move(container_);
  container->Dispose();
}

}  // namespace plat::di
