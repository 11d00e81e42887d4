/*
 * Drives a PlayableDirector through a real Engine in fixed quarter-second frames and checks its
 * time, state, events and marker delivery. The fixtures build a one-second timeline, and tests
 * call Play, step frames and compare the recorded event or marker names. Time moves in the
 * engine's frames, or through set_time and Evaluate in manual mode. Markers travel from the asset
 * or its tracks to receivers on game objects and to markerReached listeners. Further tests cover
 * the asset's duration, bindings to destroyed objects and cloning from a template.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/TimelineAsset.h"

namespace plat {
namespace {

/// Records the names of the markers it is told of.
class MarkerLog : public Behaviour, public INotificationReceiver {
 public:
  void OnNotify(PlayableDirector& /*origin*/, const Marker& notification) override {
    names.push_back(notification.name);
  }
  std::vector<std::string> names;
};

// Frames of a quarter second and a timeline of one second: times stay exact.
class DirectorFixture : public ::testing::Test {
 protected:
  // Static because the engine member's initializer calls it, before SetUp runs. 0.25 is exact in
  // binary, so sums of frames can be compared without drift.
  static EngineSettings Settings() {
    EngineSettings s;
    s.stepDelta = 0.25f;
    return s;
  }

  // playOnAwake is switched off so that a test's own Play call is what starts the director. The
  // listeners go on last, after the asset is set, and write to one shared list, which makes the
  // order between different events checkable.
  void SetUp() override {
    asset = std::make_shared<TimelineAsset>();
    asset->fixedDuration = 1.0;
    object = GameObject::Create("director");
    director = object->AddComponent<PlayableDirector>();
    director->playOnAwake = false;
    director->set_playableAsset(asset);
    director->played.Add([this](PlayableDirector&) { events.push_back("played"); });
    director->paused.Add([this](PlayableDirector&) { events.push_back("paused"); });
    director->stopped.Add([this](PlayableDirector&) { events.push_back("stopped"); });
  }

  // Declared first, so it is built before the game objects and destroyed after the fixture's
  // pointers to them are released.
  Engine engine{Settings()};
  std::shared_ptr<TimelineAsset> asset;
  std::shared_ptr<GameObject> object;
  std::shared_ptr<PlayableDirector> director;
  std::vector<std::string> events;
};

