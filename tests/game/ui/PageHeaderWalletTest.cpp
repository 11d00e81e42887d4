// The header's wallet button over real providers: the blocking overlay it opens for the
// colour fade is closed on every exit, also when the header is destroyed while the fade
// (a 0.3 s timeline) still runs.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/facade/KivUI.h"
#include "framework/ui/fade/UIColorFade.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "game/ui/frame/header/UIPageHeader.h"
#include "platform/engine/GameObject.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/graphic/Image.h"
#include "tests/framework/ui/FatalErrorTestSupport.h"

namespace nerolu::test {
namespace {

// Presses a page header's wallet button while a real fade provider plays a colour fade built from
// JSON in the fixture's store. SetUp registers the component types, stores the prefab and its
// settings entry, starts the provider and swaps the fixture's facade for one that uses it; the
// header is created last. The test then steps engine frames and judges the overlay by the loading
// provider's open counter, compared with its value before the press.
class HeaderWalletFadeTest : public kiv::test::FatalErrorUIFixture {
 protected:
  void SetUp() override {
    FatalErrorUIFixture::SetUp();
    plat::ComponentRegistry::Register<kiv::UIColorFade>("UIColorFade", kiv::UIColorFade::ReadTemplateFields);
    plat::ComponentRegistry::Register<plat::PlayableDirector>(
        "PlayableDirector", [](plat::PlayableDirector& director, const nlohmann::json&) {
          director.playOnAwake = false;
          auto timeline = std::make_shared<plat::TimelineAsset>();
          timeline->fixedDuration = 0.3;
          director.set_playableAsset(timeline);
        });
    plat::ComponentRegistry::Register<plat::Image>("Image");
    Put("UI/Color.prefab",
        nlohmann::json{{"name", "ColorFade"},
                       {"rect", true},
                       {"components", {{{"$type", "UIColorFade"}, {"timeLineDirector", "Director"}, {"image", "Cover"}}}},
                       {"children",
                        {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}}}}},
                         {{"name", "Cover"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}}}}});
    Put("Settings/Fade.json",
        nlohmann::json{{"fadeSettingsDataList", {{{"name", "Color"}, {"fadeAssetRef", "UI/Color.prefab"}, {"isFrameworkUI", true}}}}});
    fades = plat::GameObject::Create("UIFadeProvider")->AddComponent<kiv::UIFadeProvider>();
    fades->FadeSettingsList().emplace_back("Settings/Fade.json");
    fades->SetUILayerName("Dialog");
    fades->SetUILayer(layer);
    StartServices(fades);
    // Assigning straight away would build the new facade while the old one is still alive and
    // destroy the old one last. The reset makes the old one go first.
    facade.reset();
    facade = std::make_unique<kiv::KivUI>(
        kiv::KivUI::Services{.loadingProvider = loading, .dialogProvider = provider, .fadeProvider = fades});
    // A failure here is fatal in SetUp, so the test body is skipped instead of running without a
    // fade.
    ASSERT_TRUE(fades->Get(kiv::KivUI::ColorFadeNameHash));

    headerObject = plat::GameObject::CreateUI("UIPageHeader");
    header = headerObject->AddComponent<UIPageHeader>();
  }
  void TearDown() override {
    facade.reset();
    // The registry is static and outlives the fixture, so types registered in SetUp would stay
    // visible to later tests in the process.
    for (const char* name : {"UIColorFade", "PlayableDirector", "Image"}) plat::ComponentRegistry::Unregister(name);
    FatalErrorUIFixture::TearDown();
  }
  [[nodiscard]] int Count() const { return loading->OpenCounter(); }

  std::shared_ptr<kiv::UIFadeProvider> fades;
  std::shared_ptr<plat::GameObject> headerObject;
  std::shared_ptr<UIPageHeader> header;
};

TEST_F(HeaderWalletFadeTest, TheOverlayClosesAfterTheFadeAndWhenTheHeaderDiesDuringIt) {
  const int before = Count();
  header->OnClickWalletButton();
  EXPECT_EQ(Count(), before + 1) << "input is blocked during the fade";
  // Thirty frames outlast the 0.3 s timeline as long as a frame takes more than 10 ms.
  engine.StepFrames(30);
  EXPECT_EQ(Count(), before) << "the fade's end closes it";

  kiv::KivUI::ColorFadeInForce(plat::Color(1, 1, 1, 0));  // the screen uncovered again
  header->OnClickWalletButton();
  engine.StepFrames(2);
  ASSERT_EQ(Count(), before + 1) << "the fade still runs";
  plat::Object::Destroy(headerObject);
  engine.StepFrames(2);
  EXPECT_EQ(Count(), before) << "a header destroyed mid-fade leaves no input blocked";
  // Runs past the time at which the fade would have ended: a second close from it would push the
  // counter below its starting value.
  engine.StepFrames(30);
  EXPECT_EQ(Count(), before);
}

}  // namespace
}  // namespace nerolu::test
