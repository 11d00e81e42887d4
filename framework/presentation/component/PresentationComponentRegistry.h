#pragma once
// PresentationComponentRegistry: registers the presentation services and components
// with plat::ComponentRegistry by their class names, so that a framework scene or a
// template can hold them, each filled from its scene data: "Effect", "EffectPlayer",
// "EffectEventPlayer", "SoundPlayer", "SoundEventPlayer", "VibrationPlayer",
// "VibrationEventPlayer", "KivCamera", "KivLight", "CameraProvider", "LightProvider",
// "PostFilterController", "MeshSortLayerSetter". The platform components they drive
// ("ParticleSystem", "ParticleSystemRenderer", "MeshRenderer", "Light", "Volume",
// "AudioSource" and the rest) are named by the platform's own registrations, which it
// calls: plat::EngineComponentTypes, plat::AudioComponentTypes, plat::UIComponentTypes.

namespace kiv {

class PresentationComponentRegistry {
 public:
  /// Registers (or re-registers) every type named above.
  static void RegisterAll();
};

}  // namespace kiv
