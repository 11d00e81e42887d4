// Timeline objects and the timeline player: handles, lookups and deletion, failed
// creations, lifetime ends, playing, stepping, binding and finding tracks, clips and
// markers.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/core/event/EventDispatcher.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/util/KivException.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/core/event/KivFrameworkEventParameterId.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/logic/timeline/TimeLineObject.h"
#include "framework/logic/timeline/TimeLinePlayer.h"
#include "framework/presentation/asset/AddressableController.h"
#include "platform/assets/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"
#include "tests/framework/presentation/PresentationTestSupport.h"
#include "tests/support/FrameworkScope.h"

namespace kiv::test {
namespace {

/// Reads a director and its asset from a template: {"asset": "plain"} gives an asset
/// that is not a timeline; {"timeline": {...}} a timeline with tracks, clips and markers.
void FillDirector(plat::PlayableDirector& director, const nlohmann::json& j) {
  // Keeps a director from starting by itself; the tests expect Paused right after creation.
  director.playOnAwake = false;
  // Only the key's presence counts, not its value, and it wins over "timeline".
  if (j.contains("asset")) {
    director.set_playableAsset(std::make_shared<plat::PlayableAsset>());
    return;
  }
  // With neither key the director gets no asset here, as in Bare.prefab.
  if (!j.contains("timeline")) return;
  const auto& t = j.at("timeline");
  auto timeline = std::make_shared<plat::TimelineAsset>();
  if (t.contains("duration")) timeline->fixedDuration = t.at("duration").get<double>();
  timeline->frameRate = t.value("frameRate", 60.0);
  for (const auto& tj : t.value("tracks", nlohmann::json::array())) {
    const std::string name = tj.at("name");
    std::shared_ptr<plat::TrackAsset> track;
    // Only "control" picks a control track; a missing or different kind gives an animation track.
    if (tj.value("kind", "") == "control") {
      track = timeline->AddTrack<plat::ControlTrack>(name);
    } else {
      track = timeline->AddTrack<plat::AnimationTrack>(name);
    }
    for (const auto& cj : tj.value("clips", nlohmann::json::array())) {
      plat::TimelineClip clip;
      clip.displayName = cj.at("name");
      // Missing times become start 0 and duration 1, so Bubbles covers the first second.
      clip.start = cj.value("start", 0.0);
      clip.duration = cj.value("duration", 1.0);
      // A source makes this a control clip, and its sourceGameObject is the key under which a
      // bound object is later stored. Without one the clip gets a plain asset, and lookups by
      // ControlPlayableAsset do not return it.
      if (cj.contains("source")) {
        auto control = std::make_shared<plat::ControlPlayableAsset>();
        control->sourceGameObject = cj.at("source");
        clip.asset = control;
      } else {
        clip.asset = std::make_shared<plat::PlayableAsset>();
      }
      track->clips.push_back(clip);
    }
    for (const auto& mj : tj.value("markers", nlohmann::json::array())) {
      track->markers.push_back(std::make_shared<plat::Marker>(mj.at("name"), mj.value("time", 0.0)));
    }
  }
  director.set_playableAsset(timeline);
}

// A null director stands for a component with nothing but its type.
nlohmann::json TimelineTemplate(const nlohmann::json& director) {
  return nlohmann::json{{"name", "Timeline"},
                        {"components", {director.is_null() ? nlohmann::json{{"$type", "PlayableDirector"}} : director,
                                        {{"$type", "TimeLineObject"}}}}};
}

// Two seconds at 30 frames a second. The outputs are Fish, Effects and Fish again, at indices 0, 1
// and 2. The repeated name lets tests check that lookups and binding stop at the first match; the
// clip Second exists only on the later one.
const nlohmann::json kTimeline = {
    {"$type", "PlayableDirector"},
    {"timeline",
     {{"duration", 2.0},
      {"frameRate", 30.0},
      {"tracks",
       {{{"name", "Fish"},
         {"clips", {{{"name", "Swim"}, {"start", 0.0}, {"duration", 2.0}}}},
         {"markers", {{{"name", "Splash"}, {"time", 1.0}}}}},
        {{"name", "Effects"},
         {"kind", "control"},
         {"clips", {{{"name", "Bubbles"}, {"source", "bubblesRef"}}}}},
        {{"name", "Fish"}, {"clips", {{{"name", "Second"}}}}}}}}}};

// Registers the component types that the templates name, stores the templates and collects
// reported errors. The asset cache and the component registry are reached through static calls, so
// TearDown() undoes what SetUp() did, or later tests in the process would inherit it.
class TimeLinePlayerTest : public kiv::testing::AssetRootFixture {
 protected:
  void SetUp() override {
    AddressableController::Clear();
    plat::ComponentRegistry::Register<plat::PlayableDirector>("PlayableDirector", FillDirector);
    plat::ComponentRegistry::Register<TimeLineObject>("TimeLineObject");
    Put("Timeline/Fish.prefab", TimelineTemplate(kTimeline));
    Put("Timeline/Plain.prefab", TimelineTemplate({{"$type", "PlayableDirector"}, {"asset", "plain"}}));
    // Has a director but no TimeLineObject, for the creation that must fail for lack of one.
    Put("Timeline/Bare.prefab", nlohmann::json{{"name", "Bare"}, {"components", {{{"$type", "PlayableDirector"}}}}});
    // Code and message are appended together, so the same index in both vectors belongs to one
    // error; other events are ignored.
    errorHandle_ = KivEvent::Subscribe(
        dispatcher.get(),
        [this](const EventParameter& ep) {
          if (ep.Id == KivFrameworkEvent::ErrorOccurred) {
            errorCodes.push_back(ep.S(KivFrameworkEventParameterId::ErrorCode));
            errorMessages.push_back(ep.S(KivFrameworkEventParameterId::Message));
          }
        },
        KivFrameworkEvent::EventAtt);
  }
  void TearDown() override {
    AddressableController::Clear();
    plat::ComponentRegistry::Unregister("PlayableDirector");
    plat::ComponentRegistry::Unregister("TimeLineObject");
  }

