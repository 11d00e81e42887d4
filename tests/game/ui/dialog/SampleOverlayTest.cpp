// The template samples: each loads its view model once and binds it (drawn, its change marks
// cleared) at the step its kind prescribes; the loading overlay's open does it without
// waiting. The sample fade over the landed fade provider, made from a template with a 0.5 s
// timeline: asked to uncover while uncovered, or to cover while covered, it answers at once
// and leaves the timeline, the overlay and the callback alone; the other way it runs the
// timeline fade, and before it covers it loads and binds its view model.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/ui/fade/UIFadeProvider.h"
#include "game/ui/dialog/overlay/UISampleCutScene.h"
#include "game/ui/dialog/overlay/UISampleDialog.h"
#include "game/ui/dialog/overlay/UISampleFade.h"
#include "game/ui/dialog/overlay/UISampleFadeViewModel.h"
#include "game/ui/dialog/overlay/UISampleLoading.h"
#include "game/ui/dialog/overlay/UISampleNotification.h"
#include "game/ui/dialog/overlay/UISamplePageCommon.h"
#include "platform/engine/GameObject.h"
#include "platform/timeline/PlayableDirector.h"
#include "tests/game/ui/UIUtilFadeFixture.h"

namespace nerolu {
namespace {

/// A sample's view model that counts the loads asked of it.
template <class VM>
class CountingSampleViewModel : public VM {
 public:
  plat::Task<> LoadAsync(plat::CancellationToken token) override {
    ++loads;
    return VM::LoadAsync(std::move(token));
  }
  int loads = 0;
};
using CountingSampleFadeViewModel = CountingSampleViewModel<UISampleFadeViewModel>;

/// One sample: makes its view on `object` with a counting view model, runs the step that
/// binds it, and reports the loads and whether the view holds the model, drawn.
struct SampleBindRow {
  const char* name;
  std::function<void(plat::GameObject& object, plat::Engine& engine, int& loads, bool& bound)> run;
};

template <class View, class VM>
SampleBindRow SampleBinds(const char* name, std::function<void(View&, plat::Engine&)> step) {
  return {name, [step](plat::GameObject& object, plat::Engine& engine, int& loads, bool& bound) {
            auto view = object.AddComponent<View>();
            auto model = std::make_shared<CountingSampleViewModel<VM>>();
            view->_viewModel = model;
            step(*view, engine);
            loads = model->loads;
            bound = view->ViewModel() == model && !model->WasChangedFlag();
          }};
}

class SampleBindTest : public kiv::test::ProviderFixture {};

TEST_F(SampleBindTest, EachSampleLoadsAndBindsItsViewModelOnce) {
  const std::vector<SampleBindRow> rows{
      SampleBinds<UISampleDialog, UISampleDialogViewModel>("dialog, InitializeAsync",
                                                           [](UISampleDialog& v, plat::Engine& e) {
                                                             auto t = v.InitializeAsync({});
                                                             e.RunUntilComplete(t);
                                                           }),
      SampleBinds<UISampleCutScene, UISampleCutSceneViewModel>("cut scene, InitializeAsync",
                                                               [](UISampleCutScene& v, plat::Engine& e) {
                                                                 auto t = v.InitializeAsync({});
                                                                 e.RunUntilComplete(t);
                                                               }),
      SampleBinds<UISampleNotification, UISampleNotificationViewModel>(
          "notification, InitializeNotificationAsync",
          [](UISampleNotification& v, plat::Engine& e) {
            auto t = v.InitializeNotificationAsync({});
            e.RunUntilComplete(t);
          }),
      SampleBinds<UISamplePageCommon, UISamplePageCommonViewModel>("page-common area, InitializePageCommonAsync",
                                                                   [](UISamplePageCommon& v, plat::Engine& e) {
                                                                     auto t = v.InitializePageCommonAsync({});
                                                                     e.RunUntilComplete(t);
                                                                   }),
      SampleBinds<UISampleLoading, UISampleLoadingViewModel>("loading overlay, Open",
                                                             [](UISampleLoading& v, plat::Engine& e) {
                                                               v.Open();
                                                               e.StepFrames(2);
                                                             }),
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    auto object = plat::GameObject::CreateUI(row.name);
    int loads = 0;
    bool bound = false;
    row.run(*object, engine, loads, bound);
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(bound) << "bound with a forced refresh";
    plat::Object::Destroy(object.get());
    engine.StepFrames(1);
  }
}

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
