// Cut scenes: start-up of resident and on-demand cut scenes, play behind the click
// guard with its event, the page-end release, the stay and end rules, waits for the
// end, the driven timeline and its skip, further instances by handle, shared first
// creations, failures and teardown.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/ui/cutscene/UICutSceneBase.h"
#include "framework/ui/cutscene/UICutSceneProvider.h"
#include "framework/ui/layer/UILayer.h"
#include "framework/ui/base/UITouchGuard.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/di/LifetimeScope.h"
#include "platform/engine/Time.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "tests/framework/ui/UIProviderTestSupport.h"

namespace kiv::test {
namespace {

// These hash the names in the settings, which differ from the object names in the templates: kGet
// stands for InGameGet, but its object is called Get. The log shows the object name.
constexpr std::int64_t kGet = Kiv::H("InGameGet");
constexpr std::int64_t kBuy = Kiv::H("BuyAndOpen");
constexpr std::int64_t kCraft = Kiv::H("AvatarCraft");
constexpr std::int64_t kMovie = Kiv::H("FullScreenMovie");

/// What the cut scenes and the event bus saw, in order.
std::vector<std::string>* gLog = nullptr;

/// Logs its plays and ends with the guard's state at that moment.
class RecordingCutScene : public plat::Cloneable<RecordingCutScene, UIActiveCutScene> {
 public:
  // Declaring the copy constructor removes the implicit default one, so both are written out.
  // Creating needs the first and cloning the second.
  RecordingCutScene() = default;
  RecordingCutScene(const RecordingCutScene& other) = default;
  plat::Task<> PlayAsync(plat::CancellationToken token) override {
    // Logged before the base runs, so the entry shows the guard as the provider left it, not as
    // the base may change it.
    Log("play");
    return UIActiveCutScene::PlayAsync(std::move(token));
  }
  plat::Task<> EndPlayAsync(plat::CancellationToken token) override {
    Log("end");
    return UIActiveCutScene::EndPlayAsync(std::move(token));
  }