  // Runs the creation to its end on the engine, so a failure throws from here. A lifeTime of 0
  // passes a null handle, meaning an object that no lifetime end deletes. The list behind binds is
  // only borrowed and must stay valid during the call.
  Handle Create(const std::string& address, std::int64_t lifeTime = LifeTime::Page,
                const std::vector<TimeLineBindTrackData>* binds = nullptr) {
    std::shared_ptr<ILifeTimeHandle> handle;
    if (lifeTime != 0) handle = std::make_shared<LifeTimeHandle>(lifeTime);
    auto task = player->Create(address, std::move(handle), binds, {});
    return engine.RunUntilComplete(task);
  }
  // Counts the valid cache records whose debug name contains the address. This is a substring
  // match, so an address that is part of another one would count both. IsValid() is asked first,
  // so DebugName() is not called on an invalid record.
  [[nodiscard]] std::size_t RecordsOf(const std::string& address) const {
    const auto& cache = AddressableController::HandleAssetCache();
    return static_cast<std::size_t>(std::count_if(cache.begin(), cache.end(), [&](const auto& h) {
      return h.IsValid() && h.DebugName().find(address) != std::string::npos;
    }));
  }

  std::shared_ptr<EventDispatcher> dispatcher = std::make_shared<EventDispatcher>();
  std::shared_ptr<TimeLinePlayer> player = std::make_shared<TimeLinePlayer>();
  std::vector<std::string> errorCodes;
  std::vector<std::string> errorMessages;

