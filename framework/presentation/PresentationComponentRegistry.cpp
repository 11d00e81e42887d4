/*
 * Fills the shared table that links the type names used in scene data to C++ types. One call
 * enters this module's own types and then runs the platform's engine, audio and UI registrations,
 * so both groups become known together. Nothing is kept here: the result lives in
 * plat::ComponentRegistry, so the call has to come before a scene or template naming these types
 * is built.
 */
#include "framework/presentation/PresentationComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "framework/presentation/CameraProvider.h"
#include "framework/presentation/Effect.h"
#include "framework/presentation/EffectEventPlayer.h"
#include "framework/presentation/EffectPlayer.h"
#include "framework/presentation/KivCamera.h"
#include "framework/presentation/MeshSortLayerSetter.h"
#include "framework/presentation/PostFilterController.h"
#include "framework/presentation/SoundEventPlayer.h"
#include "framework/presentation/SoundPlayer.h"
#include "framework/presentation/VibrationEventPlayer.h"
#include "framework/presentation/VibrationPlayer.h"
#include "framework/presentation/VlcPlayer.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/assets/EngineComponentTypes.h"
#include "platform/audio/AudioComponentTypes.h"
#include "platform/ui/UIComponentTypes.h"

namespace kiv {

// The string is the key that scene data uses, not the C++ name, so a class can be renamed freely,
// while changing its string breaks the scenes that hold it.
void PresentationComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<Effect>("Effect");
  ComponentRegistry::Register<EffectPlayer>("EffectPlayer");
  ComponentRegistry::Register<EffectEventPlayer>("EffectEventPlayer");
  ComponentRegistry::Register<SoundPlayer>("SoundPlayer");
  ComponentRegistry::Register<SoundEventPlayer>("SoundEventPlayer");
  // The empty reader copies nothing from the scene entry, so the component keeps the state it was
  // constructed with.
  ComponentRegistry::Register<VibrationPlayer>("VibrationPlayer", [](VibrationPlayer&, const nlohmann::json&) {});
  ComponentRegistry::Register<VibrationEventPlayer>("VibrationEventPlayer");
  ComponentRegistry::Register<VlcPlayer>("VlcPlayer", [](VlcPlayer&, const nlohmann::json&) {});
  ComponentRegistry::Register<KivCamera>("KivCamera");
  ComponentRegistry::Register<KivLight>("KivLight", [](KivLight&, const nlohmann::json&) {});
  ComponentRegistry::Register<CameraProvider>("CameraProvider");
  ComponentRegistry::Register<LightProvider>("LightProvider");
  ComponentRegistry::Register<PostFilterController>("PostFilterController");
  ComponentRegistry::Register<MeshSortLayerSetter>("MeshSortLayerSetter");

  // The platform types its scenes hold: the particles, meshes, lights, volumes and sources.
  plat::EngineComponentTypes::RegisterAll();
  plat::AudioComponentTypes::RegisterAll();
  plat::UIComponentTypes::RegisterAll();
}

}  // namespace kiv
