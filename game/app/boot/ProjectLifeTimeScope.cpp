#include "game/app/boot/ProjectLifeTimeScope.h"

#include <memory>

#include "framework/page/KivBootController.h"
#include "game/app/boot/ProjectRegistrations.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace nerolu {

void ProjectLifeTimeScope::Configure(plat::di::ContainerBuilder& builder) {
  ProjectRegistrations::InstallOwnRegistrations();
  ProjectRegistrations::Configure(builder);

  plat::GameObject& host = gameObject();
  plat::Object::DontDestroyOnLoad(&host);
  kiv::KivBootController::RootLifeTimeList().push_back(std::static_pointer_cast<plat::GameObject>(host.SharedSelf()));
}

}  // namespace nerolu