 private:
  void Log(const std::string& what) {
    // The link to the guard is weak. An instance without a guard, or one whose guard is gone, logs
    // 0 just as with a hidden guard.
    const auto guard = ClickGuardBack.lock();
    if (gLog) gLog->push_back(what + " " + gameObject().name() + " guard=" + (guard && guard->gameObject().activeSelf() ? "1" : "0"));
  }
};

/// What the injection scope hands out.
struct Sky {
  std::string name = "blue";
};

/// Takes a Sky from the container that injects it.
class InjectedCutScene : public plat::Cloneable<InjectedCutScene, UIActiveCutScene>, public plat::di::IInjectable {
 public:
  InjectedCutScene() = default;
  // Copies the base only and leaves sky empty. A clone's sky can therefore come only from its own
  // injection and never from its template.
  InjectedCutScene(const InjectedCutScene& other) : Cloneable(other) {}
  void Inject(plat::di::IObjectResolver& resolver) override { sky = resolver.TryResolve<Sky>(); }
  std::shared_ptr<Sky> sky;
};

// Reads the length from the template, or 0.5 when it is absent. Playing on awake is off, so the
// timeline stands still until a cut scene or a test moves it.
void FillDirector(plat::PlayableDirector& director, const nlohmann::json& j) {
  director.playOnAwake = false;
  auto timeline = std::make_shared<plat::TimelineAsset>();
  timeline->fixedDuration = j.value("duration", 0.5);
  director.set_playableAsset(timeline);
}

// Wraps one component in a template with a single object. The inner braces turn the component into
// a list of one, which is the form the components field has in the other templates as well.
nlohmann::json CutSceneTemplate(const char* name, nlohmann::json component) {
  return {{"name", name}, {"rect", true}, {"components", {std::move(component)}}};
}

class CutSceneFixture : public ProviderFixture {
 protected:
  // The base set-up runs first. The layer's services are started here but the provider's are not,
  // so that a test can still add settings before it calls Start.
  void SetUp() override {
    ProviderFixture::SetUp();
    gLog = &log;
    // The names given here are the $type values in the templates below, so the two must match.
    // Only the timeline cut scene and the director have fields to read, hence their extra
    // function.
    plat::ComponentRegistry::Register<RecordingCutScene>("RecordingCutScene");
    plat::ComponentRegistry::Register<UIActiveCutScene>("UIActiveCutScene");
    plat::ComponentRegistry::Register<InjectedCutScene>("InjectedCutScene");
    plat::ComponentRegistry::Register<UITimeLineCutScene>("UITimeLineCutScene", UITimeLineCutScene::ReadTemplateFields);
    plat::ComponentRegistry::Register<plat::PlayableDirector>("PlayableDirector", FillDirector);
    Put("CutScene/Get.prefab", CutSceneTemplate("Get", {{"$type", "RecordingCutScene"}}));
    Put("CutScene/Buy.prefab", CutSceneTemplate("Buy", {{"$type", "RecordingCutScene"}}));
    Put("CutScene/Craft.prefab", CutSceneTemplate("Craft", {{"$type", "UIActiveCutScene"}}));
    // The cut scene names its director, which sits on a child object. At speed 2.0 the 0.5 seconds
    // of timeline take 0.25 seconds of game time.
    Put("CutScene/Movie.prefab",
        nlohmann::json{{"name", "Movie"},
                       {"rect", true},
                       {"components",
                        {{{"$type", "UITimeLineCutScene"},
                          {"timeLineDirector", "Director"},
                          {"isBaseUpdateEnable", true},
                          {"speed", 2.0}}}},
                       {"children",
                        {{{"name", "Director"}, {"components", {{{"$type", "PlayableDirector"}, {"duration", 0.5}}}}}}}});
    Put("CutScene/Injected.prefab", CutSceneTemplate("Injected", {{"$type", "InjectedCutScene"}}));
    // Kept in a settings file of its own, so only the test that adds it sees a fifth name.
    Put("Settings/Injected.json",
        nlohmann::json{{"cutSceneSettingsDataList", {{{"name", "Injected"}, {"cutSceneAssetRef", "CutScene/Injected.prefab"}}}}});
    // Has no component at all, so a cut scene created from it cannot be found on the object. The
    // Broken entry below relies on this for its failure.
    Put("CutScene/Empty.prefab", nlohmann::json{{"name", "Empty"}, {"rect", true}});
    // Four names, of which two are resident. The counts of 4 entries and 2 loaded templates in the
    // tests come from here.
    Put("Settings/CutScene.json",
        nlohmann::json{{"cutSceneSettingsDataList",
                        {{{"name", "InGameGet"}, {"cutSceneAssetRef", "CutScene/Get.prefab"}},
                         {{"name", "BuyAndOpen"}, {"cutSceneAssetRef", "CutScene/Buy.prefab"}},
                         {{"name", "AvatarCraft"}, {"cutSceneAssetRef", "CutScene/Craft.prefab"}, {"isResident", true}},
                         {{"name", "FullScreenMovie"},
                          {"cutSceneAssetRef", "CutScene/Movie.prefab"},
                          {"isResident", true}}}}});
    Put("Settings/Broken.json",
        nlohmann::json{{"cutSceneSettingsDataList", {{{"name", "Broken"}, {"cutSceneAssetRef", "CutScene/Empty.prefab"}}}}});

    auto layerObject = plat::GameObject::CreateUI("UILayer");
    layer = layerObject->AddComponent<UILayer>();
    // The layer's name has to equal the one passed to SetCutSceneUILayerName below, since the
    // provider puts its views on the layer of that name.
    layer->uiLayerList().push_back(
        {plat::GameObject::CreateUI("CutScene", layerObject.get())->GetComponent<plat::RectTransform>()});
    StartServices(layer);

    auto guardObject = plat::GameObject::CreateUI("ClickGuard", layerObject.get());
    guard = guardObject->AddComponent<UITouchGuard>();
    // Hidden at the start, so a visible guard in a test comes from the provider.
    guardObject->SetActive(false);

    provider = plat::GameObject::Create("UICutSceneProvider")->AddComponent<UICutSceneProvider>();
    provider->CutSceneSettingsList().emplace_back("Settings/CutScene.json");
    provider->SetCutSceneUILayerName("CutScene");
    provider->SetClickGuardBack(guard);
    provider->SetUILayer(layer);

    // Writes to the same log as the cut scenes, which lets a test compare the order of the event
    // and the play as well as the guard's state.
    eventHandle_ = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == KivFrameworkEvent::PlayCutSceneUI)
            log.push_back(std::string("event guard=") + (guard->gameObject().activeSelf() ? "1" : "0"));
        },
        KivFrameworkEvent::EventAtt);
  }
  // Cleared before the base tears down, so a cut scene that ends during the teardown no longer
  // writes to the log.
  void TearDown() override {
    gLog = nullptr;
    ProviderFixture::TearDown();
  }

  // Separate from SetUp so that tests can change the settings list first or expect the start
  // itself to fail.
  void Start() { StartServices(provider); }
  void Play(std::int64_t hash) {
    auto play = provider->PlayAsync(hash, {});
    Run(play);
  }
  void End(std::int64_t hash, bool isStay) {
    auto end = provider->EndPlayAsync(hash, isStay, {});
    Run(end);
  }
  // Throws for a name that has no entry and gives null for an entry without a view. Tests use it
  // only with names they know are listed.
  [[nodiscard]] std::shared_ptr<UICutSceneBase> View(std::int64_t hash) const {
    return provider->LoadedInfoMap().at(hash).CutSceneUI.lock();
  }
  [[nodiscard]] bool Shown(std::int64_t hash) const {
    const auto view = View(hash);
    return view && view->gameObject().activeSelf();
  }
  [[nodiscard]] bool GuardShown() const { return guard->gameObject().activeSelf(); }
  // Counts by object name and skips destroyed children, so a duplicate that was made and then
  // destroyed is not counted once it is gone.
  [[nodiscard]] int OnLayer(const std::string& name) const {
    int count = 0;
    const auto rect = layer->GetLayer(Kiv::H("CutScene"));
    for (int i = 0; i < rect->childCount(); ++i) {
      const auto& child = rect->GetChild(i);
      if (child.gameObject().IsAlive() && child.gameObject().name() == name) ++count;
    }
    return count;
  }

  std::vector<std::string> log;
  std::shared_ptr<UILayer> layer;
  std::shared_ptr<UITouchGuard> guard;
  std::shared_ptr<UICutSceneProvider> provider;

 private:
  Handle eventHandle_;
};

