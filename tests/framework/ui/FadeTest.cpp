// Fades: the timeline fade's four states, its callbacks, cancellation and paused time,
// the colour fade, and the fade provider's creation, lookups and waits.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/util/KivException.h"
#include "framework/ui/fade/UIColorFade.h"
#include "framework/ui/fade/UIFadeProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/fade/UITimeLineFadeBase.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Application.h"
#include "platform/engine/Time.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/ui/graphic/Image.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// Builds fades from JSON templates, has a UIFadeProvider load them onto a UILayer, and steps the
// engine in known time slices so that a fade's state can be checked frame by frame. SetUp
// registers the component readers and stores templates and settings first, then starts the layer,
// and leaves the provider configured but not started. A test starts it with Start for the
// framework fades or StartGame for the game's as well, looks fades up by the hash of their
// settings name, and runs frames until a task ends. Component names, asset paths and layer names
// are plain strings that have to agree between the templates, the settings and the provider.
constexpr std::int64_t kColor = Kiv::H("Color");
constexpr std::int64_t kCloud = Kiv::H("Cloud");
constexpr float kFrame = 0.1f;

/// A game fade that records its hooks.
class RecordingFade : public plat::Cloneable<RecordingFade, UITimeLineFadeBase> {
 public:
  RecordingFade() = default;
  RecordingFade(const RecordingFade& other) = default;
  // Returns a finished task, so initialisation adds no frames. The number of "init" entries tells
  // how often a fade was initialised, which is how the reload test shows that a second load skips
  // it.
  plat::Task<> InitializeFadeAsync(plat::CancellationToken) override {
    log.push_back("init");
    return plat::Task<>::CompletedTask();
  }
  // std::to_string prints six decimals, so a start time of 0.25f is logged as "out 0.250000". The
  // parameter count is read when the hook runs, so it shows whether the parameters were already in
  // place by then.
  plat::Task<> OnFadeOutAsync(float startTime, float, std::function<void()>, plat::CancellationToken) override {
    log.push_back("out " + std::to_string(startTime) + " params=" + std::to_string(FadeParameter.size()));
    return plat::Task<>::CompletedTask();
  }
  void OnFadeInForce() override { log.push_back("in force"); }
  std::vector<std::string> log;
};

// With playOnAwake off, activating a fade does not start its timeline; only the fade itself does.
// A template without "duration" gets 0.5 s.
void FillFadeDirector(plat::PlayableDirector& director, const nlohmann::json& j) {
  director.playOnAwake = false;
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = j.value("duration", 0.5);
  director.set_playableAsset(timeline);
}

// The values "Director" and "Cover" in the fade's fields are the names of the two children below,
// so renaming a child means changing both places. The duration goes into the director's own entry,
// where FillFadeDirector reads it.
nlohmann::json FadeTemplate(const char* name, const char* type, double duration) {
  return {{"name", name},
          {"rect", true},
          {"components", {{{"$type", type}, {"timeLineDirector", "Director"}, {"image", "Cover"}}}},
          {"children",
           {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}, {"duration", duration}}}}},
            {{"name", "Cover"}, {"rect", true}, {"components", {{{"$type", "Image"}}}}}}}};
}

