#pragma once
// The part of the facade registry test's framework scope below the page layer: the data,
// presentation and UI facades with their services, each made at build time and disposed
// with the container. Its own file, so that no one test file compiles every facade.

#include <functional>
#include <vector>

#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"

namespace kiv {

/// What the scope's build callback resolves, in order.
using FacadeResolvers = std::vector<std::function<void(plat::di::IObjectResolver&)>>;

/// Registers the facades and their services on `builder` (components on `host`).
void AddLowerLayerFacades(plat::di::ContainerBuilder& builder, plat::GameObject& host, FacadeResolvers& resolvers);

}  // namespace kiv
