#include "framework/boot/FrameworkComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "framework/boot/KivFrameworkLifeTimeScope.h"
#include "framework/chain/KivWallet.h"
#include "framework/device/DeviceComponentRegistry.h"
#include "framework/page/KivBootController.h"
#include "framework/page/PageComponentRegistry.h"
#include "framework/presentation/PresentationComponentRegistry.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "platform/assets/ComponentRegistry.h"

namespace kiv {

void FrameworkComponentRegistry::RegisterAll() {
  PresentationComponentRegistry::RegisterAll();
  UIComponentRegistry::RegisterAll();
  PageComponentRegistry::RegisterAll();
  DeviceComponentRegistry::RegisterAll();
  KivWallet::RegisterComponents();
  plat::ComponentRegistry::Register<KivFrameworkLifeTimeScope>("KivFrameworkLifeTimeScope",
                                                               &KivFrameworkLifeTimeScope::ReadSceneFields);
  plat::ComponentRegistry::Register<KivBootController>("KivBootController",
                                                       [](KivBootController& boot, const nlohmann::json& j) {
                                                         if (const auto it = j.find("rebootScene"); it != j.end())
                                                           boot.SetRebootScene(it->get<plat::AssetReference>());
                                                         if (const auto it = j.find("reStartScene"); it != j.end())
                                                           boot.SetReStartScene(it->get<plat::AssetReference>());
                                                       });
}

}  // namespace kiv
