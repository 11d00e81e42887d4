#include "game/app/boot/ProjectLifeTimeScope.h"

#include <memory>

#include "framework/page/KivBootController.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace nerolu {

namespace {
std::weak_ptr<ProjectLifeTimeScope>& CurrentScope() {
  static std::weak_ptr<ProjectLifeTimeScope> scope;
  return scope;
}
}  // namespace

std::shared_ptr<ProjectLifeTimeScope> ProjectLifeTimeScope::Current() noexcept { return CurrentScope().lock(); }

void ProjectLifeTimeScope::Awake() {
  CurrentScope() = std::static_pointer_cast<ProjectLifeTimeScope>(SharedSelf());
  // The framework's scope is the first resident object holding a scope.
  if (!parent()) {
    for (const auto& weak : kiv::KivBootController::RootLifeTimeList()) {
      auto object = weak.lock();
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
  if (CurrentScope().lock().get() == this) CurrentScope().reset();
  LifetimeScope::OnDestroy();
}

void ProjectLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  ProjectRegistrations::InstallOwnRegistrations(parent() != nullptr);
  if (parent() != nullptr) ProjectRegistrations::InstallLayerRegistrations();
  ProjectRegistrations::Configure(builder);

  plat::GameObject& host = gameObject();
  plat::Object::DontDestroyOnLoad(&host);
  kiv::KivBootController::RootLifeTimeList().push_back(std::static_pointer_cast<plat::GameObject>(host.SharedSelf()));
}

}  // namespace nerolu
