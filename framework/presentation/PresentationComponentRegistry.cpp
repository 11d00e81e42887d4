#include "framework/presentation/PresentationComponentRegistry.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/CameraProvider.h"
#include "framework/presentation/Effect.h"
#include "framework/presentation/EffectEventPlayer.h"
#include "framework/presentation/EffectPlayer.h"
#include "framework/presentation/KivCamera.h"
#include "framework/presentation/MeshSortLayerSetter.h"
#include "framework/presentation/PostFilterController.h"
#include "framework/presentation/PresentationJson.h"
#include "framework/presentation/SoundEventPlayer.h"
#include "framework/presentation/SoundPlayer.h"
#include "framework/presentation/VibrationEventPlayer.h"
#include "framework/presentation/VibrationPlayer.h"
#include "framework/presentation/VlcPlayer.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/ui/Light.h"
#include "platform/ui/Volume.h"

namespace kiv {

namespace {

template <class T>
void ReadSorting(T& renderer, const nlohmann::json& j) {
  if (const auto it = j.find("sortingLayerName"); it != j.end() && it->is_string())
    renderer.set_sortingLayerName(it->template get<std::string>());
  ReadNumber(j, "sortingOrder", renderer.sortingOrder);
}

}  // namespace

void PresentationComponentRegistry::RegisterAll() {
  using plat::ComponentRegistry;
  ComponentRegistry::Register<Effect>("Effect");
  ComponentRegistry::Register<EffectPlayer>("EffectPlayer");
  ComponentRegistry::Register<EffectEventPlayer>("EffectEventPlayer");
  ComponentRegistry::Register<SoundPlayer>("SoundPlayer");
  ComponentRegistry::Register<SoundEventPlayer>("SoundEventPlayer");
  ComponentRegistry::Register<VibrationPlayer>("VibrationPlayer", [](VibrationPlayer&, const nlohmann::json&) {});
  ComponentRegistry::Register<VibrationEventPlayer>("VibrationEventPlayer");
  ComponentRegistry::Register<VlcPlayer>("VlcPlayer", [](VlcPlayer&, const nlohmann::json&) {});
  ComponentRegistry::Register<KivCamera>("KivCamera");
  ComponentRegistry::Register<KivLight>("KivLight", [](KivLight&, const nlohmann::json&) {});
  ComponentRegistry::Register<CameraProvider>("CameraProvider");
  ComponentRegistry::Register<LightProvider>("LightProvider");
  ComponentRegistry::Register<PostFilterController>("PostFilterController");
  ComponentRegistry::Register<MeshSortLayerSetter>("MeshSortLayerSetter");

  ComponentRegistry::Register<plat::ParticleSystem>("ParticleSystem", [](plat::ParticleSystem& p, const nlohmann::json& j) {
    ReadNumber(j, "duration", p.duration);
    ReadOptional(j, "loop", p.loop);
  });
  ComponentRegistry::Register<plat::ParticleSystemRenderer>("ParticleSystemRenderer",
                                                            ReadSorting<plat::ParticleSystemRenderer>);
  ComponentRegistry::Register<plat::MeshRenderer>("MeshRenderer", ReadSorting<plat::MeshRenderer>);
  ComponentRegistry::Register<plat::Light>("Light", [](plat::Light& light, const nlohmann::json& j) {
    ReadNumber(j, "intensity", light.intensity);
  });
  ComponentRegistry::Register<plat::Volume>("Volume", [](plat::Volume& volume, const nlohmann::json& j) {
    ReadOptional(j, "isGlobal", volume.isGlobal);
    ReadNumber(j, "weight", volume.weight);
    if (const auto it = j.find("profile"); it != j.end() && !it->is_null())
      volume.profile = std::make_shared<plat::VolumeProfile>(it->get<plat::VolumeProfile>());
  });
  ComponentRegistry::Register<plat::AudioSource>("AudioSource", [](plat::AudioSource& source, const nlohmann::json& j) {
    float volume = source.volume();
    ReadNumber(j, "volume", volume);
    source.set_volume(volume);
    bool mute = source.mute();
    ReadOptional(j, "mute", mute);
    source.set_mute(mute);
    ReadOptional(j, "loop", source.loop);
  });
}

}  // namespace kiv