class FadeFixture : public ProviderFixture {
 protected:
  void SetUp() override {
    ProviderFixture::SetUp();
    // The readers must be registered before the provider starts, since the templates name their
    // components only by these strings.
    plat::ComponentRegistry::Register<UIColorFade>("UIColorFade", UIColorFade::ReadTemplateFields);
    plat::ComponentRegistry::Register<RecordingFade>("RecordingFade", [](RecordingFade& f, const nlohmann::json& j) {
      UITimeLineFadeBase::ReadTemplateFields(f, j);
    });
    plat::ComponentRegistry::Register<UIFadeBase>("UIFadeBase", [](UIFadeBase& f, const nlohmann::json& j) {
      UIBase::ReadTemplateFields(f, j);
    });
    plat::ComponentRegistry::Register<plat::PlayableDirector>("PlayableDirector", FillFadeDirector);
    plat::ComponentRegistry::Register<plat::Image>("Image");
    // The frame counts in the tests rest on these lengths: 0.5 s for the colour fade and 1 s for
    // the cloud fade.
    Put("UI/ColorFade.prefab", FadeTemplate("ColorFade", "UIColorFade", 0.5));
    Put("UI/Cloud.prefab", FadeTemplate("CloudFade", "RecordingFade", 1.0));
    // This fade has no director and no children, for the test of a fade that cannot play.
    Put("UI/Bare.prefab",
        nlohmann::json{{"name", "Bare"}, {"rect", true}, {"components", {{{"$type", "RecordingFade"}}}}});
    // isFrameworkUI splits the loading: Color and Bare are created when the provider starts, Cloud
    // only by LoadSettingsUIAsync(false).
    Put("Settings/Fade.json",
        nlohmann::json{{"fadeSettingsDataList",
                        {{{"name", "Color"}, {"fadeAssetRef", "UI/ColorFade.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Bare"}, {"fadeAssetRef", "UI/Bare.prefab"}, {"isFrameworkUI", true}},
                         {{"name", "Cloud"}, {"fadeAssetRef", "UI/Cloud.prefab"}, {"isFrameworkUI", false}}}}});

    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<UILayer>();
    // The child's name "Fade" is what SetUILayerName refers to below.
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("Fade", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);

    // The provider is set up but not started here, so a test can still change its settings list
    // before it calls Start.
    provider = plat::GameObject::Create("UIFadeProvider")->AddComponent<UIFadeProvider>();
    provider->FadeSettingsList().emplace_back("Settings/Fade.json");
    provider->SetUILayerName("Fade");
    provider->SetUILayer(layer);
  }
  void TearDown() override {
    // The time scale is global. A test that stops while time is paused would otherwise leave the
    // next test's fades standing still.
    plat::Time::set_timeScale(1.0f);
    ProviderFixture::TearDown();
  }

  void Start() { StartServices(provider); }
  void StartGame() {
    Start();
    auto game = provider->LoadSettingsUIAsync(false, {});
    Run(game);
  }
  // Null when the name has no loaded fade, and also when the fade has another type.
  [[nodiscard]] std::shared_ptr<UIColorFade> ColorFade() const {
    return std::dynamic_pointer_cast<UIColorFade>(provider->Get(kColor));
  }
  [[nodiscard]] std::shared_ptr<RecordingFade> CloudFade() const {
    return std::dynamic_pointer_cast<RecordingFade>(provider->Get(kCloud));
  }
  /// Runs frames of kFrame seconds until the task ends; the number of frames run.
  int FramesUntil(const plat::Task<>& task, int limit = 200) {
    // A task that is already complete gives 0. Reaching the limit does not fail by itself, so a
    // caller that doesn't compare the count has to check IsCompleted afterwards.
    int frames = 0;
    while (!task.IsCompleted() && frames < limit) {
      engine.RunFrame(kFrame);
      ++frames;
    }
    return frames;
  }
  [[nodiscard]] static bool Active(const UIBase& ui) { return ui.gameObject().activeSelf(); }

  std::shared_ptr<UILayer> layer;
  std::shared_ptr<UIFadeProvider> provider;
};

// --- the provider --------------------------------------------------------------------------------

