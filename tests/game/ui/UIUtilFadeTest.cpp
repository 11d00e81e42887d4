// The facade's fades against the landed fade provider and the game's three overlays made
// from templates: the provider and class checks, the initialisation of the cloud and
// seagull fade-ins, the count-down, the tip load, the seagull capture at the end of the
// frame, the boot fades' hook, and the white fade back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/fade/UIColorFade.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "game/app/pages/BootFades.h"
#include "game/ui/facade/UIUtil.h"
#include "game/ui/facade/UIUtilRegistrations.h"
#include "game/ui/fade/UIGameFades.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/Time.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/ui/ClipAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/ScreenCapture.h"
#include "platform/ui/Text.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace nerolu {
namespace {

void FadeRigDirector(plat::PlayableDirector& director, const nlohmann::json& j) {
  director.playOnAwake = false;
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = j.value("duration", 0.5);
  director.set_playableAsset(timeline);
}

nlohmann::json FadeRigPart(const char* name, const char* type) {
  return {{"name", name}, {"rect", true}, {"components", {{{"$type", type}}}}};
}

nlohmann::json FadeRigTemplate(const char* type) {
  return {{"name", type},
          {"rect", true},
          {"components",
           {{{"$type", type},
             {"timeLineDirector", "Director"},
             {"countDownText", "Count"},
             {"countDownAnimation", "Count"},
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
    plat::ComponentRegistry::Register<plat::PlayableDirector>("PlayableDirector", FadeRigDirector);
    plat::ComponentRegistry::Register<plat::Image>("Image");
    plat::ComponentRegistry::Register<plat::RawImage>("RawImage");
    plat::ComponentRegistry::Register<plat::Text>("Text");
    plat::ComponentRegistry::Register<plat::ClipAnimation>("ClipAnimation", [](plat::ClipAnimation& a, const nlohmann::json&) {
      a.AddState("Display", 0.2f);
    });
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
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Fade", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);
  }
  void TearDown() override {
    facade.reset();
    for (const char* name : {"UITipsFade", "UICloudFade", "UISeagullFade", "UIColorFade", "PlayableDirector", "Image",
                             "RawImage", "Text", "ClipAnimation"})
      plat::ComponentRegistry::Unregister(name);
    ProviderFixture::TearDown();
  }

  /// Starts a fade provider whose "Tips", "Cloud" and "Seagull" use these templates.
  void Start(const char* tips = "UITipsFade", const char* cloud = "UICloudFade", const char* seagull = "UISeagullFade") {
    Put("Settings/Fade.json",
        nlohmann::json{{"fadeSettingsDataList",
                        {{{"name", "Color"}, {"fadeAssetRef", "UI/Color.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Tips"}, {"fadeAssetRef", std::string("UI/") + tips + ".prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Cloud"}, {"fadeAssetRef", std::string("UI/") + cloud + ".prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Seagull"},
                          {"fadeAssetRef", std::string("UI/") + seagull + ".prefab"},
                          {"isFrameworkUI", true}}}}});
    provider = plat::GameObject::Create("UIFadeProvider")->AddComponent<kiv::UIFadeProvider>();
    provider->FadeSettingsList().emplace_back("Settings/Fade.json");
    provider->SetUILayerName("Fade");
    provider->SetUILayer(layer);
    StartServices(provider);
    facade = std::make_unique<UIUtil>(nullptr, provider, nullptr, nullptr);
  }
  template <class T>
  [[nodiscard]] std::shared_ptr<T> Fade(std::int64_t key) const {
    return std::dynamic_pointer_cast<T>(provider->Get(key));
  }
  [[nodiscard]] static bool Covered(const kiv::UITimeLineFadeBase& fade) { return fade.IsEnd() && !fade.IsFadeIn(); }

  std::shared_ptr<kiv::UILayer> layer;
  std::shared_ptr<kiv::UIFadeProvider> provider;
  std::unique_ptr<UIUtil> facade;
};

TEST_F(UIUtilFadeFixture, EveryMemberDoesNothingWithoutAProviderOrForAFadeOfAnotherClass) {
  Start("UICloudFade", "UISeagullFade", "UITipsFade");  // each name holds another class
  auto tips = UIUtil::TipsFadeOutAsync(0, 1, nullptr, {});
  auto cloud = UIUtil::CloudFadeOutAsync(0, 1, nullptr, {});
  auto seagull = UIUtil::SeagullFadeOutAsync(0, 1, nullptr, {});
  EXPECT_TRUE(tips.IsCompletedSuccessfully() && cloud.IsCompletedSuccessfully() && seagull.IsCompletedSuccessfully());
  UIUtil::TipsFadeOutForce();
  UIUtil::CloudFadeOutForce();
  UIUtil::SeagullFadeOutForce();
  for (const std::int64_t key : {UIUtil::TipsFadeKey, UIUtil::CloudFadeKey, UIUtil::SeagullFadeKey})
    EXPECT_FALSE(static_cast<kiv::UITimeLineFadeBase&>(*provider->Get(key)).gameObject().activeSelf());

  facade->Dispose();
  bool called = false;
  auto none = UIUtil::CloudFadeInAsync(0, 1, [&] { called = true; }, {});
  EXPECT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_FALSE(called);
}

TEST_F(UIUtilFadeFixture, CloudCountsDownFromItsViewModelBeforeItUncovers) {
  Start();
  auto cloud = Fade<UICloudFade>(UIUtil::CloudFadeKey);
  auto viewModel = std::make_shared<UICloudFadeViewModel>();
  viewModel->DisplayCountDownNum = 3;
  cloud->SetCloudViewModel(viewModel);
  std::vector<std::string> seen;
  auto out = UIUtil::CloudFadeOutAsync(0, 1, nullptr, {});
  Run(out);
  ASSERT_TRUE(Covered(*cloud));
  auto label = cloud->countDownText.Get(*cloud);
  bool called = false;
  auto in = UIUtil::CloudFadeInAsync(0, 1, [&] { called = true; }, {});
  while (!in.IsCompleted()) {
    if (seen.empty() || seen.back() != label->text()) seen.push_back(label->text());
    engine.StepFrames(1);
  }
  in.Result();
  EXPECT_TRUE(called);
  EXPECT_EQ(cloud->ViewModel(), viewModel) << "bound by the initialisation";
  EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_FALSE(cloud->gameObject().activeSelf());

  // Turned off (the game-boot page before a resumed game): no count-down.
  viewModel->IsDisplayCountDownEnable = false;
  label->set_text("");
  UIUtil::CloudFadeOutForce();
  auto again = UIUtil::CloudFadeInAsync(0, 1, nullptr, {});
  Run(again);
  EXPECT_EQ(label->text(), "");
}

TEST_F(UIUtilFadeFixture, SeagullCapturesAtTheEndOfTheFrameBeforeCoveringAndOnlyWhenUncovered) {
  Start();
  auto seagull = Fade<UISeagullFade>(UIUtil::SeagullFadeKey);
  auto captured = seagull->capturedRawImage.Get(*seagull);
  const auto captures = plat::ScreenCapture::CaptureCount();
  const int copies = seagull->MaterialCopies();  // the provider prepared it once on creation
  auto out = UIUtil::SeagullFadeOutAsync(0, 1, nullptr, {});
  EXPECT_FALSE(seagull->gameObject().activeSelf()) << "the picture comes before the cover";
  Run(out);
  ASSERT_TRUE(Covered(*seagull));
  auto picture = std::dynamic_pointer_cast<plat::CapturedScreenTexture>(captured->texture());
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(plat::ScreenCapture::CaptureCount(), captures + 1);
  auto twice = UIUtil::SeagullFadeOutAsync(0, 1, nullptr, {});
  Run(twice);
  EXPECT_EQ(plat::ScreenCapture::CaptureCount(), captures + 1) << "already covering: nothing";

  // The fade-in prepares a fresh material copy first; uncovered, it only prepares.
  auto in = UIUtil::SeagullFadeInAsync(0, 1, nullptr, {});
  Run(in);
  EXPECT_EQ(seagull->MaterialCopies(), copies + 1);
  EXPECT_FALSE(seagull->gameObject().activeSelf());
  auto idle = UIUtil::SeagullFadeInAsync(0, 1, nullptr, {});
  EXPECT_TRUE(idle.IsCompletedSuccessfully());
  EXPECT_EQ(seagull->MaterialCopies(), copies + 2);

  // The forced cover takes its picture on its own, at the end of the frame.
  UIUtil::SeagullFadeOutForce();
  EXPECT_FALSE(Covered(*seagull));
  engine.StepFrames(1);
  EXPECT_TRUE(Covered(*seagull));
  EXPECT_EQ(plat::ScreenCapture::CaptureCount(), captures + 2);
  EXPECT_GT(std::dynamic_pointer_cast<plat::CapturedScreenTexture>(captured->texture())->frameCount(), picture->frameCount());
}

TEST_F(UIUtilFadeFixture, TipsLoadATipBeforeCoveringAndTheBootFadesGoThroughTheFacade) {
  Start();
  auto tips = Fade<UITipsFade>(UIUtil::TipsFadeKey);
  auto viewModel = std::make_shared<UITipsFadeViewModel>();
  viewModel->LoadTipFunc = [](UITipsFadeViewModel& m, plat::CancellationToken) {
    m.TipText = "Tap fast";
    return plat::Task<>::CompletedTask();
  };
  tips->SetTipsViewModel(viewModel);
  auto out = BootFades::TipsFadeOutAsync(0, 1, nullptr, {});
  Run(out);
  EXPECT_EQ(viewModel->TipText, "Tap fast");
  EXPECT_EQ(tips->ViewModel(), viewModel);
  EXPECT_TRUE(Covered(*tips));

  // Without the facade the boot fade is the framework's named fade, which still runs.
  facade->Dispose();
  EXPECT_FALSE(BootFades::SeagullFadeInHook);
  auto seagull = Fade<UISeagullFade>(UIUtil::SeagullFadeKey);
  const int copies = seagull->MaterialCopies();
  auto plainOut = kiv::KivUI::FadeOutAsync(UIUtil::SeagullFadeKey, {}, 0, 1, nullptr, {});
  EXPECT_TRUE(plainOut.IsCompletedSuccessfully());  // no KivUI bound: nothing
  facade = std::make_unique<UIUtil>(nullptr, provider, nullptr, nullptr);
  EXPECT_TRUE(BootFades::SeagullFadeInHook);
  UIUtil::SeagullFadeOutForce();
  engine.StepFrames(1);
  auto in = BootFades::SeagullFadeInAsync(0, 1, nullptr, {});
  Run(in);
  EXPECT_EQ(seagull->MaterialCopies(), copies + 1) << "the facade's fade-in prepared it";
}

}  // namespace
}  // namespace nerolu
