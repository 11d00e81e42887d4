#pragma once
// The parts of the framework scope's Configure (KivFrameworkLifeTimeScope), each in a
// source file of its own so that no one file instantiates the container's templates for
// every service: the services made by the container and the first scene-object services
// (FrameworkScopeServices.cpp), the page and UI services (FrameworkScopeUIServices.cpp),
// the remaining scene-object services and what the container injects into them
// (FrameworkScopeSceneServices.cpp), the facades
// (FrameworkScopeFacades.cpp), and the start list and entry points
// (FrameworkScopeEntryPoints.cpp). Configure calls them in this order, which is the
// registration order.

#include <memory>
#include <string>
#include <vector>

#include "framework/boot/FrameworkSettings.h"
#include "platform/di/Container.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/GameObject.h"

namespace kiv::framework_scope {

using Resolver = plat::di::IObjectResolver;

/// A scene-object service among the children of `host` (the first found), else on a
/// new child named `name`.
template <class T>
std::shared_ptr<T> ChildComponent(plat::GameObject& host, const char* name) {
  for (const auto& child : host.children()) {
    if (auto found = child->GetComponentInChildren<T>(true)) return found;
  }
  auto child = plat::GameObject::Create(name, &host);
  return child->AddComponent<T>();
}

/// Registers the scene-object services found among the children of `host` (or made on a
/// child named after the type).
struct ChildServices {
  plat::di::ContainerBuilder& builder;
  plat::GameObject& host;

  template <class T>
  void Add(const char* name) {
    builder.RegisterComponent(ChildComponent<T>(host, name));
  }
};

/// The settings and the services up to the action-state parser.
void RegisterServices(plat::di::ContainerBuilder& builder, plat::GameObject& host,
                      const FrameworkSettings& frameworkSettings);
/// The scene-object services from the boot controller to the task container.
void RegisterUIServices(plat::di::ContainerBuilder& builder, plat::GameObject& host);
/// The scene-object services from the effect player on, and the build callback that
/// hands the scene-object services their collaborators.
void RegisterSceneServices(plat::di::ContainerBuilder& builder, plat::GameObject& host);
/// The 27 facades, each resolved by a build callback right after its registration (its
/// name appended to `bound`), and the page changer's graphic hooks.
void RegisterFacades(plat::di::ContainerBuilder& builder, std::vector<std::string>& bound);
/// The framework start (with its start list) and the four tick entry points.
void RegisterEntryPoints(plat::di::ContainerBuilder& builder, std::weak_ptr<plat::di::LifetimeScope> scope);

}  // namespace kiv::framework_scope