TEST_F(FadeFixture, StartCreatesTheFrameworkFadesHiddenAndTheGameAddsItsOwnOnce) {
  Start();
  ASSERT_NE(ColorFade(), nullptr);
  // The cloud fade is marked as the game's own, so starting the provider does not create it.
  EXPECT_EQ(provider->Get(kCloud), nullptr);
  EXPECT_FALSE(Active(*ColorFade()));
  EXPECT_EQ(ColorFade()->gameObject().name(), "ColorFade");
  EXPECT_EQ(ColorFade()->gameObject().transform().parent(), layer->GetLayer(Kiv::H("Fade")).get());
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 2u);  // two templates; the settings were released

  auto game = provider->LoadSettingsUIAsync(false, {});
  Run(game);
  ASSERT_NE(CloudFade(), nullptr);
  EXPECT_EQ(CloudFade()->log, (std::vector<std::string>{"init"}));
  EXPECT_FALSE(Active(*CloudFade()));
  // Color and Bare from the start plus Cloud from the game's load.
  EXPECT_EQ(provider->GetFadeUIList().size(), 3u);

  // A loaded name is skipped: the same instances stay and nothing more is loaded.
  const auto cloud = CloudFade();
  auto again = provider->LoadSettingsUIAsync(false, {});
  Run(again);
  auto frameworkAgain = provider->LoadSettingsUIAsync(true, {});
  Run(frameworkAgain);
  EXPECT_EQ(CloudFade(), cloud);
  EXPECT_EQ(cloud->log.size(), 1u);
  // The two framework templates and the cloud's; the repeated loads added no handle.
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 3u);
  EXPECT_EQ(provider->GetFadeUIList().size(), 3u);
  EXPECT_TRUE(errorCodes.empty());
}

TEST_F(FadeFixture, LookupsSettingsAndHandlesFollowThePattern) {
  Start();
  // The settings of the whole list are readable after the start, even for Cloud, whose fade has
  // not been created.
  ASSERT_NE(provider->GetFadeSettingsData(kCloud), nullptr);
  EXPECT_EQ(provider->GetFadeSettingsData(kCloud)->fadeAssetRef.AssetGUID(), "UI/Cloud.prefab");
  EXPECT_EQ(provider->GetFadeSettingsData(Kiv::H("Nope")), nullptr);
  EXPECT_EQ(provider->Get(Kiv::H("Nope")), nullptr);

  // The requests are made together before any is run. The unknown name answers -1, yet number 1 is
  // passed over: the third request gets handle 2.
  auto first = provider->CreateAsync<RecordingFade>(kCloud, {});
  auto missing = provider->CreateAsync<RecordingFade>(Kiv::H("Nope"), {});
  auto third = provider->CreateAsync<RecordingFade>(kCloud, {});
  EXPECT_EQ(Run(first).Value, 0);
  EXPECT_EQ(Run(missing).Value, -1);
  EXPECT_EQ(Run(third).Value, 2);
  const auto byHandle = provider->Get<RecordingFade>(Handle(0));
  ASSERT_NE(byHandle, nullptr);
  EXPECT_NE(byHandle, provider->Get<RecordingFade>(Handle(2)));
  EXPECT_TRUE(byHandle->log.empty());  // no initialisation hook by handle
  // A handle asked for with the wrong type answers null instead of throwing.
  EXPECT_EQ(provider->Get<UIColorFade>(Handle(0)), nullptr);
  EXPECT_EQ(provider->Get(kCloud), nullptr);  // handle entries are not named

  // Dispose clears the fades held by name; those made by handle have to outlive it.
  provider->Dispose();
  EXPECT_EQ(provider->Get(kColor), nullptr);
  EXPECT_NE(provider->Get<RecordingFade>(Handle(0)), nullptr);  // handle entries stay
}

TEST_F(FadeFixture, AMissingLayerReportsItsErrorAndAnEmptyListCreatesNothing) {
  // A separate provider without a layer or settings, so the error comes from the missing layer
  // alone.
  auto bare = plat::GameObject::Create("Bare")->AddComponent<UIFadeProvider>();
  auto load = bare->LoadSettingsUIAsync(true, {});
  EXPECT_THROW(Run(load), KivException);
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0016"}));

  // The list must be emptied before Start, because the start reads it. With nothing to load, the
  // later call completes without a single frame.
  provider->FadeSettingsList().clear();
  Start();
  auto game = provider->LoadSettingsUIAsync(false, {});
  EXPECT_TRUE(game.IsCompleted());
  EXPECT_TRUE(provider->GetFadeUIList().empty());
}

