#pragma once
// PresentationComponentRegistry: registers the presentation services and components
// with plat::ComponentRegistry by their class names, so that a framework scene or a
// template can hold them, each filled from its scene data: "Effect", "EffectPlayer",
// "EffectEventPlayer", "SoundPlayer", "SoundEventPlayer", "VibrationPlayer",
// "VibrationEventPlayer", "KivCamera", "KivLight", "CameraProvider", "LightProvider",
// "PostFilterController", "MeshSortLayerSetter"; and the engine components they drive:
// "ParticleSystem" ("duration", "loop"), "ParticleSystemRenderer", "MeshRenderer"
// ("sortingLayerName"), "Light", "Volume" ("profile": {"name", "settings"}),
// "AudioSource" ("volume", "mute", "loop").

namespace kiv {

class PresentationComponentRegistry {
 public:
  /// Registers (or re-registers) every type named above.
  static void RegisterAll();
};

}  // namespace kiv
