#include "framework/boot/FrameworkComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "framework/boot/KivFrameworkLifeTimeScope.h"
#include "framework/chain/KivWallet.h"
#include "framework/device/DeviceComponentRegistry.h"
#include "framework/page/boot/KivBootController.h"
#include "framework/page/component/PageComponentRegistry.h"
#include "framework/presentation/component/PresentationComponentRegistry.h"
#include "framework/ui/component/UIComponentRegistry.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/audio/AudioComponentTypes.h"
#include "platform/timeline/TimelineComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace kiv {

void FrameworkComponentRegistry::RegisterAll() {
  // The platform's own types first, each named by the library that defines it.
  plat::EngineComponentTypes::RegisterAll();
  plat::AudioComponentTypes::RegisterAll();
  plat::UIComponentTypes::RegisterAll();
  plat::TimelineComponentTypes::RegisterAll();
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