TEST_F(FadeFixture, WaitCloseEndsWhenTheFadeEndsAndReportsAnUnknownName) {
  Start();
  auto unknown = provider->WaitCloseAsync(Kiv::H("Nope"), {});
  EXPECT_THROW(Run(unknown), KivException);
  EXPECT_EQ(errorCodes, (std::vector<std::string>{"F0027"}));

  const auto fade = ColorFade();
  auto out = fade->FadeOutAsync(0.0f, 1.0f, nullptr, {});
  // The wait only watches the fade. It may notice the end a frame after the fade's own task does,
  // hence the extra frame before it is checked.
  auto wait = provider->WaitCloseAsync(kColor, {});
  engine.RunFrame(kFrame);
  EXPECT_FALSE(wait.IsCompleted());
  FramesUntil(out);
  engine.RunFrame(kFrame);
  EXPECT_TRUE(wait.IsCompleted());

  // Deleting the fade ends a wait on it.
  fade->FadeInForce();
  // The forced fade-in above is needed first: a covered fade would ignore this call and there
  // would be nothing to wait for. The delete then comes one frame into a 0.5 s fade.
  auto half = fade->FadeOutAsync(0.0f, 1.0f, nullptr, {});
  auto orphan = provider->WaitCloseAsync(kColor, {});
  engine.RunFrame(kFrame);
  provider->Delete(kColor);
  // The small limit turns a wait that hangs into a failed check rather than a long run.
  FramesUntil(orphan, 5);
  EXPECT_TRUE(orphan.IsCompleted());
}

// --- the timeline fade ------------------------------------------------------------------------------

TEST_F(FadeFixture, ANewFadeIsUncoveredAndFadesOutToCoveredThenRunsItsCallbackOnce) {
  Start();
  const auto fade = ColorFade();
  EXPECT_TRUE(fade->IsFadeIn());
  EXPECT_FALSE(fade->IsPlaying());

  int inCalls = 0;
  // An uncovered fade has nothing to fade in, so the call completes at once and drops the callback
  // instead of keeping it for a later fade.
  auto in = fade->FadeInAsync(0.0f, 1.0f, [&] { ++inCalls; }, {});
  EXPECT_TRUE(in.IsCompleted());
  EXPECT_FALSE(fade->HasCallback());

  int outCalls = 0;
  engine.RunFrame(0.05f);  // the starting call takes its first step with this frame's delta
  // A fade-out runs the timeline backwards from its duration to 0. With the 0.05 s step the time
  // is 0.45 after the call, then 0.35, 0.25, 0.15 and 0.05, and it falls below 0 in the fifth
  // frame.
  auto out = fade->FadeOutAsync(0.0f, 1.0f, [&] { ++outCalls; }, {});
  EXPECT_TRUE(Active(*fade));
  EXPECT_TRUE(fade->IsPlaying());
  EXPECT_FALSE(fade->IsFadeIn());
  const auto director = fade->TimeLineDirector();
  EXPECT_EQ(director->state(), plat::PlayState::Playing);
  // In manual mode the director does not advance on its own; the fade moves its time, which is why
  // a cancelled fade stands still.
  EXPECT_EQ(director->timeUpdateMode(), plat::DirectorUpdateMode::Manual);
  // 0.5 s of timeline at speed 1, 0.05 s of it in the call: the end is passed in the
  // fifth frame and handled in the sixth.
  EXPECT_EQ(FramesUntil(out), 6);
  EXPECT_EQ(outCalls, 1);
  EXPECT_EQ(inCalls, 0);
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  EXPECT_TRUE(Active(*fade));  // the screen stays covered
  EXPECT_FALSE(fade->IsPlaying());
  EXPECT_FALSE(fade->IsFadeIn());

  // Covered: a second fade-out does nothing and keeps nothing.
  int againCalls = 0;
  // The forced fade-in that follows would run a pending callback, so a count of 0 after it shows
  // that this one was not stored.
  auto again = fade->FadeOutAsync(0.0f, 1.0f, [&] { ++againCalls; }, {});
  EXPECT_TRUE(again.IsCompleted());
  fade->FadeInForce();
  EXPECT_EQ(againCalls, 0);
  EXPECT_EQ(outCalls, 1);
}