// Residents get a hidden view on the layer with the guard already linked. The others get only an
// entry with name and address, and their view stays null until first use.
TEST_F(CutSceneFixture, StartCreatesResidentCutScenesAndRecordsTheOthers) {
  Start();
  ASSERT_EQ(provider->LoadedSettingsList().size(), 1u);
  ASSERT_EQ(provider->LoadedInfoMap().size(), 4u);
  const auto craft = View(kCraft);
  ASSERT_NE(craft, nullptr);
  EXPECT_TRUE(provider->LoadedInfoMap().at(kCraft).IsResident);
  EXPECT_FALSE(craft->gameObject().activeSelf());
  EXPECT_EQ(craft->gameObject().name(), "Craft");
  EXPECT_EQ(craft->gameObject().transform().parent(), layer->GetLayer(Kiv::H("CutScene")).get());
  EXPECT_EQ(craft->ClickGuardBack.lock(), guard);
  EXPECT_EQ(View(kGet), nullptr);
  EXPECT_FALSE(provider->LoadedInfoMap().at(kGet).IsResident);
  EXPECT_EQ(provider->LoadedInfoMap().at(kGet).Name, "InGameGet");
  EXPECT_EQ(provider->LoadedInfoMap().at(kGet).Address, "CutScene/Get.prefab");
  // The two resident templates stay loaded; the settings were given back.
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 2u);
  EXPECT_FALSE(provider->IsPlaying());
  EXPECT_EQ(provider->StayCutSceneNameHash(), UICutSceneProvider::NoneCutScene);
  ASSERT_NE(provider->GetCutSceneSettingsData(kBuy), nullptr);
  EXPECT_EQ(provider->GetCutSceneSettingsData(kBuy)->name, "BuyAndOpen");
  EXPECT_EQ(provider->GetCutSceneSettingsData(Kiv::H("Nope")), nullptr);
}