TEST_F(DirectorFixture, WrapModeDecidesWhatHappensAtTheEnd) {
  struct Case {
    DirectorWrapMode mode;
    int frames;
    double time;
    PlayState state;
    std::vector<std::string> events;
  };
  // The timeline lasts four frames. Hold stays at 1.0 and still counts as Playing, with no stopped
  // event. Loop maps the end itself to 0.0, and five frames, 1.25 s, to 0.25. None stops on the
  // fourth frame, which resets the time and raises stopped once, however many frames follow.
  const Case cases[] = {
      {DirectorWrapMode::Hold, 3, 0.75, PlayState::Playing, {"played"}},
      {DirectorWrapMode::Hold, 6, 1.0, PlayState::Playing, {"played"}},
      {DirectorWrapMode::Loop, 4, 0.0, PlayState::Playing, {"played"}},
      {DirectorWrapMode::Loop, 5, 0.25, PlayState::Playing, {"played"}},
      {DirectorWrapMode::None, 3, 0.75, PlayState::Playing, {"played"}},
      {DirectorWrapMode::None, 4, 0.0, PlayState::Paused, {"played", "stopped"}},
      {DirectorWrapMode::None, 8, 0.0, PlayState::Paused, {"played", "stopped"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    SCOPED_TRACE(c.frames);
    // Stop comes before the clear: a Hold or Loop row leaves the director playing, so stopping it
    // raises an event that would otherwise count against the next row. It also puts the time back
    // to the start.
    director->Stop();
    events.clear();
    director->set_extrapolationMode(c.mode);
    director->Play();
    engine.StepFrames(c.frames);
    EXPECT_DOUBLE_EQ(director->time(), c.time);
    EXPECT_EQ(director->state(), c.state);
    EXPECT_EQ(events, c.events);
  }
}

TEST_F(DirectorFixture, UpdateModeChoosesTheClock) {
  struct Case {
    DirectorUpdateMode mode;
    float timeScale;
    double speed;
    double timeAfterTwoFrames;
  };
  // Two frames give 0.5 s of unscaled time. Game time multiplies that by timeScale, so 0.5 gives
  // 0.25, while the unscaled clock ignores it. Speed 2.0 gives 1.0, the full duration, which is
  // kept and not wrapped to 0.0. Manual ignores the frames altogether.
  const Case cases[] = {
      {DirectorUpdateMode::GameTime, 1.0f, 1.0, 0.5}, {DirectorUpdateMode::GameTime, 0.5f, 1.0, 0.25},
      {DirectorUpdateMode::GameTime, 0.0f, 1.0, 0.0}, {DirectorUpdateMode::UnscaledGameTime, 0.5f, 1.0, 0.5},
      {DirectorUpdateMode::GameTime, 1.0f, 2.0, 1.0}, {DirectorUpdateMode::Manual, 1.0f, 1.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    director->Stop();
    // The time scale is global, not part of the director, so each row sets its own value before
    // playing.
    Time::set_timeScale(c.timeScale);
    director->set_timeUpdateMode(c.mode);
    director->set_speed(c.speed);
    director->Play();
    engine.StepFrames(2);
    EXPECT_DOUBLE_EQ(director->time(), c.timeAfterTwoFrames);
  }
}

TEST_F(DirectorFixture, ManualModeMovesOnlyWhenTheCallerEvaluates) {
  director->set_timeUpdateMode(DirectorUpdateMode::Manual);
  director->Play();
  EXPECT_EQ(director->state(), PlayState::Playing);
  engine.StepFrame();
  // Neither Play nor a frame evaluates a manual director, though its state is Playing; the
  // optional stays empty until the first Evaluate.
  EXPECT_FALSE(director->lastEvaluatedTime().has_value());
  director->set_time(director->time() + 0.4);
  director->Evaluate();
  ASSERT_TRUE(director->lastEvaluatedTime().has_value());
  EXPECT_DOUBLE_EQ(*director->lastEvaluatedTime(), 0.4);
  engine.StepFrame();
  EXPECT_DOUBLE_EQ(director->time(), 0.4);
}

TEST_F(DirectorFixture, PlayPauseResumeStopNotifyOnceEach) {
  director->Play();
  director->Play();  // already playing: nothing
  engine.StepFrame();
  director->Pause();
  director->Pause();
  engine.StepFrame();
  EXPECT_DOUBLE_EQ(director->time(), 0.25);  // held while paused
  director->Resume();
  engine.StepFrame();
  EXPECT_DOUBLE_EQ(director->time(), 0.5);
  director->Stop();
  director->Stop();
  // Resume raises played again, which is the third entry. The repeated Play, Pause and Stop calls
  // add nothing, because a call that does not change the state raises no event.
  EXPECT_EQ(events, (std::vector<std::string>{"played", "paused", "played", "stopped"}));
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  ASSERT_TRUE(director->lastEvaluatedTime().has_value());
  // Stop resets the time without evaluating there, so the last evaluated time stays at 0.5 while
  // time() already reads 0.0.
  EXPECT_DOUBLE_EQ(*director->lastEvaluatedTime(), 0.5);  // the pose stays shown
  director->Resume();                                     // stopped, not paused: nothing
  EXPECT_EQ(director->state(), PlayState::Paused);
}

TEST_F(DirectorFixture, PlayFromAPausedPointGoesOnAndAfterStopStartsOver) {
  // A start other than zero tells the two resets apart: Play after Pause goes on from 0.5 to 0.75,
  // while Stop returns to initialTime, 0.25, and not to 0.0.
  director->initialTime = 0.25;
  director->set_time(0.25);
  director->Play();
  engine.StepFrame();
  director->Pause();
  director->Play();
  engine.StepFrame();
  EXPECT_DOUBLE_EQ(director->time(), 0.75);
  director->Stop();
  EXPECT_DOUBLE_EQ(director->time(), 0.25);
}

TEST_F(DirectorFixture, NoAssetPlaysNothing) {
  // Without an asset Play is ignored: the state stays Paused, no event is raised and the duration
  // reads as zero. Swapping the asset while nothing plays raises no stopped event either.
  director->set_playableAsset(nullptr);
  director->Play();
  EXPECT_EQ(director->state(), PlayState::Paused);
  EXPECT_TRUE(events.empty());
  EXPECT_DOUBLE_EQ(director->duration(), 0.0);
  // A plain PlayableAsset is accepted as the asset, but timeline() gives null because it is not a
  // TimelineAsset. Callers have to check for that.
  director->set_playableAsset(std::make_shared<PlayableAsset>());
  EXPECT_EQ(director->timeline(), nullptr);
}

TEST_F(DirectorFixture, ReplacingTheAssetStopsThePlay) {
  director->Play();
  engine.StepFrame();
  auto other = std::make_shared<TimelineAsset>();
  other->fixedDuration = 3.0;
  // Setting another asset during a play ends that play first, so listeners hear stopped without an
  // explicit Stop. The duration then comes from the new asset.
  director->set_playableAsset(other);
  EXPECT_EQ(events, (std::vector<std::string>{"played", "stopped"}));
  EXPECT_DOUBLE_EQ(director->duration(), 3.0);
}

// With no fixed duration, the length is the latest end among clips, track markers and the asset's
// own markers. The clip ends at 0.5 + 1.25 = 1.75, so the marker at 2.5 decides, then the one at
// 3.0. A fixedDuration of 1.0 wins over all of them, even though content lies beyond it.
TEST(TimelineAssetTest, DurationIsFixedOrTheEndOfItsContent) {
  TimelineAsset asset;
  EXPECT_DOUBLE_EQ(asset.duration(), 0.0);
  auto animation = asset.AddTrack<AnimationTrack>("Body");
  animation->clips.push_back({"walk", 0.5, 1.25, nullptr});
  auto signals = asset.AddTrack<SignalTrack>("Signals");
  signals->markers.push_back(std::make_shared<Marker>("late", 2.5));
  EXPECT_DOUBLE_EQ(asset.duration(), 2.5);
  asset.markers.push_back(std::make_shared<Marker>("later", 3.0));
  EXPECT_DOUBLE_EQ(asset.duration(), 3.0);
  asset.fixedDuration = 1.0;
  EXPECT_DOUBLE_EQ(asset.duration(), 1.0);

  // Outputs follow the order in which the tracks were added, and the marker held by the asset
  // itself adds no output of its own.
  const auto outputs = asset.outputs();
  ASSERT_EQ(outputs.size(), 2u);
  EXPECT_EQ(outputs[0].streamName, "Body");
  EXPECT_EQ(outputs[1].sourceObject, signals);
  EXPECT_EQ(asset.FindTrack("Signals"), signals);
  EXPECT_EQ(asset.FindTrack("signals"), nullptr);  // exact, case-sensitive
  EXPECT_EQ(asset.GetOutputTracks()[0]->kind(), TrackKind::Animation);
}

// Adds a signal track bound to a separate target object and records marker names at three places:
// log on the bound target, ownLog on the director's own object, and all for markerReached
// listeners. Comparing the three shows which route a marker took.
class MarkerFixture : public DirectorFixture {
 protected:
  void SetUp() override {
    // The base has to run first, since the track is added to its asset and the binding and
    // listener go on its director.
    DirectorFixture::SetUp();
    track = asset->AddTrack<SignalTrack>("Signals");
    target = GameObject::Create("target");
    log = target->AddComponent<MarkerLog>();
    director->SetGenericBinding(track, target);
    ownLog = object->AddComponent<MarkerLog>();
    director->markerReached.Add(
        [this](PlayableDirector&, const Marker& marker, const TrackAsset*) { all.push_back(marker.name); });
  }

  void AddMarker(const std::string& name, double time) {
    track->markers.push_back(std::make_shared<Marker>(name, time));
  }

  std::shared_ptr<SignalTrack> track;
  std::shared_ptr<GameObject> target;
  std::shared_ptr<MarkerLog> log;
  std::shared_ptr<MarkerLog> ownLog;
  std::vector<std::string> all;
};

// The markers are added out of order and must arrive sorted by time. The first frame's span
// includes its start, so a marker at 0.0 is sent; later spans leave their start out, so the one at
// 0.5 is not sent again in the third frame. The marker at 1.0 also goes out once, although two
// more frames hold there.
TEST_F(MarkerFixture, MarkersGoOutOnceWhenTheTimePassesThemInTimeOrder) {
  AddMarker("late", 0.6);
  AddMarker("start", 0.0);
  AddMarker("edge", 0.5);
  AddMarker("end", 1.0);
  director->Play();
  engine.StepFrame();  // [0, 0.25]
  EXPECT_EQ(log->names, (std::vector<std::string>{"start"}));
  engine.StepFrame();  // (0.25, 0.5]
  EXPECT_EQ(log->names, (std::vector<std::string>{"start", "edge"}));
  engine.StepFrames(4);  // to the end and holding there
  EXPECT_EQ(log->names, (std::vector<std::string>{"start", "edge", "late", "end"}));
  EXPECT_EQ(all, log->names);
  EXPECT_TRUE(ownLog->names.empty());  // track markers go to the bound object only
}

TEST_F(MarkerFixture, JumpsAndEvaluationsSendNothingAndPassingAgainSendsAgain) {
  AddMarker("mid", 0.5);
  AddMarker("skipped", 0.8);
  director->Play();
  engine.StepFrames(3);  // 0.75
  EXPECT_EQ(log->names, (std::vector<std::string>{"mid"}));
  // A jump moves the point from which the next frame's span is counted. From 0.25 the frame covers
  // (0.25, 0.5] and passes "mid" again; from 0.9 it begins beyond 0.8, so "skipped" is never
  // passed.
  director->set_time(0.25);  // back
  director->Evaluate();
  EXPECT_EQ(log->names, (std::vector<std::string>{"mid"}));
  engine.StepFrame();  // 0.5 passed again
  EXPECT_EQ(log->names, (std::vector<std::string>{"mid", "mid"}));
  director->set_time(0.9);  // forward over "skipped"
  engine.StepFrame();
  EXPECT_EQ(log->names, (std::vector<std::string>{"mid", "mid"}));
}

TEST_F(MarkerFixture, AManualDirectorSendsNoMarkers) {
  AddMarker("mid", 0.5);
  director->set_timeUpdateMode(DirectorUpdateMode::Manual);
  director->Play();
  for (int i = 0; i < 4; ++i) {
    director->set_time(director->time() + 0.25);
    director->Evaluate();
    engine.StepFrame();
  }
  EXPECT_TRUE(log->names.empty());
  // Exactly the four explicit calls: the engine frames in between evaluate nothing in manual mode.
  EXPECT_EQ(director->evaluationCount(), 4);
}

TEST_F(MarkerFixture, LoopingSendsEachCycleExceptEmitOnce) {
  AddMarker("each", 0.5);
  auto once = std::make_shared<SignalEmitter>("once", 0.0);
  once->emitOnce = true;
  track->markers.push_back(once);
  director->set_extrapolationMode(DirectorWrapMode::Loop);
  director->Play();
  engine.StepFrames(9);  // 2.25 s: three cycles begun
  // "each" lies at 0.5 and is passed at 0.5 and 1.5 s; the third cycle only reaches 0.25. "once"
  // lies at the start of all three cycles but is sent in the first alone. That memory belongs to
  // one play, so Stop and Play clear it.
  EXPECT_EQ(log->names, (std::vector<std::string>{"once", "each", "each"}));
  director->Stop();
  director->Play();
  engine.StepFrame();
  EXPECT_EQ(log->names.back(), "once");  // a new play sends it again
}

TEST_F(MarkerFixture, RetroactiveEmittersGoOutWhenAPlayStartsPastThem) {
  auto retro = std::make_shared<SignalEmitter>("retro", 0.25);
  retro->retroactive = true;
  track->markers.push_back(retro);
  AddMarker("plain", 0.3);
  // The play starts at 0.5, beyond both markers. The retroactive one at 0.25 is delivered all the
  // same, while the plain one at 0.3 counts as already past.
  director->set_time(0.5);
  director->Play();
  engine.StepFrame();
  EXPECT_EQ(log->names, (std::vector<std::string>{"retro"}));
}

TEST_F(MarkerFixture, ReceiversDependOnBindingAndMute) {
  AddMarker("m", 0.25);
  asset->markers.push_back(std::make_shared<Marker>("own", 0.25));
  struct Case {
    const char* name;
    bool bound;
    bool muted;
    std::vector<std::string> bound_log;
    std::vector<std::string> own_log;
    std::vector<std::string> listeners;
  };
  // "own" sits on the asset and goes to the director's own object, whatever happens to the track.
  // Without a binding "m" has no receiver but still reaches the listeners; a muted track withholds
  // it from them too. At equal times the asset's marker comes before the track's.
  const Case cases[] = {
      {"bound", true, false, {"m"}, {"own"}, {"own", "m"}},
      {"unbound", false, false, {}, {"own"}, {"own", "m"}},
      {"muted", true, true, {}, {"own"}, {"own"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log->names.clear();
    ownLog->names.clear();
    all.clear();
    // Returns the time to zero, so that the single frame below passes 0.25 again in this row.
    director->Stop();
    if (c.bound) {
      director->SetGenericBinding(track, target->GetComponent<MarkerLog>());  // a component binds its object
    } else {
      director->SetGenericBinding(track, {});
    }
    track->muted = c.muted;
    director->Play();
    engine.StepFrame();
    EXPECT_EQ(log->names, c.bound_log);
    EXPECT_EQ(ownLog->names, c.own_log);
    EXPECT_EQ(all, c.listeners);
  }
}

TEST_F(MarkerFixture, AFailingReceiverIsLoggedAndTheOthersStillHear) {
  class Throwing : public Behaviour, public INotificationReceiver {
   public:
    void OnNotify(PlayableDirector&, const Marker&) override { throw std::runtime_error("receiver failed"); }
  };
  MemoryLogSink sink;
  // Added between two logging receivers, so "m" arriving at the second one shows that delivery
  // goes on past the exception. The sink already exists by then and collects the one logged
  // exception.
  target->AddComponent<Throwing>();
  auto second = target->AddComponent<MarkerLog>();
  AddMarker("m", 0.0);
  director->Play();
  engine.StepFrame();
  EXPECT_EQ(second->names, (std::vector<std::string>{"m"}));
  EXPECT_EQ(all, (std::vector<std::string>{"m"}));
  const auto logged = sink.OfType(LogType::Exception);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].condition.find("receiver failed"), std::string::npos);
}

TEST_F(DirectorFixture, BindingsAndReferencesFollowTheirObjects) {
  auto body = asset->AddTrack<AnimationTrack>("Body");
  auto other = asset->AddTrack<AnimationTrack>("Other");
  auto actor = GameObject::Create("actor");
  director->SetGenericBinding(body, actor);
  EXPECT_EQ(director->GetGenericBinding(body.get()), actor);
  EXPECT_EQ(director->GetGenericBinding(other.get()), nullptr);
  auto replacement = GameObject::Create("replacement");
  director->SetGenericBinding(body, replacement);
  EXPECT_EQ(director->GetGenericBinding(body.get()), replacement);

  director->SetReferenceValue("source", actor);
  EXPECT_EQ(director->GetReferenceValue("source"), actor);
  EXPECT_EQ(director->GetReferenceValue("missing"), nullptr);
  // The test still holds a shared pointer to the actor, yet the lookup gives null: a destroyed
  // object counts as gone whatever its reference count. Bindings follow the same rule below.
  Object::DestroyImmediate(actor.get());
  EXPECT_EQ(director->GetReferenceValue("source"), nullptr);
  Object::DestroyImmediate(replacement.get());
  EXPECT_EQ(director->GetGenericBinding(body.get()), nullptr);
}

// The template's director does not start, while its copy starts as soon as it is instantiated,
// since playOnAwake is left at its default. The asset is shared with the copy by pointer, not
// duplicated, and the binding still leads to the same actor.
TEST(DirectorCloneTest, ACopyKeepsItsSettingsAndPlaysOnAwake) {
  Engine engine{[] {
    EngineSettings s;
    s.stepDelta = 0.25f;
    return s;
  }()};
  auto asset = std::make_shared<TimelineAsset>();
  asset->fixedDuration = 2.0;
  auto track = asset->AddTrack<AnimationTrack>("Body");
  auto actor = GameObject::Create("actor");
  auto templ = GameObject::CreateTemplate("cut");
  auto director = templ->AddComponent<PlayableDirector>();
  director->set_playableAsset(asset);
  director->set_extrapolationMode(DirectorWrapMode::Loop);
  director->SetGenericBinding(track, actor);
  EXPECT_EQ(director->state(), PlayState::Paused);  // templates get no life cycle

  auto copy = GameObject::Instantiate(*templ);
  auto copied = copy->GetComponent<PlayableDirector>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->playableAsset(), asset);
  EXPECT_EQ(copied->extrapolationMode(), DirectorWrapMode::Loop);
  EXPECT_EQ(copied->GetGenericBinding(track.get()), actor);
  EXPECT_EQ(copied->state(), PlayState::Playing);  // play on awake
  engine.StepFrames(9);
  // Nine frames are 2.25 s, which wraps to 0.25 on the two-second loop.
  EXPECT_DOUBLE_EQ(copied->time(), 0.25);
}

}  // namespace
}  // namespace plat
