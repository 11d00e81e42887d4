/*
 * Publishes the waking scope as the current one, picks its parent from the resident objects and
 * then lets the base class build. The registrations read both the current scope and the parent, so
 * both are set before the base Awake. Destruction withdraws the scope before the base class tears
 * down.
 */
#include "game/app/boot/ProjectLifeTimeScope.h"

#include <memory>

#include "framework/core/facade/FacadeSlot.h"
#include "framework/page/boot/KivBootController.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace nerolu {

namespace {
// The scope that woke last (held weakly: its object owns it).
kiv::FacadeSlot<ProjectLifeTimeScope> g_currentProjectScope{"ProjectLifeTimeScope"};
}  // namespace

std::shared_ptr<ProjectLifeTimeScope> ProjectLifeTimeScope::Current() noexcept { return g_currentProjectScope.Get(); }

void ProjectLifeTimeScope::Awake() {
  g_currentProjectScope.Bind(std::static_pointer_cast<ProjectLifeTimeScope>(SharedSelf()), this);
  // The framework's scope is the first resident object holding a scope.
  if (!parent()) {
    for (const auto& weak : kiv::KivBootController::RootLifeTimeList()) {
      auto object = weak.lock();
      // Entries are weak and may outlive their objects, so dead ones are passed over. This scope's
      // own object is skipped too, since a scope must not become its own parent.
      if (!object || !object->IsAlive() || object.get() == &gameObject()) continue;
      if (auto scope = object->GetComponent<plat::di::LifetimeScope>(); scope && scope.get() != this) {
        set_parent(scope);
        break;
      }
    }
  }
  LifetimeScope::Awake();
}

void ProjectLifeTimeScope::OnDestroy() {
  g_currentProjectScope.Unbind(this);
  LifetimeScope::OnDestroy();
}

void ProjectLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  // Without a parent this layer fills only the random generator's place, because its other
  // registrations resolve framework types.
  ProjectRegistrations::InstallOwnRegistrations(parent() != nullptr);
  if (parent() != nullptr) ProjectRegistrations::InstallLayerRegistrations();
  ProjectRegistrations::Configure(builder);

  plat::GameObject& host = gameObject();
  plat::Object::DontDestroyOnLoad(&host);
  kiv::KivBootController::RootLifeTimeList().push_back(std::static_pointer_cast<plat::GameObject>(host.SharedSelf()));
}

}  // namespace nerolu