// Listing the same file a second time repeats all four names. The start must fail with an error
// instead of letting the later entry replace the earlier one.
TEST_F(CutSceneFixture, ANameListedTwiceFailsTheStart) {
  provider->CutSceneSettingsList().emplace_back("Settings/CutScene.json");
  EXPECT_THROW(Start(), std::invalid_argument);
}

TEST_F(CutSceneFixture, PlayCreatesOnDemandShowsTheGuardAndPublishesOnceBeforeThePlay) {
  Start();
  Play(kGet);
  // The guard is up before the event goes out, and the event comes before the play. Listeners can
  // rely on the screen being blocked by then.
  EXPECT_EQ(log, (std::vector<std::string>{"event guard=1", "play Get guard=1"}));
  EXPECT_TRUE(Shown(kGet));
  EXPECT_TRUE(GuardShown());
  EXPECT_TRUE(provider->IsPlaying());
  EXPECT_FALSE(View(kGet)->IsPlayEnd());

  log.clear();
  // An unknown name completes without an event or a play and adds no entry.
  Play(Kiv::H("Nope"));
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(provider->LoadedInfoMap().size(), 4u);
}

TEST_F(CutSceneFixture, ThePageEndReleasesOnDemandViewsWhichThenComeBack) {
  Start();
  Play(kGet);
  // Held weakly, so that the test itself does not keep the views in existence and hide a missing
  // release.
  const std::weak_ptr<UICutSceneBase> first = View(kGet);
  const std::weak_ptr<UICutSceneBase> craft = View(kCraft);

  // The end of the in-game lifetime must not release anything; only the page end does. The frame
  // after each gives pending destroys time to happen.
  KivEvent::OnLifeTimeInGameEnd();
  engine.StepFrame();
  EXPECT_TRUE(plat::IsAlive(first));

  KivEvent::OnLifeTimePageEnd("Home");
  engine.StepFrame();
  EXPECT_FALSE(plat::IsAlive(first));
  EXPECT_TRUE(plat::IsAlive(craft));
  EXPECT_EQ(View(kGet), nullptr);
  EXPECT_FALSE(provider->IsPlaying());
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 2u);  // the released template is forgotten

  // The entry outlived its view, so a play loads the template again and makes a new view.
  Play(kGet);
  ASSERT_NE(View(kGet), nullptr);
  EXPECT_NE(View(kGet), first.lock());
  EXPECT_TRUE(Shown(kGet));
}

// While one cut scene stays, the end of another first ends the staying one and then its own. The
// guard is shared, so the order can be read from it.
TEST_F(CutSceneFixture, AStayingCutSceneIsEndedBeforeTheNextOneEnds) {
  Start();
  Play(kGet);
  End(kGet, true);
  EXPECT_TRUE(Shown(kGet));
  EXPECT_TRUE(GuardShown());
  EXPECT_EQ(provider->StayCutSceneNameHash(), kGet);

  Play(kBuy);
  log.clear();
  End(kBuy, false);
  // Get ends with the guard still up and hides it, so Buy already finds it hidden: first 1, then
  // 0.
  EXPECT_EQ(log, (std::vector<std::string>{"end Get guard=1", "end Buy guard=0"}));
  EXPECT_FALSE(Shown(kGet));
  EXPECT_FALSE(Shown(kBuy));
  EXPECT_FALSE(GuardShown());
  EXPECT_EQ(provider->StayCutSceneNameHash(), UICutSceneProvider::NoneCutScene);
  EXPECT_TRUE(View(kGet)->IsPlayEnd());
}

