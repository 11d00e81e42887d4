/*
 * Runs tweens and sequences on an Engine with quarter-second frames and compares the values their
 * setters receive. A tween made by TweenRunner::To is stepped by the engine, or by ManualUpdate,
 * from the frame after its creation until it completes, is killed or loses its linked object.
 * Callbacks record the order in which completion and kill are reported. The later tests put
 * several tweens on one clock through a Sequence, which then completes or kills them together.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/timeline/Tween.h"

namespace plat {
namespace {

// Frames of a quarter second: the tweens below end on whole frames.
class TweenFixture : public ::testing::Test {
 protected:
  static EngineSettings Settings() {
    EngineSettings s;
    s.stepDelta = 0.25f;
    return s;
  }

  // Records each value the tween sets, so tests can count updates as well as check the last one.
  // The result may be dropped: the runner keeps a running tween alive.
  std::shared_ptr<Tween> FloatTween(float from, float to, float duration) {
    return TweenRunner::To<float>([this](const float& v) { values.push_back(v); }, from, to, duration);
  }

  Engine engine{Settings()};
  std::vector<float> values;
  std::vector<std::string> events;
};

TEST(TweenEaseTest, StandardCurvesStartAtZeroEndAtOneAndBendTheirWay) {
  struct Case {
    const char* name;
    float (*curve)(float) noexcept;
    float atHalf;
  };
  // OutBack is already above 1 at the halfway point, so setters must accept values beyond the end
  // value. The others lie within 0 and 1 here.
  const Case cases[] = {
      {"Linear", &TweenEase::Linear, 0.5f},          {"InQuad", &TweenEase::InQuad, 0.25f},
      {"OutQuad", &TweenEase::OutQuad, 0.75f},       {"InOutQuad", &TweenEase::InOutQuad, 0.5f},
      {"InCubic", &TweenEase::InCubic, 0.125f},      {"OutCubic", &TweenEase::OutCubic, 0.875f},
      {"InOutCubic", &TweenEase::InOutCubic, 0.5f},  {"InSine", &TweenEase::InSine, 0.29289322f},
      {"OutSine", &TweenEase::OutSine, 0.70710677f}, {"InOutSine", &TweenEase::InOutSine, 0.5f},
      {"OutBack", &TweenEase::OutBack, 1.0876975f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-5f);
  }
  EXPECT_GT(TweenEase::OutBack(0.8f), 1.0f);  // the overshoot
}

TEST_F(TweenFixture, AValueMovesOnceAFrameFromTheNextFrameAndEndsExactly) {
  auto tween = FloatTween(0.1f, 0.3f, 1.0f);
  tween->SetEase(&TweenEase::Linear);
  tween->OnComplete([this] { events.push_back("complete"); }).OnKill([this] { events.push_back("kill"); });
  EXPECT_TRUE(values.empty());  // nothing until the next frame
  engine.StepFrames(3);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_NEAR(values[0], 0.15f, 1e-6f);
  EXPECT_NEAR(values[2], 0.25f, 1e-6f);
  EXPECT_TRUE(events.empty());
  engine.StepFrame();
  // Compared exactly, because interpolating between 0.1 and 0.3 in floats can round; the last
  // update has to deliver the given end value itself.
  EXPECT_EQ(values.back(), 0.3f);  // exactly the end value
  // Completion is reported before the kill, and a tween that ends normally reports both.
  EXPECT_EQ(events, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_TRUE(tween->IsComplete());
  engine.StepFrames(2);
  EXPECT_EQ(values.size(), 4u);
  EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(TweenFixture, TheDefaultEaseIsOutQuad) {
  FloatTween(0.0f, 1.0f, 1.0f);
  engine.StepFrames(2);
  // Halfway, OutQuad gives 1 - 0.5 * 0.5 = 0.75, where a linear ease would give 0.5.
  EXPECT_NEAR(values.back(), 0.75f, 1e-6f);
}

TEST_F(TweenFixture, LoopsRestartOrGoBackAndForth) {
  struct Case {
    const char* name;
    int loops;
    TweenLoopType type;
    int frames;
    std::vector<float> values;
    bool complete;
  };
  // A loop lasts two frames. When a frame lands on the border between two Restart loops, the value
  // is already the next loop's start, 0.0; 1.0 appears only at the very end. Yoyo turns round
  // there instead, so an even number of loops finishes at the start value and an odd number at the
  // end value. A count of -1 never completes.
  const Case cases[] = {
      {"restart twice", 2, TweenLoopType::Restart, 4, {0.5f, 0.0f, 0.5f, 1.0f}, true},
      {"yoyo twice ends at start", 2, TweenLoopType::Yoyo, 4, {0.5f, 1.0f, 0.5f, 0.0f}, true},
      {"yoyo three times ends at the end", 3, TweenLoopType::Yoyo, 6, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, true},
      {"endless", -1, TweenLoopType::Restart, 5, {0.5f, 0.0f, 0.5f, 0.0f, 0.5f}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    values.clear();
    auto tween = FloatTween(0.0f, 1.0f, 0.5f);
    tween->SetEase(&TweenEase::Linear).SetLoops(c.loops, c.type);
    engine.StepFrames(c.frames);
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(tween->IsComplete(), c.complete);
    // Needed for the endless row, which would otherwise stay with the runner; for the completed
    // rows it does nothing.
    tween->Kill();
  }
}

TEST_F(TweenFixture, KillStopsWhereItStandsAndCompleteJumpsToTheEnd) {
  struct Case {
    const char* name;
    bool complete;
    float last;
    std::vector<std::string> events;
  };
  // A plain kill leaves the last value, 0.25 after one frame, and skips completion. Kill(true)
  // first sets the end value and reports completion, then the kill.
  const Case cases[] = {
      {"kill", false, 0.25f, {"kill"}},
      {"complete", true, 1.0f, {"complete", "kill"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    values.clear();
    events.clear();
    auto tween = FloatTween(0.0f, 1.0f, 1.0f);
    tween->SetEase(&TweenEase::Linear).OnComplete([this] { events.push_back("complete"); }).OnKill([this] {
      events.push_back("kill");
    });
    engine.StepFrame();
    tween->Kill(c.complete);
    tween->Kill(c.complete);  // once ended, nothing
    EXPECT_EQ(values.back(), c.last);
    EXPECT_EQ(events, c.events);
    EXPECT_FALSE(tween->IsActive());
    engine.StepFrames(4);
    EXPECT_EQ(values.back(), c.last);
  }
}

TEST_F(TweenFixture, ClockChoiceAndDelay) {
  Time::set_timeScale(0.5f);
  std::vector<float> scaled, unscaled, manual;
  TweenRunner::To<float>([&](const float& v) { scaled.push_back(v); }, 0.0f, 1.0f, 1.0f)->SetEase(&TweenEase::Linear);
  TweenRunner::To<float>([&](const float& v) { unscaled.push_back(v); }, 0.0f, 1.0f, 1.0f)
      ->SetEase(&TweenEase::Linear)
      .SetUpdate(TweenUpdateType::Unscaled);
  TweenRunner::To<float>([&](const float& v) { manual.push_back(v); }, 0.0f, 1.0f, 1.0f)
      ->SetEase(&TweenEase::Linear)
      .SetUpdate(TweenUpdateType::Manual);
  std::vector<float> delayed;
  TweenRunner::To<float>([&](const float& v) { delayed.push_back(v); }, 0.0f, 1.0f, 1.0f)
      ->SetEase(&TweenEase::Linear)
      .SetDelay(0.4f)
      .SetUpdate(TweenUpdateType::Unscaled);
  engine.StepFrames(2);
  // Two frames at a time scale of 0.5 make 0.25 s of scaled time, while the unscaled tween has
  // seen the full 0.5 s. The manual one has received no value at all, not even its start.
  EXPECT_EQ(scaled.back(), 0.25f);
  EXPECT_EQ(unscaled.back(), 0.5f);
  EXPECT_TRUE(manual.empty());
  ASSERT_EQ(delayed.size(), 1u);  // the delay ran out part way through the second frame
  // The part of the frame left after the delay counts: 0.5 - 0.4 = 0.1 s of a one-second tween.
  // During the delay the setter is not called, hence the single value.
  EXPECT_NEAR(delayed[0], 0.1f, 1e-6f);
  TweenRunner::ManualUpdate(0.75f, 0.75f);
  EXPECT_EQ(manual.back(), 0.75f);
}

TEST_F(TweenFixture, ALinkedTweenDiesWithItsObject) {
  auto target = GameObject::Create("target");
  auto tween = FloatTween(0.0f, 1.0f, 1.0f);
  tween->SetLink(target).OnKill([this] { events.push_back("kill"); });
  engine.StepFrame();
  Object::Destroy(target.get());  // gone at the end of the next frame
  engine.StepFrames(3);
  // The object still lives during the second frame and goes at its end, so that frame sets a value
  // too. The next frame finds the link dead and kills the tween without completing it.
  EXPECT_EQ(values.size(), 2u);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(tween->IsComplete());
  EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
}

// Every component moves by the same fraction of its own distance, including a falling one and
// those that do not change. The halfway values are exact in binary, so plain equality works.
TEST_F(TweenFixture, VectorsAndColoursMoveComponentWise) {
  glm::vec3 position{0.0f};
  glm::vec4 colour{1.0f, 1.0f, 1.0f, 1.0f};
  TweenRunner::To<glm::vec3>([&](const glm::vec3& v) { position = v; }, glm::vec3{0.0f}, glm::vec3{2.0f, -4.0f, 8.0f},
                             0.5f)
      ->SetEase(&TweenEase::Linear);
  TweenRunner::To<glm::vec4>([&](const glm::vec4& v) { colour = v; }, colour, glm::vec4{1.0f, 1.0f, 1.0f, 0.0f}, 0.5f)
      ->SetEase(&TweenEase::Linear);
  engine.StepFrame();
  EXPECT_EQ(position, (glm::vec3{1.0f, -2.0f, 4.0f}));
  EXPECT_EQ(colour, (glm::vec4{1.0f, 1.0f, 1.0f, 0.5f}));
  engine.StepFrame();
  EXPECT_EQ(colour.a, 0.0f);
}

TEST_F(TweenFixture, ACallbackThatThrowsIsLoggedAndTheRunnerGoesOn) {
  MemoryLogSink sink;
  // Ends in the first frame, while the other tween needs two. The second tween still finishing
  // shows that the exception did not break the update, and the count of zero shows that the failed
  // tween was removed and not retried.
  FloatTween(0.0f, 1.0f, 0.25f)->OnComplete([] { throw std::runtime_error("callback failed"); });
  std::vector<float> other;
  TweenRunner::To<float>([&](const float& v) { other.push_back(v); }, 0.0f, 1.0f, 0.5f);
  engine.StepFrames(2);
  EXPECT_EQ(other.back(), 1.0f);
  ASSERT_EQ(sink.OfType(LogType::Exception).size(), 1u);
  EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(TweenFixture, TweensStartedFromCallbacksRunFromTheNextFrame) {
  std::vector<float> second;
  auto first = FloatTween(0.0f, 1.0f, 0.25f);
  // A tween made during an update must not take part in that same update. Were it stepped at once,
  // this 0.25 s tween would finish in the frame that created it, and second would not be empty.
  first->OnComplete([&] { TweenRunner::To<float>([&](const float& v) { second.push_back(v); }, 0.0f, 1.0f, 0.25f); });
  engine.StepFrame();
  EXPECT_TRUE(second.empty());
  engine.StepFrame();
  EXPECT_EQ(second, (std::vector<float>{1.0f}));
}

TEST_F(TweenFixture, KillAllEndsEveryTween) {
  auto a = FloatTween(0.0f, 1.0f, 1.0f);
  auto b = FloatTween(0.0f, 1.0f, 1.0f);
  b->Kill();
  EXPECT_EQ(TweenRunner::ActiveCount(), 1);
  // The return value counts the tweens ended by this call. The killed one has already left the
  // runner, so only one remains, and the true argument takes it to its end value.
  EXPECT_EQ(TweenRunner::KillAll(true), 1);
  EXPECT_TRUE(a->IsComplete());
  EXPECT_EQ(values.back(), 1.0f);
}

TEST_F(TweenFixture, WaitingEndsWithTheTweenOrKillsItOnCancellation) {
  auto done = FloatTween(0.0f, 1.0f, 0.5f);
  auto waitDone = TweenRunner::WaitForCompletionAsync(done);
  engine.RunUntilComplete(waitDone);
  EXPECT_TRUE(done->IsComplete());

  CancellationTokenSource source;
  auto cancelled = FloatTween(0.0f, 1.0f, 1.0f);
  auto waitCancelled = TweenRunner::WaitForCompletionAsync(cancelled, source.Token());
  engine.StepFrame();
  // Cancelling acts at once and does not wait for a frame; the exception surfaces only when the
  // task is run to its end.
  source.Cancel();
  EXPECT_FALSE(cancelled->IsActive());  // killed at once, where it stood
  EXPECT_FALSE(cancelled->IsComplete());
  EXPECT_THROW(engine.RunUntilComplete(waitCancelled), OperationCanceledException);
  // One frame of OutQuad leaves the value at 1 - 0.75 * 0.75 = 0.4375, so the kill did not jump to
  // the end.
  EXPECT_LT(values.back(), 1.0f);

  auto ended = FloatTween(0.0f, 1.0f, 1.0f);
  ended->Kill();
  auto waitEnded = TweenRunner::WaitForCompletionAsync(ended);
  // Waiting on a tween that has already ended completes without a frame; otherwise the caller
  // would wait for an event that has passed.
  EXPECT_TRUE(waitEnded.IsCompleted());
}

// The pointer outlives the first engine, but the tween is no longer active. A second engine starts
// with none and does not pick it up, so its elapsed time stays zero.
TEST(TweenEngineTest, TweensGoWithTheirEngine) {
  std::shared_ptr<Tween> tween;
  {
    Engine first;
    tween = TweenRunner::To<float>([](const float&) {}, 0.0f, 1.0f, 10.0f);
    EXPECT_EQ(TweenRunner::ActiveCount(), 1);
  }
  Engine second;
  EXPECT_EQ(TweenRunner::ActiveCount(), 0);
  second.StepFrame();
  EXPECT_EQ(tween->elapsed(), 0.0f);
}

}  // namespace
}  // namespace plat

namespace plat {
namespace {

// A scale of 0.5 s, a hold of 0.5 s, then an alpha of 0.5 s joined by a colour that
// starts with it; quarter-second frames.
class SequenceFixture : public ::testing::Test {
 protected:
  static EngineSettings Settings() {
    EngineSettings s;
    s.stepDelta = 0.25f;
    return s;
  }
  // Append places a tween at the current end, and Join starts one together with the last appended.
  // That puts the scale at 0 to 0.5 s, the hold up to 1.0, alpha from 1.0 to 1.5 and tint from 1.0
  // to 1.25. Join has to follow Append(alphaTween), or tint would start elsewhere.
  void SetUp() override {
    sequence = TweenRunner::MakeSequence();
    scaleTween = TweenRunner::To<float>([this](const float& v) { scale = v; }, 0.0f, 1.0f, 0.5f);
    alphaTween = TweenRunner::To<float>([this](const float& v) { alpha = v; }, 1.0f, 0.0f, 0.5f);
    tintTween = TweenRunner::To<float>([this](const float& v) { tint = v; }, 0.0f, 1.0f, 0.25f);
    for (auto* t : {&scaleTween, &alphaTween, &tintTween}) (*t)->SetEase(&TweenEase::Linear);
    sequence->Append(scaleTween).AppendInterval(0.5f).Append(alphaTween).Join(tintTween);
    sequence->OnComplete([this] { ++completions; });
  }

  Engine engine{Settings()};
  std::shared_ptr<Sequence> sequence;
  std::shared_ptr<Tween> scaleTween, alphaTween, tintTween;
  // -1 lies outside the range of all three tweens, so a value still at -1 proves that its setter
  // was never called.
  float scale = -1.0f, alpha = -1.0f, tint = -1.0f;
  int completions = 0;
};

TEST_F(SequenceFixture, PlaysItsTweensInPlaceOnOneClock) {
  struct Frame {
    float scale, alpha, tint;
  };
  // On the fourth frame alpha and tint are set to their start values, since the clock stands
  // exactly at their beginning. Finished tweens keep their end value while the rest goes on.
  const std::vector<Frame> expected{
      {0.5f, -1.0f, -1.0f},  // 0.25: tweens later in the sequence are not touched yet
      {1.0f, -1.0f, -1.0f},  // 0.5
      {1.0f, -1.0f, -1.0f},  // 0.75: the hold
      {1.0f, 1.0f, 0.0f},    // 1.0: alpha and tint start together
      {1.0f, 0.5f, 1.0f},    // 1.25
      {1.0f, 0.0f, 1.0f},    // 1.5: the end
  };
  EXPECT_FLOAT_EQ(sequence->duration(), 1.5f);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    engine.StepFrame();
    EXPECT_FLOAT_EQ(scale, expected[i].scale);
    EXPECT_FLOAT_EQ(alpha, expected[i].alpha);
    EXPECT_FLOAT_EQ(tint, expected[i].tint);
  }
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(scaleTween->IsComplete());
  EXPECT_TRUE(alphaTween->IsComplete());
  EXPECT_EQ(TweenRunner::ActiveCount(), 0);
}

TEST_F(SequenceFixture, KillingTheSequenceStopsEverythingWhereItStands) {
  engine.StepFrame();
  sequence->Kill();
  engine.StepFrames(6);
  EXPECT_FLOAT_EQ(scale, 0.5f);
  // Alpha had not begun, so it was never set, but the kill ends waiting tweens as well as the
  // running one.
  EXPECT_FLOAT_EQ(alpha, -1.0f);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(scaleTween->IsActive());
  EXPECT_FALSE(alphaTween->IsActive());
}

TEST_F(SequenceFixture, CompletingTheSequenceJumpsEveryTweenToItsEnd) {
  engine.StepFrame();
  // Reaches past the current position: alpha and tint have not started, yet they get their end
  // values without passing through the start.
  sequence->Complete();
  EXPECT_FLOAT_EQ(scale, 1.0f);
  EXPECT_FLOAT_EQ(alpha, 0.0f);
  EXPECT_FLOAT_EQ(tint, 1.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(SequenceFixture, ATweenKilledOnItsOwnLeavesThePlay) {
  // Alpha is never set, but tint keeps its place beside it and still runs, and the sequence
  // completes once within its six frames.
  alphaTween->Kill();
  engine.StepFrames(6);
  EXPECT_FLOAT_EQ(alpha, -1.0f);
  EXPECT_FLOAT_EQ(tint, 1.0f);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace plat
