/*
 * Builds a whole framework scene from JSON and checks that each component arrives with the
 * settings its data gave it. The component types are registered first, then the text is read into
 * a detached tree, and instantiating that tree yields the scene that is examined. No service is
 * started, so the checks cover only what reading and instantiating do.
 */
#include "framework/presentation/component/PresentationComponentRegistry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/presentation/camera/CameraProvider.h"
#include "framework/presentation/camera/PostFilterController.h"
#include "framework/presentation/effect/EffectEventPlayer.h"
#include "framework/presentation/sound/SoundEventPlayer.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "platform/assets/ObjectTreeReader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

namespace kiv {
namespace {

TEST(PresentationComponentRegistryTest, AFrameworkSceneHoldsTheServicesConfiguredFromItsData) {
  plat::Engine engine;
  // Has to come before the tree is read, since the $type names in the data stand for component
  // types registered here.
  PresentationComponentRegistry::RegisterAll();
  const auto tree = plat::ObjectTreeReader::ReadDetached(nlohmann::json::parse(R"({
    "name": "KivFramework",
    "components": [
      {"$type": "EffectPlayer", "maxSize": 8, "defaultCapacity": 2, "collectionCheck": false,
       "actionStateSystemSettings": {"OffsetArray": [{"Address": "Head", "Offset": [0, 1.5, 0]}]}},
      {"$type": "EffectEventPlayer", "effectEventSettingsList": [{"isDevelop": true, "effectEventSettings": "a"},
                                                                 {"effectEventSettings": {"guid": "b"}}]},
      {"$type": "SoundPlayer", "seSource": "Se", "bgmSource": "Bgm"},
      {"$type": "SoundEventPlayer", "soundEventSettingsList": [{"soundEventSettings": "s"}]},
      {"$type": "VibrationPlayer"},
      {"$type": "VibrationEventPlayer", "vibrationSettingsList": [{"vibrationSettings": "v"}]},
      {"$type": "CameraProvider", "defaultCamera": "Camera"},
      {"$type": "LightProvider"},
      {"$type": "PostFilterController", "volume": "Volume"}
    ],
    "children": [{"name": "Se", "components": [{"$type": "AudioSource", "volume": 0.5}]},
                 {"name": "Bgm", "components": [{"$type": "AudioSource", "loop": true}]},
                 {"name": "Camera", "components": [{"$type": "KivCamera"}]},
                 {"name": "Fx", "components": [{"$type": "ParticleSystem", "duration": 2, "loop": true}]}]
  })"));
  const auto scene = plat::GameObject::Instantiate(*tree);

  const auto effects = scene->GetComponent<EffectPlayer>();
  ASSERT_TRUE(effects);
  EXPECT_EQ(effects->maxSize, 8);
  EXPECT_EQ(effects->defaultCapacity, 2);
  EXPECT_FALSE(effects->collectionCheck);
  // Stops the test if the nested settings are absent, as the next line reads through the pointer.
  ASSERT_TRUE(effects->actionStateSystemSettings);
  EXPECT_EQ(effects->actionStateSystemSettings->OffsetArray[0].Offset.y, 1.5f);
  const auto effectEvents = scene->GetComponent<EffectEventPlayer>();
  // The two entries use both forms of an asset reference: a plain string in the first and an
  // object with guid in the second.
  ASSERT_EQ(effectEvents->effectEventSettingsList.size(), 2u);
  EXPECT_TRUE(effectEvents->effectEventSettingsList[0].isDevelop);
  EXPECT_EQ(effectEvents->effectEventSettingsList[1].effectEventSettings.AssetGUID(), "b");

  const auto sound = scene->GetComponent<SoundPlayer>();
  // The data gives only the names Se and Bgm. Each child has its own mark, a volume of 0.5 or the
  // loop flag, so swapped sources would fail.
  EXPECT_FLOAT_EQ(sound->SeSource()->volume(), 0.5f) << "the sources are the children named";
  EXPECT_TRUE(sound->BgmSource()->loop);
  // A plain string is taken as the asset's GUID here. Access through at() throws on an empty list
  // instead of reading past its end.
  EXPECT_EQ(scene->GetComponent<SoundEventPlayer>()->soundEventSettingsList.at(0).soundEventSettings.AssetGUID(), "s");
  EXPECT_EQ(scene->GetComponent<VibrationEventPlayer>()->vibrationSettingsList.at(0).vibrationSettings.AssetGUID(), "v");
  EXPECT_TRUE(scene->GetComponent<VibrationPlayer>());
  // Camera is the name of a child object that carries a KivCamera, and the provider must find it
  // from that name.
  EXPECT_TRUE(scene->GetComponent<CameraProvider>()->GetDefaultCamera());
  EXPECT_TRUE(scene->GetComponent<LightProvider>());
  // The scene has no object called Volume, so only the stored path can be checked, not a volume
  // found through it.
  EXPECT_EQ(scene->GetComponent<PostFilterController>()->volumePath, "Volume");
  // The particle system sits on the child Fx rather than on the scene's root, so the search has to
  // include children.
  const auto fx = scene->GetComponentInChildren<plat::ParticleSystem>();
  EXPECT_EQ(fx->duration, 2.0f);
  EXPECT_TRUE(fx->loop);
}

}  // namespace
}  // namespace kiv