// Ending with stay does not end the cut scene itself: only Buy appears in the log, and the mark
// moves from Buy to Get.
TEST_F(CutSceneFixture, StayingAgainEndsTheStayingOneAndTakesItsPlace) {
  Start();
  Play(kBuy);
  End(kBuy, true);
  Play(kGet);
  log.clear();
  End(kGet, true);
  EXPECT_EQ(log, (std::vector<std::string>{"end Buy guard=1"}));
  EXPECT_FALSE(Shown(kBuy));
  EXPECT_TRUE(Shown(kGet));
  EXPECT_EQ(provider->StayCutSceneNameHash(), kGet);
  // The end of the one before hid the shared guard; the new staying one keeps it.
  EXPECT_TRUE(GuardShown());
  // Buy is already hidden, yet this call still ends the staying Get, because an end without stay
  // clears whatever is marked.
  End(kBuy, false);
  EXPECT_FALSE(Shown(kGet));
  EXPECT_FALSE(GuardShown());
}

// The named cut scene and the staying one are the same here, so it must be ended once and not
// twice. The single log entry proves it.
TEST_F(CutSceneFixture, EndingTheStayingOneByItsNameClearsTheMark) {
  Start();
  Play(kGet);
  End(kGet, true);
  log.clear();
  End(kGet, false);
  EXPECT_EQ(log, (std::vector<std::string>{"end Get guard=1"}));
  EXPECT_EQ(provider->StayCutSceneNameHash(), UICutSceneProvider::NoneCutScene);
  log.clear();
  End(kBuy, false);  // not created, and nothing stays: nothing is ended
  EXPECT_EQ(log, (std::vector<std::string>{}));
  EXPECT_EQ(provider->StayCutSceneNameHash(), UICutSceneProvider::NoneCutScene);
  End(Kiv::H("Nope"), false);
  EXPECT_FALSE(GuardShown());
}

// The mark has to go when the staying cut scene is ended by name. If it were left, the end of Buy
// would take Get for the staying one and cut off its new play.
TEST_F(CutSceneFixture, AnotherEndLeavesANewPlayOfTheCutSceneThatStayedBefore) {
  Start();
  Play(kGet);
  End(kGet, true);
  End(kGet, false);
  // The next catch plays the same cut scene again, not staying; another one plays and
  // ends meanwhile.
  Play(kGet);
  Play(kBuy);
  log.clear();
  End(kBuy, false);
  // Get was not ended first, so the guard is still up here. Buy's end then hides the shared guard,
  // which is why Get's own end logs 0 further down.
  EXPECT_EQ(log, (std::vector<std::string>{"end Buy guard=1"}));
  EXPECT_TRUE(Shown(kGet));
  EXPECT_FALSE(View(kGet)->IsPlayEnd());
  log.clear();
  End(kGet, false);
  EXPECT_EQ(log, (std::vector<std::string>{"end Get guard=0"}));
  EXPECT_FALSE(Shown(kGet));
}

TEST_F(CutSceneFixture, WaitCloseSeesAViewCreatedLaterAndEndsWithItsPlayEnd) {
  Start();
  // An unknown name has nothing to wait for and completes at once. A listed name without a view
  // keeps waiting for its view to be made and then for its end.
  auto unknown = provider->WaitCloseAsync(Kiv::H("Nope"), {});
  EXPECT_TRUE(unknown.IsCompleted());

  auto wait = provider->WaitCloseAsync(kGet, {});
  engine.StepFrames(3);
  EXPECT_FALSE(wait.IsCompleted());
  Play(kGet);
  engine.StepFrames(2);
  EXPECT_FALSE(wait.IsCompleted());
  // Reports the end on the view itself without going through the provider, which shows that the
  // wait watches the view's state.
  View(kGet)->OnPlayEnd();
  engine.StepFrame();
  EXPECT_TRUE(wait.IsCompleted());
  Run(wait);

  plat::CancellationTokenSource source;
  // Playing again must clear the earlier end. Otherwise the next wait could complete at once
  // instead of being cancelled.
  Play(kGet);
  auto cancelled = provider->WaitCloseAsync(kGet, source.Token());
  // Cancels the wait alone; the cut scene stays on screen.
  source.Cancel();
  EXPECT_THROW(Run(cancelled), plat::OperationCanceledException);
  EXPECT_TRUE(Shown(kGet));
}