TEST_F(FadeFixture, AFadeThatPlaysIsLoggedUnderItsName) {
  StartGame();
  std::vector<std::string> logged;
  // Keeps the fade lines only and cuts off the frame number, which depends on how many frames ran.
  // The name in the line is the one from the settings, "Cloud", not the template's "CloudFade".
  const int listener = plat::Application::AddLogMessageListener([&](const plat::LogMessage& m) {
    if (m.condition.starts_with("fade ")) logged.push_back(m.condition.substr(0, m.condition.find(" at frame ")));
  });
  auto cover = CloudFade()->FadeOutAsync(0.0f, 1.0f, {}, {});
  FramesUntil(cover);
  auto uncover = CloudFade()->FadeInAsync(0.0f, 1.0f, {}, {});
  FramesUntil(uncover);
  ColorFade()->FadeOutForce();
  ColorFade()->FadeInForce();
  auto again = CloudFade()->FadeInAsync(0.0f, 1.0f, {}, {});  // uncovered already: nothing plays
  FramesUntil(again);
  // The listener writes to a local vector by reference, so it has to be removed before the test
  // returns.
  plat::Application::RemoveLogMessageListener(listener);
  EXPECT_EQ(logged, (std::vector<std::string>{"fade Cloud out", "fade Cloud in", "fade Color out at once",
                                              "fade Color in at once"}));
}

TEST_F(FadeFixture, AFadeInFromAStartTimeEndsAtTheDurationHiddenOneFrameAfterPassingIt) {
  StartGame();
  const auto fade = CloudFade();  // 1 s of timeline
  // Covers the screen first, as a fade-in from the uncovered state would complete at once.
  fade->FadeOutForce();
  EXPECT_TRUE(Active(*fade));
  EXPECT_FALSE(fade->IsFadeIn());

  int calls = 0;
  engine.RunFrame(0.05f);
  // The call takes the time from 0.2 to 0.3, and each full frame adds 0.1 s at speed 2: 0.5, 0.7,
  // 0.9, then 1.1, past the 1 s end.
  auto in = fade->FadeInAsync(0.2f, 2.0f, [&] { ++calls; }, {});
  // 0.8 s of timeline at speed 2 is 0.4 s of game time, 0.05 s of it in the call: passed
  // in frame 4, handled in frame 5.
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(in.IsCompleted());
  EXPECT_TRUE(Active(*fade));
  EXPECT_EQ(FramesUntil(in), 2);
  EXPECT_EQ(calls, 1);
  // The last step overshoots to about 1.1, but the finished fade sets the time to exactly the
  // duration, so an exact comparison works.
  EXPECT_EQ(fade->TimeLineDirector()->time(), 1.0);
  EXPECT_FALSE(fade->IsPlaying());
  EXPECT_TRUE(fade->IsFadeIn());
  EXPECT_FALSE(Active(*fade));
}

TEST_F(FadeFixture, FadeOutStartsFromTheEndMinusTheStartTimeAfterItsHook) {
  StartGame();
  const auto fade = CloudFade();
  fade->SetFadeParameter({"tip-3"});
  double startedAt = -1.0;
  // Samples the time at the moment play begins, before a step can move it: 1.0 minus the start
  // time 0.25 is 0.75.
  fade->TimeLineDirector()->played.Add([&](plat::PlayableDirector& d) { startedAt = d.time(); });
  auto out = fade->FadeOutAsync(0.25f, 1.0f, nullptr, {});
  EXPECT_EQ(fade->log.back(), "out 0.250000 params=1");
  EXPECT_DOUBLE_EQ(startedAt, 0.75);
  FramesUntil(out);
  EXPECT_TRUE(out.IsCompleted());
}

