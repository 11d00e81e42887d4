/*
 * Builds a small world in which UIUtil's fades can run without real assets. SetUp registers the
 * components, stores the prefab templates and starts one UI layer; a test then calls Start, which
 * writes the settings, starts the provider on that layer and binds the facade to it. Tests drive
 * the fades through UIUtil's static members and read the outcome from the provider's fade objects.
 * The order matters: the provider needs the registered names, the stored templates and the started
 * layer, so Start relies on SetUp having finished.
 */
#pragma once
// The UI facade's fade rig: the fade provider over a layer, its "Color", "Tips", "Cloud"
// and "Seagull" fades made from small templates (a director of 0.5 s, a count-down text
// and clip, the captured and seagull pictures), and the facade bound to it by Start.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/fade/UIColorFade.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/facade/UIUtilRegistrations.h"
#include "game/ui/fade/UIGameFades.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/animation/ClipAnimation.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/graphic/RawImage.h"
#include "platform/ui/text/Text.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace nerolu::test {

// Template reader for PlayableDirector. It builds a new timeline for each director, so two fades
// never share one, and turns off play on awake so that creating the object does not start
// playback.
inline void FadeRigDirector(plat::PlayableDirector& director, const nlohmann::json& j) {
  director.playOnAwake = false;
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = j.value("duration", 0.5);
  director.set_playableAsset(timeline);
}

// The brace depth in "components" matters: the innermost pair is one field, the next level makes
// it an object and the outer one makes the list that holds it. One level fewer would give a bare
// object instead of a list.
inline nlohmann::json FadeRigPart(const char* name, const char* type) {
  return {{"name", name}, {"rect", true}, {"components", {{{"$type", type}}}}};
}

// One field set serves the three game fades, so only the type differs between their templates.
// Both count fields name the child "Count", which therefore carries a Text and a ClipAnimation.
inline nlohmann::json FadeRigTemplate(const char* type) {
  return {{"name", type},
          {"rect", true},
          {"components",
           {{{"$type", type},
             {"timeLineDirector", "Director"},
             {"countNumText", "Count"},
             {"countAnimationPlayer", "Count"},
             {"capturedRawImage", "Captured"},
             {"seagullRawImage", "Seagull"}}}},
          {"children",
           {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}, {"duration", 0.5}}}}},
            {{"name", "Count"},
             {"rect", true},
             {"components", {{{"$type", "Text"}}, {{"$type", "ClipAnimation"}}}}},
            FadeRigPart("Captured", "RawImage"), FadeRigPart("Seagull", "RawImage")}}};
}

class UIUtilFadeFixture : public kiv::test::ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    UIUtilRegistrations::RegisterComponents();
    plat::ComponentRegistry::Register<kiv::UIColorFade>("UIColorFade", kiv::UIColorFade::ReadTemplateFields);
    // The reader turns the template's "duration" into a timeline of that length, 0.5 if it is
    // missing.
    plat::ComponentRegistry::Register<plat::PlayableDirector>("PlayableDirector", FadeRigDirector);
    plat::ComponentRegistry::Register<plat::Image>("Image");
    plat::ComponentRegistry::Register<plat::RawImage>("RawImage");
    plat::ComponentRegistry::Register<plat::Text>("Text");
    // This reader ignores its JSON and gives every ClipAnimation a state called "Display", so the
    // templates need no clip data.
    plat::ComponentRegistry::Register<plat::ClipAnimation>("ClipAnimation", [](plat::ClipAnimation& a, const nlohmann::json&) {
      a.AddState("Display", 0.2f);
    });
    // The type name is also the file name: "UITipsFade" is stored as "UI/UITipsFade.prefab", the
    // path Start builds from its arguments.
    for (const char* type : {"UITipsFade", "UICloudFade", "UISeagullFade"})
      Put(std::string("UI/") + type + ".prefab", FadeRigTemplate(type));
    Put("UI/Color.prefab", nlohmann::json{{"name", "Color"},
                                          {"rect", true},
                                          {"components", {{{"$type", "UIColorFade"}, {"timeLineDirector", "Director"}, {"image", "Cover"}}}},
                                          {"children",
                                           {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}, {"duration", 0.5}}}}},
                                            FadeRigPart("Cover", "Image")}}});
    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<kiv::UILayer>();
    // The entry's object is called "Fade", the same name Start hands to SetUILayerName.
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Fade", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
  }
  // The registry is static and outlives the fixture, so names registered for these tests are taken
  // out again. A name added in SetUp belongs in this list too.
  void TearDown() override {
    facade.reset();
    for (const char* name : {"UITipsFade", "UICloudFade", "UISeagullFade", "UIColorFade", "PlayableDirector", "Image",
                             "RawImage", "Text", "ClipAnimation"})
      plat::ComponentRegistry::Unregister(name);
    ProviderFixture::TearDown();
  }

  /// Starts a fade provider whose "Tips", "Cloud" and "Seagull" use these templates.
  void Start(const char* tips = "UITipsFade", const char* cloud = "UICloudFade", const char* seagull = "UISeagullFade") {
    // Swapping the arguments puts another class behind a name: Start("UICloudFade") makes "Tips"
    // load UI/UICloudFade.prefab. "Color" stays fixed.
    Put("Settings/Fade.json",
        nlohmann::json{{"fadeSettingsDataList",
                        {{{"name", "Color"}, {"fadeAssetRef", "UI/Color.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Tips"}, {"fadeAssetRef", std::string("UI/") + tips + ".prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Cloud"}, {"fadeAssetRef", std::string("UI/") + cloud + ".prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Seagull"},
                          {"fadeAssetRef", std::string("UI/") + seagull + ".prefab"},
                          {"isFrameworkUI", true}}}}});
    provider = plat::GameObject::Create("UIFadeProvider")->AddComponent<kiv::UIFadeProvider>();
    // Settings path, layer name and layer are set before StartServices, which starts the provider
    // with them.
    provider->FadeSettingsList().emplace_back("Settings/Fade.json");
    provider->SetUILayerName("Fade");
    provider->SetUILayer(layer);
    StartServices(provider);
    facade = std::make_unique<UIUtil>(nullptr, provider, nullptr, nullptr);
  }
  // Gives null when the key's fade is of another class than T.
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Fade(std::int64_t key) const {
    return std::dynamic_pointer_cast<T>(provider->Get(key));
  }
  // True once the last transition has ended and it was a fade-out; a running fade or a finished
  // fade-in gives false.
  [[nodiscard]] static bool Covered(const kiv::UITimeLineFadeBase& fade) { return fade.IsEnd() && !fade.IsFadeIn(); }

  std::shared_ptr<kiv::UILayer> layer;
  // Null until Start has run, as is the facade; the layer exists from SetUp on.
  std::shared_ptr<kiv::UIFadeProvider> provider;
  std::unique_ptr<UIUtil> facade;
};

}  // namespace nerolu::test