TEST_F(CutSceneFixture, ADrivenTimelineAdvancesBySpeedAndHoldsAtItsDuration) {
  Start();
  const auto movie = std::dynamic_pointer_cast<UITimeLineCutScene>(View(kMovie));
  ASSERT_NE(movie, nullptr);
  const auto director = movie->TimeLineDirector();
  ASSERT_NE(director, nullptr);
  engine.StepFrame();  // a known frame step for the first advance

  auto play = provider->PlayAsync(kMovie, {});
  // The speed of the template is 2.0, so each frame moves the timeline by twice the frame time.
  const double step = 2.0 * plat::Time::deltaTime();
  // Read before any frame has run: the play makes its first step inside the call, so the first
  // value is one step and not zero.
  std::vector<double> times{director->time()};
  while (!play.IsCompleted()) {
    engine.StepFrame();
    times.push_back(director->time());
    // Stops the test if the timeline never reaches its end, where the loop would otherwise run for
    // ever.
    ASSERT_LT(times.size(), 100u);
  }
  Run(play);
  EXPECT_NEAR(times.front(), step, 1e-6);
  // Leaves out the last step, which is cut short at the end. With a frame of 0.02 seconds a step
  // is 0.04: twelve steps give 0.48 and the thirteenth holds at 0.5 instead of 0.52.
  for (std::size_t i = 1; i + 1 < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], step, 1e-6);
  for (const double t : times) EXPECT_LE(t, 0.5);
  EXPECT_DOUBLE_EQ(times.back(), 0.5);
  ASSERT_GE(times.size(), 2u);
  EXPECT_LT(times[times.size() - 2], 0.5);  // it ended in the frame it got there
  EXPECT_EQ(director->lastEvaluatedTime(), 0.5);

  // The driven end is not the play's end.
  EXPECT_FALSE(movie->IsPlayEnd());
  auto wait = provider->WaitCloseAsync(kMovie, {});
  engine.StepFrames(3);
  EXPECT_FALSE(wait.IsCompleted());
  // Close hides the object and lets the wait finish, which the end of the timeline alone did not
  // do. The later call with null must simply be tolerated.
  movie->Close(&movie->gameObject());
  engine.StepFrame();
  EXPECT_TRUE(wait.IsCompleted());
  EXPECT_FALSE(movie->gameObject().activeSelf());
  movie->Close(nullptr);
}

TEST_F(CutSceneFixture, ACancelledTimelineDriveStopsWhereItIs) {
  Start();
  const auto movie = std::dynamic_pointer_cast<UITimeLineCutScene>(View(kMovie));
  const auto director = movie->TimeLineDirector();
  plat::CancellationTokenSource source;
  auto play = provider->PlayAsync(kMovie, source.Token());
  // One step is made in the call and two more here, so the timeline is part of the way through.
  // The check below 0.5 needs a frame time under a twelfth of a second.
  engine.StepFrames(2);
  source.Cancel();
  EXPECT_THROW(Run(play), plat::OperationCanceledException);
  const double stopped = director->time();
  EXPECT_GT(stopped, 0.0);
  EXPECT_LT(stopped, 0.5);
  engine.StepFrames(3);
  EXPECT_DOUBLE_EQ(director->time(), stopped);  // nothing else moves it
  // A cancelled play is neither hidden nor marked as ended, so whoever cancels still has to end
  // the cut scene.
  EXPECT_TRUE(movie->gameObject().activeSelf());
  EXPECT_FALSE(movie->IsPlayEnd());
}

// No frame runs in this test, so only the skip can change the time between the checks. A stopped
// or paused director must keep its time.
TEST_F(CutSceneFixture, SkipJumpsOnlyAPlayingTimeline) {
  Start();
  const auto movie = std::dynamic_pointer_cast<UITimeLineCutScene>(View(kMovie));
  const auto director = movie->TimeLineDirector();
  director->set_time(0.1);
  movie->SkipTimeLineIfNeed(director.get());  // stopped
  EXPECT_DOUBLE_EQ(director->time(), 0.1);
  // An empty value shows that the refused skip did not evaluate the timeline either.
  EXPECT_FALSE(director->lastEvaluatedTime().has_value());

  director->set_timeUpdateMode(plat::DirectorUpdateMode::Manual);
  director->Play();
  director->Pause();
  director->set_time(0.2);
  movie->SkipTimeLineIfNeed(director.get());  // paused
  EXPECT_DOUBLE_EQ(director->time(), 0.2);

  director->Resume();
  // Now that it plays, the skip sets the time to the full length and evaluates there, so the last
  // picture is really applied.
  movie->SkipTimeLineIfNeed(director.get());
  EXPECT_DOUBLE_EQ(director->time(), 0.5);
  EXPECT_EQ(director->lastEvaluatedTime(), 0.5);
  movie->SkipTimeLineIfNeed(nullptr);
}