TEST_F(FadeFixture, ForcedFadesJumpAndRunAPendingCallbackExactlyOnce) {
  Start();
  const auto fade = ColorFade();
  fade->FadeOutForce();
  plat::CancellationTokenSource cts;
  int calls = 0;
  // Cancelling this token ends the wait only. The fade keeps its half-uncovered state and its
  // callback until something else finishes it.
  auto in = fade->FadeInAsync(0.0f, 1.0f, [&] { ++calls; }, cts.Token());
  engine.RunFrame(kFrame);
  cts.Cancel();
  engine.RunFrame(kFrame);
  ASSERT_TRUE(in.IsCompleted());
  EXPECT_THROW(in.Result(), plat::OperationCanceledException);
  EXPECT_TRUE(fade->IsPlaying());  // left uncovering, with its callback pending
  EXPECT_TRUE(fade->IsFadeIn());
  EXPECT_TRUE(Active(*fade));
  EXPECT_EQ(calls, 0);

  // Forcing the opposite direction settles the stalled fade: its pending callback runs, and the
  // time jumps to 0, the covered end.
  fade->FadeOutForce();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fade->IsPlaying());
  EXPECT_EQ(fade->TimeLineDirector()->time(), 0.0);
  EXPECT_TRUE(Active(*fade));

  // This fade has no callback of its own, so a second run of the old one would show in the count.
  auto next = fade->FadeInAsync(0.0f, 1.0f, nullptr, {});
  FramesUntil(next);
  EXPECT_EQ(calls, 1);

  // FadeInForce from covered: the hook, the jump to the end, hidden.
  fade->FadeOutForce();
  fade->FadeInForce();
  EXPECT_EQ(fade->TimeLineDirector()->time(), 0.5);
  EXPECT_FALSE(Active(*fade));
  EXPECT_TRUE(fade->IsFadeIn());
  // Forced the same way again: nothing.
  fade->FadeInForce();
  EXPECT_FALSE(Active(*fade));
}

TEST_F(FadeFixture, ClearCallbackDropsThePendingCallback) {
  Start();
  const auto fade = ColorFade();
  int calls = 0;
  auto out = fade->FadeOutAsync(0.0f, 1.0f, [&] { ++calls; }, {});
  // Dropping the callback leaves the fade running; its task still completes normally.
  fade->ClearCallback();
  FramesUntil(out);
  EXPECT_TRUE(out.IsCompleted());
  EXPECT_EQ(calls, 0);
}

TEST_F(FadeFixture, ACancelledFadeStaysWhereItStoppedAndALaterWaitCarriesItOn) {
  Start();
  const auto fade = ColorFade();
  plat::CancellationTokenSource cts;
  int calls = 0;
  auto out = fade->FadeOutAsync(0.0f, 1.0f, [&] { ++calls; }, cts.Token());
  engine.RunFrame(kFrame);
  cts.Cancel();
  engine.RunFrame(kFrame);
  ASSERT_TRUE(out.IsCompleted());
  EXPECT_THROW(out.Result(), plat::OperationCanceledException);
  const double stopped = fade->TimeLineDirector()->time();
  EXPECT_GT(stopped, 0.0);
  EXPECT_LT(stopped, 0.5);
  // These frames pass with no one awaiting the fade, which shows that its time advances only
  // inside a wait on its animation.
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_EQ(fade->TimeLineDirector()->time(), stopped);  // nothing else moves it

  // A wait for the stalled fade is cancellable, so it cannot hang its caller.
  plat::CancellationTokenSource waitCts;
  // WaitCloseAsync watches for the end but does not move the timeline, so on a stalled fade only
  // its token can end it.
  auto wait = provider->WaitCloseAsync(kColor, waitCts.Token());
  engine.RunFrame(kFrame);
  EXPECT_FALSE(wait.IsCompleted());
  waitCts.Cancel();
  engine.RunFrame(kFrame);
  ASSERT_TRUE(wait.IsCompleted());
  EXPECT_THROW(wait.Result(), plat::OperationCanceledException);

  // Carrying the timeline on ends the fade, runs the callback and releases a new wait.
  auto later = provider->WaitCloseAsync(kColor, {});
  // WaitAnimationEnd takes over from the stopped time and finishes the fade, including the
  // callback given to the cancelled call.
  auto carry = fade->WaitAnimationEnd({});
  FramesUntil(carry);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fade->TimeLineDirector()->time(), 0.0);
  FramesUntil(later, 3);
  EXPECT_TRUE(later.IsCompleted());
  EXPECT_NO_THROW(later.Result());
}

