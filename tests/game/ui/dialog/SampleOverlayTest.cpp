// The sample fade over the landed fade provider, made from a template with a 0.5 s timeline:
// asked to uncover while uncovered, or to cover while covered, it answers at once and leaves
// the timeline, the overlay and the callback alone; the other way it runs the timeline fade,
// and before it covers it loads and binds its view model.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/ui/fade/UIFadeProvider.h"
#include "game/ui/dialog/overlay/UISampleFade.h"
#include "game/ui/dialog/overlay/UISampleFadeViewModel.h"
#include "platform/timeline/PlayableDirector.h"
#include "tests/game/ui/UIUtilFadeFixture.h"

namespace nerolu {
namespace {

/// Counts the loads the fade asks for.
class CountingSampleFadeViewModel : public UISampleFadeViewModel {
 public:
  plat::Task<> LoadAsync(plat::CancellationToken token) override {
    ++loads;
    return UISampleFadeViewModel::LoadAsync(std::move(token));
  }
  int loads = 0;
};

class SampleFadeTest : public test::UIUtilFadeFixture {
 protected:
  void SetUp() override {
    UIUtilFadeFixture::SetUp();
    Put("UI/UISampleFade.prefab", test::FadeRigTemplate("UISampleFade"));
    Put("Settings/SampleFade.json",
        nlohmann::json{{"fadeSettingsDataList",
                        {{{"name", "Sample"}, {"fadeAssetRef", "UI/UISampleFade.prefab"}, {"isFrameworkUI", true}}}}});
    provider = plat::GameObject::Create("UIFadeProvider")->AddComponent<kiv::UIFadeProvider>();
    provider->FadeSettingsList().emplace_back("Settings/SampleFade.json");
    provider->SetUILayerName("Fade");
    provider->SetUILayer(layer);
    StartServices(provider);
    fade = std::dynamic_pointer_cast<UISampleFade>(provider->Get(kiv::Kiv::H("Sample")));
    ASSERT_NE(fade, nullptr);
    fade->_viewModel = viewModel;
    director = fade->TimeLineDirector();
    ASSERT_NE(director, nullptr);
  }

  /// Asks for the fade that the state makes pointless and checks that nothing moved.
  void ExpectNothingHappensOn(bool fadeIn) {
    const double time = director->time();
    const bool active = fade->gameObject().activeSelf();
    const int loads = viewModel->loads;
    bool called = false;
    auto task = fadeIn ? fade->FadeInAsync(0, 1, [&] { called = true; }, {})
                       : fade->FadeOutAsync(0, 1, [&] { called = true; }, {});
    EXPECT_TRUE(task.IsCompletedSuccessfully()) << "answers at once";
    engine.StepFrames(3);
    EXPECT_EQ(director->time(), time) << "the timeline stays where it was";
    EXPECT_FALSE(fade->IsPlaying());
    EXPECT_EQ(fade->gameObject().activeSelf(), active);
    EXPECT_EQ(viewModel->loads, loads) << "no load";
    EXPECT_FALSE(called) << "the callback is dropped";
  }

  std::shared_ptr<CountingSampleFadeViewModel> viewModel = std::make_shared<CountingSampleFadeViewModel>();
  std::shared_ptr<UISampleFade> fade;
  std::shared_ptr<plat::PlayableDirector> director;
};

TEST_F(SampleFadeTest, AFadeThatTheStateMakesPointlessReturnsAtOnceAndTheOtherRunsTheTimeline) {
  ASSERT_TRUE(fade->IsFadeIn()) << "a new fade counts as uncovered";
  ExpectNothingHappensOn(true);

  bool covered = false;
  auto cover = fade->FadeOutAsync(0, 1, [&] { covered = true; }, {});
  engine.RunUntilComplete(cover);
  EXPECT_TRUE(covered);
  EXPECT_TRUE(Covered(*fade));
  EXPECT_TRUE(fade->gameObject().activeSelf());
  EXPECT_EQ(viewModel->loads, 1) << "the view model is loaded before the cover";
  EXPECT_EQ(fade->ViewModel(), viewModel) << "and bound";

  ExpectNothingHappensOn(false);

  bool uncovered = false;
  auto uncover = fade->FadeInAsync(0, 1, [&] { uncovered = true; }, {});
  engine.RunUntilComplete(uncover);
  EXPECT_TRUE(uncovered);
  EXPECT_TRUE(fade->IsFadeIn());
  EXPECT_FALSE(fade->gameObject().activeSelf());
  EXPECT_EQ(viewModel->loads, 1) << "uncovering loads nothing";

  ExpectNothingHappensOn(true);
}

}  // namespace
}  // namespace nerolu