TEST_F(CutSceneFixture, FurtherInstancesByHandleAreSeparateAndSurviveThePageEnd) {
  Start();
  auto first = provider->CreateAsync(kGet, {});
  EXPECT_EQ(Run(first).Value, 0);
  auto second = provider->CreateAsync(kGet, {});
  EXPECT_EQ(Run(second).Value, 1);
  // Fails with an invalid handle but still uses up a number, which is why the next instance gets 3
  // and not 2.
  auto missing = provider->CreateAsync(Kiv::H("Nope"), {});
  EXPECT_FALSE(Run(missing).IsValid());
  auto next = provider->CreateAsync(kCraft, {});
  EXPECT_EQ(Run(next).Value, 3);

  const auto a = provider->Get<RecordingCutScene>(Handle{0});
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a, provider->Get(Handle{1}));
  // Handle 3 exists, but Craft is a plain UIActiveCutScene. Asking for the wrong type gives null,
  // just like a handle without an instance.
  EXPECT_EQ(provider->Get<RecordingCutScene>(Handle{3}), nullptr);  // not of that type
  EXPECT_EQ(provider->Get(Handle{2}), nullptr);
  // Instances made by handle have no guard and start hidden, so showing and blocking are up to the
  // caller.
  EXPECT_TRUE(a->ClickGuardBack.expired());
  EXPECT_FALSE(a->gameObject().activeSelf());
  EXPECT_EQ(a->gameObject().transform().parent(), layer->GetLayer(Kiv::H("CutScene")).get());
  EXPECT_EQ(View(kGet), nullptr);  // the named entry is a separate thing

  KivEvent::OnLifeTimePageEnd("Home");
  engine.StepFrame();
  EXPECT_TRUE(plat::IsAlive(std::weak_ptr<RecordingCutScene>(a)));

  const auto before = AddressableController::HandleAssetCache().size();
  provider->Delete(Handle{0});
  // Deleting twice must do nothing the second time. The count below falls by one only, and the
  // other instance of the same template keeps its own entry.
  provider->Delete(Handle{0});
  engine.StepFrame();
  // The test still holds the pointer, so this asks whether the engine's object is alive and not
  // whether the memory is.
  EXPECT_FALSE(plat::IsAlive(std::weak_ptr<RecordingCutScene>(a)));
  EXPECT_FALSE(a->IsDisposed());  // destroyed, not disposed
  // Handles 1 and 3 remain; the failed creation left nothing in the list.
  EXPECT_EQ(provider->LoadedInfoList().size(), 2u);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), before - 1);
}

TEST_F(CutSceneFixture, OverlappingFirstUsesShareOneCreation) {
  Start();
  auto play = provider->PlayAsync(kGet, {});
  // Asked for while the play is still creating the view. Both must wait for the same creation, or
  // the layer would hold two objects and one caller would get a view the entry does not know.
  auto get = provider->GetAsync<RecordingCutScene>(kGet, {});
  const auto view = Run(get);
  Run(play);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view, View(kGet));
  engine.StepFrame();
  EXPECT_EQ(OnLayer("Get"), 1);
  EXPECT_TRUE(Shown(kGet));

  // A view of another type and an unknown name both give null without an error.
  auto other = provider->GetAsync<UITimeLineCutScene>(kGet, {});
  EXPECT_EQ(Run(other), nullptr);
  auto unknown = provider->GetAsync(Kiv::H("Nope"), {});
  EXPECT_EQ(Run(unknown), nullptr);
}