 private:
  Handle errorHandle_;
};

TEST_F(TimeLinePlayerTest, HandlesCountFromZeroAndTheObjectIsReadyButNotPlaying) {
  EXPECT_EQ(Create("Timeline/Fish.prefab").Value, 0);
  const Handle second = Create("Timeline/Fish.prefab", LifeTime::InGame);
  EXPECT_EQ(second.Value, 1);

  const auto timeline = player->Get(second);
  // Stops the test on null, because the checks below dereference the pointer.
  ASSERT_NE(timeline, nullptr);
  EXPECT_EQ(timeline->GetHandle(), second);
  EXPECT_EQ(timeline->gameObject().name(), "Timeline");  // no "(Clone)"
  EXPECT_EQ(timeline->CurrentLifeTime()->LifeTimeId(), LifeTime::InGame);
  EXPECT_EQ(timeline->GetCurrentState(), static_cast<int>(plat::PlayState::Paused));
  EXPECT_NE(timeline->Director(), nullptr);
  EXPECT_NE(timeline, player->Get(Handle{0}));
  EXPECT_EQ(player->LoadedInfoMap().at(second).Address, "Timeline/Fish.prefab");
  // Records are counted per creation, not per address: two objects from one template make two.
  EXPECT_EQ(RecordsOf("Timeline/Fish.prefab"), 2u);
}

TEST_F(TimeLinePlayerTest, OverlappingCreationsKeepTheHandlesTakenAtTheirStart) {
  Put("Timeline/Other.prefab", TimelineTemplate(kTimeline));
  auto first = player->Create("Timeline/Fish.prefab", nullptr, nullptr, {});
  auto second = player->Create("Timeline/Other.prefab", nullptr, nullptr, {});
  // Finishing the second creation first shows that a handle is taken when Create() is called: the
  // earlier call still gets 0.
  const Handle secondHandle = engine.RunUntilComplete(second);
  const Handle firstHandle = engine.RunUntilComplete(first);
  EXPECT_EQ(firstHandle.Value, 0);
  EXPECT_EQ(secondHandle.Value, 1);
  EXPECT_EQ(player->LoadedInfoMap().at(firstHandle).Address, "Timeline/Fish.prefab");
  EXPECT_EQ(player->LoadedInfoMap().at(secondHandle).Address, "Timeline/Other.prefab");
  EXPECT_EQ(player->Get(secondHandle)->GetHandle(), secondHandle);
}

TEST_F(TimeLinePlayerTest, UnknownOrDeletedHandlesReportTheirErrors) {
  struct Case {
    const char* name;
    const char* code;
    const char* message;
    std::function<void(TimeLinePlayer&)> call;
  };
  (void)Create("Timeline/Fish.prefab");  // 0, deleted below
  (void)Create("Timeline/Fish.prefab");  // 1 stays
  player->Delete(Handle{0});
  // Get() names the handle in its message, while Delete() gives the same text for unknown and
  // deleted ones. A default Handle prints as -1, and since handles count from 0 it matches no
  // object.
  const std::vector<Case> cases = {
      {"get never given", "F0015", "invalid timeLineObject handle 7", [](TimeLinePlayer& p) { (void)p.Get(Handle{7}); }},
      {"get deleted", "F0015", "invalid timeLineObject handle 0", [](TimeLinePlayer& p) { (void)p.Get(Handle{0}); }},
      {"get invalid", "F0015", "invalid timeLineObject handle -1", [](TimeLinePlayer& p) { (void)p.Get(Handle{}); }},
      {"delete never given", "F0014", "invalid timeLineObject handle", [](TimeLinePlayer& p) { p.Delete(Handle{7}); }},
      {"delete deleted", "F0014", "invalid timeLineObject handle", [](TimeLinePlayer& p) { p.Delete(Handle{0}); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The vectors keep growing across calls; emptied here, they let the comparisons below demand
    // exactly one error from this call.
    errorCodes.clear();
    errorMessages.clear();
    EXPECT_THROW(c.call(*player), KivException);
    EXPECT_EQ(errorCodes, std::vector<std::string>{c.code});
    EXPECT_EQ(errorMessages, std::vector<std::string>{c.message});
  }
  EXPECT_NE(player->Get(Handle{1}), nullptr);
}

TEST_F(TimeLinePlayerTest, DeleteDestroysTheObjectAndGivesTheTemplateBack) {
  const Handle handle = Create("Timeline/Fish.prefab");
  // Weak pointers, so that the test itself does not keep the object alive past the deletion.
  const std::weak_ptr<TimeLineObject> timeline = player->Get(handle);
  const std::weak_ptr<plat::Object> object = timeline.lock()->gameObject().WeakSelf();
  player->Delete(handle);
  // Something else may still hold the component right after Delete(), but then it must already be
  // disposed.
  EXPECT_TRUE(timeline.lock() == nullptr || timeline.lock()->IsDisposed());
  // The engine object is checked only after a frame step, so its destruction need not be complete
  // when Delete() returns.
  engine.StepFrame();
  EXPECT_FALSE(plat::IsAlive(object));
  EXPECT_EQ(RecordsOf("Timeline/Fish.prefab"), 0u);
  EXPECT_TRUE(player->LoadedInfoMap().empty());
  EXPECT_EQ(Create("Timeline/Fish.prefab").Value, 1);  // handles are not reused
}

TEST_F(TimeLinePlayerTest, AFailedCreationUsesUpItsHandleAndLeavesNothingBehind) {
  const auto bindObject = plat::GameObject::Create("Bound");
  // The first bind is valid and the second is not, so the failure comes when a copy of the
  // template already exists and has to be removed again.
  const std::vector<TimeLineBindTrackData> missingTrack = {{"Fish", bindObject}, {"NoSuchTrack", bindObject}};
  struct Case {
    const char* name;
    const char* address;
    const std::vector<TimeLineBindTrackData>* binds;
  };
  const std::vector<Case> cases = {
      {"missing template", "Timeline/Missing.prefab", nullptr},
      {"no timeline object", "Timeline/Bare.prefab", nullptr},
      {"missing track", "Timeline/Fish.prefab", &missingTrack},
  };
  // A failed creation still consumes a handle: the three cases use up 0, 1 and 2, so the creation
  // after the loop gets 3.
  int expectedNext = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto task = player->Create(c.address, std::make_shared<LifeTimeHandle>(LifeTime::Page), c.binds, {});
    EXPECT_ANY_THROW(engine.RunUntilComplete(task));
    ++expectedNext;
    // Gives the engine a frame to finish destroying a copy before the scene is searched below.
    engine.StepFrame();
    EXPECT_TRUE(player->LoadedInfoMap().empty());
    EXPECT_EQ(RecordsOf(c.address), 0u);
  }
  // No copy of a template is left in the scene.
  for (const auto& root : engine.scenes().GetActiveScene().GetRootGameObjects()) {
    EXPECT_NE(root->name(), "Timeline");
  }
  EXPECT_EQ(Create("Timeline/Fish.prefab").Value, expectedNext);
}

TEST_F(TimeLinePlayerTest, ALifetimeEndDeletesExactlyTheObjectsOfThatLifetime) {
  struct Case {
    const char* name;
    bool disable;
    std::vector<Handle> remaining;
  };
  // Handles 0 and 2 have the page lifetime, 1 has InGame and 3 has none, so a page end leaves 1
  // and 3. The lists are ascending because they are compared with the map's own iteration order.
  const std::vector<Case> cases = {
      {"deletes page objects", false, {Handle{1}, Handle{3}}},
      {"disabled deletes none", true, {Handle{0}, Handle{1}, Handle{2}, Handle{3}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AddressableController::Clear();
    // A new player makes the handles start at 0 again, and the cleared cache makes the record
    // count cover this case alone.
    player = std::make_shared<TimeLinePlayer>();
    test_support::FrameworkScope caseFramework("TimeLineFramework");
    // The test never asks the player to delete anything; the player reacts to the page end raised
    // below while it runs as a service of this framework.
    caseFramework.AddService(player);
    caseFramework.Start(engine);
    player->IsDisableLifeTimeDelete = c.disable;
    (void)Create("Timeline/Fish.prefab", LifeTime::Page);    // 0
    (void)Create("Timeline/Fish.prefab", LifeTime::InGame);  // 1
    (void)Create("Timeline/Fish.prefab", LifeTime::Page);    // 2
    (void)Create("Timeline/Fish.prefab", 0);                 // 3, no lifetime
    KivEvent::OnLifeTimePageEnd("Home");
    std::vector<Handle> remaining;
    for (const auto& [handle, info] : player->LoadedInfoMap()) remaining.push_back(handle);
    EXPECT_EQ(remaining, c.remaining);
    // Template records follow the objects: of four creations, two records are left in the first
    // case and four in the second.
    EXPECT_EQ(RecordsOf("Timeline/Fish.prefab"), c.remaining.size());
    caseFramework.Dispose();
  }
}

// Starts from an object made with Fish.prefab and records its notifications in events. The base
// SetUp() has to run first, because it registers the components and stores the template that
// Create() needs.
class TimeLineObjectTest : public TimeLinePlayerTest {
 protected:
  void SetUp() override {
    TimeLinePlayerTest::SetUp();
    timeline = player->Get(Create("Timeline/Fish.prefab"));
    director = timeline->Director();
    // std::to_string writes six decimals, so a start at 0 is recorded as "played:0.000000".
    timeline->PlayedAction.Add([this](plat::PlayableDirector& d) { events.push_back("played:" + std::to_string(d.time())); });
    timeline->StoppedAction.Add([this](plat::PlayableDirector&) { events.push_back("stopped"); });
  }
  std::shared_ptr<TimeLineObject> timeline;
  std::shared_ptr<plat::PlayableDirector> director;
  std::vector<std::string> events;
};

TEST_F(TimeLineObjectTest, PlayStartsAtTheStartTimeAndShowsItAtOnce) {
  const auto fish = plat::GameObject::Create("Fish");
  timeline->Play(0.5, {{"Fish", fish}});
  EXPECT_EQ(timeline->GetCurrentState(), static_cast<int>(plat::PlayState::Playing));
  EXPECT_DOUBLE_EQ(timeline->GetCurrentPlayTime(), 0.5);
  // No frame has been stepped yet, so this evaluation was made by Play() itself; without it the
  // state at 0.5 would not show until a later one.
  ASSERT_TRUE(director->lastEvaluatedTime().has_value());
  EXPECT_DOUBLE_EQ(*director->lastEvaluatedTime(), 0.5);
  EXPECT_EQ(events.size(), 1u);
  // The first output of that name is bound, the second one of the same name is not.
  const auto& tracks = director->timeline()->GetOutputTracks();
  // Both tracks[0] and tracks[2] are named Fish; tracks[1] is Effects.
  EXPECT_EQ(director->GetGenericBinding(tracks[0].get()), fish);
  EXPECT_EQ(director->GetGenericBinding(tracks[2].get()), nullptr);
  EXPECT_FALSE(timeline->IsEnd());
  // 0.5 plus 3.0 seconds goes past the duration of 2.0.
  engine.FastForward(3.0);
  EXPECT_TRUE(timeline->IsEnd());
}

TEST_F(TimeLineObjectTest, EndAndManualSteps) {
  struct Case {
    const char* name;
    double start;
    float manualStep;
    double expectedTime;
    bool expectedEnd;
  };
  // The duration is 2.0. A time of 0.0 + 1.5 stays below it; 1.5 + 0.5 meets it exactly, which
  // already counts as the end; 2.5 is kept as it is, not cut down to 2.0.
  const std::vector<Case> cases = {
      {"before the end", 0.0, 1.5f, 1.5, false},
      {"exactly at the end", 1.5, 0.5f, 2.0, true},
      {"past the end", 2.5, 0.0f, 2.5, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    timeline->ResetTime(c.start);  // stopped: nothing moves it but the caller
    EXPECT_EQ(timeline->GetCurrentState(), static_cast<int>(plat::PlayState::Paused));
    timeline->UpdateManual(c.manualStep);
    // A frame passes without changing the time, which shows that a stopped timeline moves by
    // UpdateManual() alone.
    engine.StepFrame();
    EXPECT_DOUBLE_EQ(timeline->GetCurrentPlayTime(), c.expectedTime);
    EXPECT_DOUBLE_EQ(*director->lastEvaluatedTime(), c.expectedTime);
    EXPECT_EQ(timeline->IsEnd(), c.expectedEnd);
  }
  timeline->Play(5.0);  // past the duration: at its end at once
  EXPECT_TRUE(timeline->IsEnd());
  // GetPlayTime() answers 2.0 although playing began at 5.0, whereas GetCurrentPlayTime() gave 2.5
  // past the end in the table above.
  EXPECT_DOUBLE_EQ(timeline->GetPlayTime(), 2.0);
}

TEST_F(TimeLineObjectTest, ResetTimeStopsAndNotifiesOnce) {
  timeline->Play(0.0);
  timeline->ResetTime(1.0);
  // The whole list is compared, so a second stop notification would fail here.
  EXPECT_EQ(events, (std::vector<std::string>{"played:0.000000", "stopped"}));
  EXPECT_EQ(timeline->GetCurrentState(), static_cast<int>(plat::PlayState::Paused));
  // ResetTime() evaluates at the new time itself; no frame is stepped in this test.
  EXPECT_DOUBLE_EQ(*director->lastEvaluatedTime(), 1.0);
}

TEST_F(TimeLineObjectTest, BindingNothingOrAControlClip) {
  const std::size_t before = director->evaluationCount();
  // A null pointer and an empty list are both accepted as nothing to bind, and the unchanged
  // evaluation count below shows that neither causes an evaluation.
  timeline->BindTrack(nullptr);
  const std::vector<TimeLineBindTrackData> none;
  timeline->BindTrack(none);
  for (const auto& track : director->timeline()->GetOutputTracks()) {
    EXPECT_EQ(director->GetGenericBinding(track.get()), nullptr);
  }
  EXPECT_EQ(static_cast<std::size_t>(director->evaluationCount()), before);

  const auto bubbles = plat::GameObject::Create("Bubbles");
  timeline->BindControlTrackClip("Effects", "Bubbles", bubbles);
  // The object is stored under the clip's sourceGameObject, "bubblesRef", not under the name of
  // the clip or the track.
  EXPECT_EQ(director->GetReferenceValue("bubblesRef"), bubbles);
  // A clip that is not a control clip, and a missing clip, bind nothing.
  timeline->BindControlTrackClip("Fish", "Swim", bubbles);
  timeline->BindControlTrackClip("Effects", "Missing", bubbles);
  // An unknown track name throws here, while the control clip calls above that match nothing
  // return quietly.
  EXPECT_THROW(timeline->BindTrack("fish", bubbles), std::out_of_range);  // names are case-sensitive
}

TEST_F(TimeLineObjectTest, LookupsFindByNameAndTypeAndMissOtherwise) {
  EXPECT_NE(timeline->GetTrack<plat::AnimationTrack>("Fish"), nullptr);
  EXPECT_EQ(timeline->GetTrack<plat::ControlTrack>("Fish"), nullptr);  // not of that type
  EXPECT_NE(timeline->GetTrack<plat::ControlTrack>("Effects"), nullptr);
  EXPECT_EQ(timeline->GetTrack("Whale"), nullptr);

  EXPECT_NE(timeline->GetClip("Fish", "Swim"), nullptr);
  EXPECT_EQ(timeline->GetClip("Fish", "Second"), nullptr);  // on the second track of the name
  EXPECT_EQ(timeline->GetClip<plat::ControlPlayableAsset>("Fish", "Swim"), nullptr);
  EXPECT_NE(timeline->GetClip<plat::ControlPlayableAsset>("Effects", "Bubbles"), nullptr);
  EXPECT_EQ(timeline->GetClip("Whale", "Swim"), nullptr);

  const auto splash = timeline->GetMaker("Fish", "Splash");
  ASSERT_NE(splash, nullptr);
  EXPECT_DOUBLE_EQ(splash->time, 1.0);
  EXPECT_EQ(timeline->GetMaker("Fish", "Bite"), nullptr);
  EXPECT_EQ(timeline->GetMaker("Effects", "Splash"), nullptr);
  // 45 frames at the template's 30 a second make 1.5 seconds.
  EXPECT_DOUBLE_EQ(timeline->FrameToDuration(45), 1.5);

  // The asset of this object is not a timeline: lookups answer null, but binding a track throws,
  // just as for an unknown name.
  const auto plain = player->Get(Create("Timeline/Plain.prefab"));
  EXPECT_EQ(plain->GetTrack("Fish"), nullptr);
  EXPECT_EQ(plain->GetClip("Fish", "Swim"), nullptr);
  EXPECT_EQ(plain->GetMaker("Fish", "Splash"), nullptr);
  EXPECT_THROW(plain->BindTrack("Fish", plat::GameObject::Create("X")), std::out_of_range);
}

// Threads add and remove callbacks on one action at the same time, then a single Invoke() counts
// those left. A lost add or a remove without effect would change the sum.
TEST(AtomicMulticastActionTest, ConcurrentAddsAndRemovesKeepEveryOtherCallback) {
  AtomicMulticastAction<int&> action;
  constexpr int kThreads = 4;
  constexpr int kPerThread = 200;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&action] {
      for (int i = 0; i < kPerThread; ++i) {
        const int id = action.Add([](int& n) { ++n; });
        // A thread removes only ids that its own Add() returned. Even values of i go at once, 100
        // of 200 per thread, so 4 threads leave 400 callbacks.
        if (i % 2 == 0) action.Remove(id);
      }
    });
  }
  // Invoke() comes after the joins, so the plain int it counts in is touched by one thread only.
  for (auto& thread : threads) thread.join();
  int calls = 0;
  action.Invoke(calls);
  EXPECT_EQ(calls, kThreads * kPerThread / 2);
}

}  // namespace
}  // namespace kiv::test