TEST_F(FadeFixture, PausedGameTimeHoldsARunningFade) {
  Start();
  const auto fade = ColorFade();
  auto out = fade->FadeOutAsync(0.0f, 1.0f, nullptr, {});
  engine.RunFrame(kFrame);
  const double before = fade->TimeLineDirector()->time();
  // A scale of 0 makes the frame delta 0, so 50 frames pass without moving the timeline. It must
  // go back to 1 before FramesUntil, which would otherwise run into its limit.
  plat::Time::set_timeScale(0.0f);
  engine.StepFrames(50);
  EXPECT_FALSE(out.IsCompleted());
  EXPECT_EQ(fade->TimeLineDirector()->time(), before);
  plat::Time::set_timeScale(1.0f);
  FramesUntil(out);
  EXPECT_TRUE(out.IsCompleted());
}

TEST_F(FadeFixture, AFadeWithoutADirectorCannotPlay) {
  Start();
  const auto fade = std::dynamic_pointer_cast<RecordingFade>(provider->Get(Kiv::H("Bare")));
  ASSERT_NE(fade, nullptr);
  // Without a director there is nothing to advance, so the update answers false and the fade
  // counts as ended.
  EXPECT_FALSE(fade->UpdateFade());
  EXPECT_TRUE(fade->IsEnd());
  auto out = fade->FadeOutAsync(0.0f, 1.0f, nullptr, {});
  // The error is stored in the task: the call itself returns, and Result throws.
  ASSERT_TRUE(out.IsCompleted());
  EXPECT_THROW(out.Result(), KivException);
}

TEST_F(FadeFixture, AFadeDestroyedDuringItsWaitEndsTheWait) {
  Start();
  const auto fade = ColorFade();
  auto out = fade->FadeOutAsync(0.0f, 1.0f, nullptr, {});
  engine.RunFrame(kFrame);
  // Destroying the object must end the pending wait as a cancellation; otherwise the caller would
  // wait on a fade that no longer exists.
  plat::Object::Destroy(&fade->gameObject());
  FramesUntil(out, 3);
  ASSERT_TRUE(out.IsCompleted());
  EXPECT_THROW(out.Result(), plat::OperationCanceledException);
}

TEST_F(FadeFixture, TheColourFadeTakesTheColourButKeepsItsAlpha) {
  Start();
  const auto fade = ColorFade();
  // The alpha is set to 0.25 so that it differs from the 1.0 passed to SetColor; the check then
  // shows which of the two was kept.
  fade->image()->set_color({1.0f, 1.0f, 1.0f, 0.25f});
  fade->SetColor(0.1f, 0.2f, 0.3f, 1.0f);
  EXPECT_EQ(fade->image()->color(), (plat::Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

TEST(FadeBaseTest, TheBaseFadeIsAlwaysDoneAndUncovered) {
  // This test has no fixture, so it creates the engine itself, before the first game object.
  plat::Engine engine;
  auto fade = plat::GameObject::CreateUI("Fade")->AddComponent<UIFadeBase>();
  int calls = 0;
  auto in = fade->FadeInAsync(0.0f, 1.0f, [&] { ++calls; }, {});
  auto out = fade->FadeOutAsync(0.0f, 1.0f, [&] { ++calls; }, {});
  EXPECT_TRUE(in.IsCompleted());
  EXPECT_TRUE(out.IsCompleted());
  fade->FadeOutForce();
  // The base fade finishes both directions at once and does not run the callbacks it is given.
  // Even a forced fade-out leaves it uncovered.
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(fade->IsEnd());
  EXPECT_TRUE(fade->IsFadeIn());
  EXPECT_FALSE(fade->IsPlaying());
}

}  // namespace
}  // namespace kiv::test