// The template loads but holds no cut scene. Everything done for the attempt has to be undone,
// while the entry stays so that the name remains known.
TEST_F(CutSceneFixture, AFailedCreationFailsTheCallerAndKeepsTheEntry) {
  provider->CutSceneSettingsList().emplace_back("Settings/Broken.json");
  Start();
  const auto before = AddressableController::HandleAssetCache().size();
  auto play = provider->PlayAsync(Kiv::H("Broken"), {});
  EXPECT_THROW(Run(play), KivException);
  EXPECT_TRUE(provider->LoadedInfoMap().contains(Kiv::H("Broken")));
  EXPECT_EQ(View(Kiv::H("Broken")), nullptr);
  // Has to fall back to false after a failure, or later callers would wait for a creation that is
  // no longer running.
  EXPECT_FALSE(provider->LoadedInfoMap().at(Kiv::H("Broken")).IsCreating);
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), before);
  // The guard is shown only after the view exists, so a failed creation does not leave the screen
  // blocked.
  EXPECT_FALSE(GuardShown());
  // The second request fails anew, which shows that it tries again instead of giving null for the
  // missing view.
  auto again = provider->GetAsync(Kiv::H("Broken"), {});
  EXPECT_THROW(Run(again), KivException);
}

TEST_F(CutSceneFixture, CutScenesMadeAfterTheScopeIsSetAreInjectedFromIt) {
  provider->CutSceneSettingsList().emplace_back("Settings/Injected.json");
  Start();
  const std::int64_t injected = Kiv::H("Injected");
  auto before = provider->GetAsync<InjectedCutScene>(injected, {});
  const auto plain = Run(before);
  ASSERT_NE(plain, nullptr);
  // Made before any scope was set, so there was nothing to inject from.
  EXPECT_EQ(plain->sky, nullptr);

  auto scope = plat::di::LifetimeScope::Create("Scope", nullptr, [](plat::di::ContainerBuilder& builder) {
    builder.RegisterInstance(std::make_shared<Sky>());
  });
  provider->SetCutSceneInjectionLifeTimeScope(scope);
  // The existing view would be returned again as it is. The page end releases it, so the next
  // request makes a new one with the scope in place.
  KivEvent::OnLifeTimePageEnd("Home");
  engine.StepFrame();
  auto after = provider->GetAsync<InjectedCutScene>(injected, {});
  const auto view = Run(after);
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->sky, nullptr);
  EXPECT_EQ(view->sky->name, "blue");
  // Instances made by handle go through the same injection as the named views.
  auto instance = provider->CreateAsync(injected, {});
  EXPECT_NE(provider->Get<InjectedCutScene>(Run(instance))->sky, nullptr);
}

// Sets up one played view, one resident view and one instance by handle, since each is treated
// differently when the provider is disposed.
TEST_F(CutSceneFixture, DisposeDeletesTheNamedViewsAndLeavesInstances) {
  Start();
  Play(kGet);
  auto instance = provider->CreateAsync(kCraft, {});
  const Handle handle = Run(instance);
  const std::weak_ptr<UICutSceneBase> get = View(kGet);
  const std::weak_ptr<UICutSceneBase> craft = View(kCraft);

  provider->DeleteCache(kBuy);  // no view: nothing
  EXPECT_TRUE(provider->LoadedInfoMap().contains(kBuy));
  provider->Dispose();
  engine.StepFrame();
  EXPECT_FALSE(plat::IsAlive(get));
  EXPECT_FALSE(plat::IsAlive(craft));
  // Named views are disposed as well as destroyed, unlike instances removed with Delete. The
  // pointer may already be gone, which is accepted too.
  EXPECT_TRUE(get.lock() == nullptr || get.lock()->IsDisposed());
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kGet));
  EXPECT_FALSE(provider->LoadedInfoMap().contains(kCraft));
  // Only entries with a view are removed. Buy never had one, so its entry is still there.
  EXPECT_TRUE(provider->LoadedInfoMap().contains(kBuy));
  EXPECT_TRUE(provider->IsDisposed());
  EXPECT_NE(provider->Get(handle), nullptr);
  // What remains is the template held for the instance; those of the named views were given back.
  EXPECT_EQ(AddressableController::HandleAssetCache().size(), 1u);
}

}  // namespace
}  // namespace kiv::test
