/*
 * Binds type names in scene data to the C++ component types built for them, so that a scene or
 * template can be loaded by name. The types of this layer come first, then the platform's three
 * groups register themselves. It keeps no state of its own, but it has to run before data naming
 * these types is loaded.
 */
#include "framework/presentation/component/PresentationComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/camera/KivCamera.h"
#include "framework/presentation/camera/PostFilterController.h"
#include "framework/presentation/effect/Effect.h"
#include "framework/presentation/effect/EffectEventPlayer.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "framework/presentation/localize/LocalizeController.h"
#include "framework/presentation/render/MeshSortLayerSetter.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/sound/SoundPlayer.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "framework/presentation/vibration/VibrationPlayer.h"
#include "framework/presentation/video/VlcPlayer.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/audio/AudioComponentTypes.h"
#include "platform/ui/component/UIComponentTypes.h"

namespace kiv {

void PresentationComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  // No reader is passed here, so the fields come from the type's own from_json; for Effect that
  // means "parent", "particleSystems" and "EffectId".
  ComponentRegistry::Register<Effect>("Effect");
  ComponentRegistry::Register<EffectPlayer>("EffectPlayer");
  ComponentRegistry::Register<EffectEventPlayer>("EffectEventPlayer");
  ComponentRegistry::Register<SoundPlayer>("SoundPlayer");
  ComponentRegistry::Register<LocalizeController>("LocalizeController");
  ComponentRegistry::Register<SoundEventPlayer>("SoundEventPlayer");
  // The reader given here ignores its JSON, so whatever the scene entry holds, the component keeps
  // the values it was constructed with. VlcPlayer and KivLight are registered the same way.
  ComponentRegistry::Register<VibrationPlayer>("VibrationPlayer", [](VibrationPlayer&, const nlohmann::json&) {});
  ComponentRegistry::Register<VibrationEventPlayer>("VibrationEventPlayer");
  ComponentRegistry::Register<VlcPlayer>("VlcPlayer", [](VlcPlayer&, const nlohmann::json&) {});
  ComponentRegistry::Register<KivCamera>("KivCamera");
  ComponentRegistry::Register<KivLight>("KivLight", [](KivLight&, const nlohmann::json&) {});
  ComponentRegistry::Register<CameraProvider>("CameraProvider");
  ComponentRegistry::Register<LightProvider>("LightProvider");
  // An entry with "volume": "Fx/Main" ends up as volumePath "Fx/Main", which is resolved to an
  // object only when the volume is first asked for.
  ComponentRegistry::Register<PostFilterController>("PostFilterController");
  ComponentRegistry::Register<MeshSortLayerSetter>("MeshSortLayerSetter");

  // The platform types its scenes hold: the particles, meshes, lights, volumes and sources.
  plat::EngineComponentTypes::RegisterAll();
  plat::AudioComponentTypes::RegisterAll();
  plat::UIComponentTypes::RegisterAll();
}

}  // namespace kiv
