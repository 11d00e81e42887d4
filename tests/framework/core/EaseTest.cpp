/*
 * Checks the ease helpers in three layers: the plain number functions of ClampValue, the curve
 * formulas of EaseCurve, and the animations that feed curve values to a callback. The number and
 * curve tests are tables of inputs with worked results. The animation tests start a task, step an
 * engine frame by frame and compare what the callback collected. An animation delivers its first
 * value inside the starting call and the later ones during engine steps, so a test must step the
 * engine before it looks at them. Expected times are summed in floats just as the frames add them,
 * which makes exact comparison possible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/ease/ClampValue.h"
#include "framework/core/ease/EaseCurve.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace kiv {
namespace {

// Comparisons with a NaN are false, so a bounds check has to come out false whichever of its three
// inputs is one.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// --- numeric operations ------------------------------------------------------------------

TEST(ClampValue, CheckIsInclusiveAndRejectsNotANumber) {
  struct Case {
    // The upper bound comes before the lower one, as in the parameters of ClampValue; swapping the
    // two columns would turn the rows into reversed ranges.
    float value, max, mini;
    bool expected;
  };
  // Both limits count as inside, and 0.0001 beyond either is outside. The last row has its bounds
  // reversed (max 0, min 10): no value can satisfy both, so 5 is rejected instead of the bounds
  // being swapped.
  const std::vector<Case> cases = {
      {5, 10, 0, true},         {10, 10, 0, true},        {0, 10, 0, true},
      {10.0001f, 10, 0, false}, {-0.0001f, 10, 0, false}, {kNaN, 10, 0, false},
      {5, kNaN, 0, false},      {5, 10, kNaN, false},     {5, 0, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + " in " + std::to_string(c.mini) + ".." + std::to_string(c.max));
    EXPECT_EQ(ClampValue::Check(c.value, c.max, c.mini), c.expected);
  }
}

// The calls run while the table is built, so the loop below only compares. Exact equality is fine
// because the inputs and results are small numbers that a float holds exactly.
TEST(ClampValue, StopLoopAndRate) {
  struct Case {
    const char* name;
    float actual;
    float expected;
  };
  // Stop adds the step and then limits: 8 + 5 = 13 becomes 10. With reversed bounds, 5 is above
  // max 0 and below min 10, and the lower bound wins. Loop wraps by one range length only: 9 + 25
  // = 34 becomes 24, still outside 0..10, while 19 + 3 = 22 in 10..20 becomes 12. Rate is a
  // distance from the lower bound without sign, so -5 in 0..10 gives 0.5; equal or NaN bounds give
  // 1 instead of a division by zero or a NaN.
  const std::vector<Case> cases = {
      {"Stop over", ClampValue::Stop(8, 5, 10, 0), 10},
      {"Stop under", ClampValue::Stop(2, -5, 10, 0), 0},
      {"Stop inside", ClampValue::Stop(2, 5, 10, 0), 7},
      {"Stop without step", ClampValue::Stop(12, 10, 0), 10},
      {"Stop reversed bounds", ClampValue::Stop(5, 0, 10), 10},
      {"Loop over", ClampValue::Loop(9, 3, 10, 0), 2},
      {"Loop under", ClampValue::Loop(1, -3, 10, 0), 8},
      {"Loop long step", ClampValue::Loop(9, 25, 10, 0), 24},
      {"Loop offset range", ClampValue::Loop(19, 3, 20, 10), 12},
      {"Rate", ClampValue::Rate(5, 10, 0), 0.5f},
      {"Rate reversed", ClampValue::Rate(5, 0, 10), 0.5f},
      {"Rate outside", ClampValue::Rate(15, 10, 0), 1.5f},
      {"Rate below", ClampValue::Rate(-5, 10, 0), 0.5f},
      {"Rate equal bounds", ClampValue::Rate(3, 4, 4), 1},
      {"Rate not a number", ClampValue::Rate(3, kNaN, 4), 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.actual, c.expected);
  }
}

// Arguments are time, amplitude, frequency, lower and upper limit. At 0.25 s and one cycle per
// second the sine is at its peak, so amplitude 2 is cut to exactly 1, while amplitude 0.5 passes
// through and needs a tolerance. At two cycles per second the peak comes at 0.125 s.
TEST(ClampValue, SineCurveValueIsClampedToItsLimits) {
  EXPECT_EQ(ClampValue::SineCurveValue(0.25f, 2, 1, -1, 1), 1.0f);
  EXPECT_EQ(ClampValue::SineCurveValue(0.75f, 2, 1, -1, 1), -1.0f);
  EXPECT_NEAR(ClampValue::SineCurveValue(0.25f, 0.5f, 1, -1, 1), 0.5f, 1e-6f);
  EXPECT_NEAR(ClampValue::SineCurveValue(0.125f, 1, 2, -1, 1), 1.0f, 1e-6f) << "frequency in cycles per second";
  EXPECT_NEAR(ClampValue::SineCurveValue(0.0f, 3, 1, -1, 1), 0.0f, 1e-6f);
}

// --- curves --------------------------------------------------------------------------------

TEST(EaseCurve, EveryCurveRunsFromZeroToOne) {
  // The curves come from the enum's own entries, so this loop names none of them. Curves that
  // leave 0..1 on the way must still start at 0 and finish at 1.
  for (const auto& entry : EnumEntries(Ease{})) {
    SCOPED_TRACE(std::string(entry.Name));
    EXPECT_NEAR(EaseCurve::Evaluate(entry.Value, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(EaseCurve::Evaluate(entry.Value, 1.0f), 1.0f, 1e-6f);
  }
}

TEST(EaseCurve, StandardValuesInside) {
  struct Case {
    Ease ease;
    float fraction;
    float expected;
  };
  // Most rows can be worked by hand. InOutQuad at 0.75 is 1 - (2 × 0.25)² / 2 = 0.875, and InCirc
  // at 0.6 is 1 - sqrt(1 - 0.36) = 0.2. The Back rows lie outside 0..1 on purpose. OutElastic is
  // sampled where its sine is 0 (0.075) and where it is 1 (0.15), which leaves just the decaying
  // power of two; InElastic at 0.85 is the mirror image of the latter.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.29289322f},
      {Ease::OutSine, 0.5f, 0.70710677f},
      {Ease::InOutSine, 0.25f, 0.14644662f},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::OutCirc, 0.4f, 0.8f},
      {Ease::InOutCirc, 0.8f, 0.9582576f},
      {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},
      {Ease::InBounce, 0.5f, 0.234375f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::OutElastic, 0.075f, 1.0f},
      {Ease::OutElastic, 0.15f, 1.0f + std::pow(2.0f, -1.5f)},
      {Ease::InElastic, 0.85f, -std::pow(2.0f, -1.5f)},
      {Ease::Flash, 0.4f, 0.4f},
      {Ease::InOutFlash, 0.75f, 0.875f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(EnumStr<Ease>::Get(c.ease) + " at " + std::to_string(c.fraction));
    EXPECT_NEAR(EaseCurve::Evaluate(c.ease, c.fraction), c.expected, 2e-6f);
  }
}

// 1.4 is included so that the fallback is also compared beyond the end of the curve, where a
// clamped fraction would give a different value.
TEST(EaseCurve, UnsetAndUnknownNumbersUseTheDefaultCurve) {
  for (float f : {0.1f, 0.5f, 0.9f, 1.4f}) {
    EXPECT_EQ(EaseCurve::Evaluate(Ease::Unset, f), EaseCurve::Evaluate(Ease::OutQuad, f));
    EXPECT_EQ(EaseCurve::Evaluate(static_cast<Ease>(99), f), EaseCurve::Evaluate(Ease::OutQuad, f));
  }
  // 10 + (20 - 10) × 1.5 = 25; a fraction limited to 1 would give 20.
  EXPECT_EQ(EaseCurve::Lerp(Ease::Linear, 10.0f, 20.0f, 1.5f), 25.0f) << "fractions past 1 are used as given";
}

// --- animations ----------------------------------------------------------------------------

class EaseAnimationTest : public ::testing::Test {
 protected:
  plat::Engine engine;  // 30 frames per second

  // The scaled time the animation has seen after `frames` frames: the sum of their
  // time steps in 32-bit floats.
  static float ElapsedAfter(int frames) {
    // Adding step by step matters: frames * (1 / 30) rounds once, whereas the sum rounds on each
    // addition. Near the end of an animation that difference can decide whether a frame counts as
    // the last one.
    float elapsed = 0.0f;
    for (int i = 0; i < frames; ++i) elapsed += 1.0f / 30.0f;
    return elapsed;
  }
};

TEST_F(EaseAnimationTest, FloatFormDeliversOncePerFrameAndEndsExactlyOnEnd) {
  std::vector<float> values;
  auto task = ClampValue::AddValueWidthEaseAsync(0.0f, 1.0f, 0.5f, Ease::Linear, [&](float v) { values.push_back(v); });
  ASSERT_EQ(values, std::vector<float>{0.0f}) << "the first value arrives inside the call";

  int frames = 0;
  // The limit of 100 frames turns a task that never completes into a test failure instead of an
  // endless loop.
  while (!task.IsCompleted()) {
    engine.StepFrame();
    ++frames;
    ASSERT_EQ(values.size(), static_cast<std::size_t>(frames) + 1) << "one value per frame";
    ASSERT_LT(frames, 100);
  }
  // Completion alone does not mean success, since a cancelled task is completed too. Result throws
  // if the callback or the animation failed.
  task.Result();
  // The frame on which 0.5 s had passed delivers exactly the end value.
  EXPECT_GE(ElapsedAfter(frames), 0.5f);
  EXPECT_LT(ElapsedAfter(frames - 1), 0.5f);
  EXPECT_EQ(values.back(), 1.0f);
  // The last value is left out because it is the end value itself, not elapsed / total.
  for (int k = 1; k < frames; ++k) {
    EXPECT_FLOAT_EQ(values[static_cast<std::size_t>(k)], ElapsedAfter(k) / 0.5f);
  }
  // Plain numbers for the first two frames, 1/30 / 0.5 and 2/30 / 0.5, so the check does not rest
  // on ElapsedAfter alone.
  EXPECT_NEAR(values[1], 0.0667f, 1e-3f);
  EXPECT_NEAR(values[2], 0.1333f, 1e-3f);
}

// OutElastic swings around 1 before it settles, so values between the ends may exceed 5. The final
// delivery has to be the end value regardless. At least three values are required so that
// something lies between first and last.
TEST_F(EaseAnimationTest, LastValueIsTheEndEvenWhenTheCurveOvershoots) {
  std::vector<float> values;
  auto task =
      ClampValue::AddValueWidthEaseAsync(2.0f, 5.0f, 0.2f, Ease::OutElastic, [&](float v) { values.push_back(v); });
  engine.RunUntilComplete(task);
  ASSERT_GE(values.size(), 3u);
  EXPECT_EQ(values.front(), 2.0f);
  EXPECT_EQ(values.back(), 5.0f);
}

// The negative end tells truncation from rounding down. On frame 1 the eased value is about 8.5 or
// -8.5: truncation gives 8 and -8, a floor would give -9.
TEST_F(EaseAnimationTest, IntegerFormTruncatesTowardZero) {
  for (std::int32_t end : {255, -255}) {
    SCOPED_TRACE(end);
    std::vector<std::int32_t> values;
    auto task =
        ClampValue::AddValueWidthEaseAsync(0, end, 1.0f, Ease::Linear, [&](std::int32_t v) { values.push_back(v); });
    engine.RunUntilComplete(task);
    ASSERT_GE(values.size(), 30u);
    EXPECT_EQ(values.back(), end);
    for (std::size_t k = 0; k + 1 < values.size(); ++k) {
      // Keep this order of float operations. Where an eased value falls close to a whole number,
      // another rounding would change the truncated result by one.
      const float eased = static_cast<float>(end) * (ElapsedAfter(static_cast<int>(k)) / 1.0f);
      EXPECT_EQ(values[k], static_cast<std::int32_t>(std::trunc(eased))) << "frame " << k << ", eased " << eased;
    }
  }
}

// With a zero or negative duration the start value 3 is never delivered, and the task is complete
// when the call returns, without any engine step.
TEST_F(EaseAnimationTest, NoDurationDeliversOnlyTheEndAtOnce) {
  for (float totalTime : {0.0f, -1.0f}) {
    std::vector<float> values;
    auto task =
        ClampValue::AddValueWidthEaseAsync(3.0f, 7.0f, totalTime, Ease::InQuad, [&](float v) { values.push_back(v); });
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(values, std::vector<float>{7.0f});
  }
}

TEST_F(EaseAnimationTest, CancellationStopsBeforeTheEnd) {
  plat::CancellationTokenSource source;
  std::vector<float> values;
  auto task = ClampValue::AddValueWidthEaseAsync(
      0.0f, 10.0f, 1.0f, Ease::Linear, [&](float v) { values.push_back(v); }, source.Token());
  // Three values so far: one inside the call and one for each of the two frames.
  engine.StepFrames(2);
  source.Cancel();
  // Cancelling is followed by one step before the task is examined. That step must complete the
  // task without another delivery, so the count stays at three.
  engine.StepFrame();
  ASSERT_TRUE(task.IsCompleted());
  EXPECT_TRUE(task.IsCanceled());
  EXPECT_EQ(values.size(), 3u);
  EXPECT_LT(values.back(), 10.0f);
  // Forty frames are more than the whole second the animation would have taken, so a late delivery
  // of the end value would show up here.
  engine.StepFrames(40);
  EXPECT_EQ(values.size(), 3u);
}

TEST_F(EaseAnimationTest, CallbackFailureFailsTheTask) {
  // The callback already runs inside the starting call, yet its exception does not leave that
  // call. It is kept in the task and thrown by Result.
  auto failsAtOnce = ClampValue::AddValueWidthEaseAsync(0.0f, 1.0f, 1.0f, Ease::Linear,
                                                        [](float) { throw std::runtime_error("first"); });
  EXPECT_TRUE(failsAtOnce.IsFaulted()) << "a failure of the first step fails the task inside the call";
  EXPECT_THROW(failsAtOnce.Result(), std::runtime_error);

  int calls = 0;
  // Call 1 happens inside the start, calls 2 and 3 on the next two frames, so two steps are just
  // enough to fail. The five steps after that show that a failed animation no longer calls back.
  auto failsLater = ClampValue::AddValueWidthEaseAsync(0, 100, 1.0f, Ease::Linear, [&](std::int32_t) {
    if (++calls == 3) throw std::runtime_error("third");
  });
  engine.StepFrames(2);
  EXPECT_TRUE(failsLater.IsFaulted());
  engine.StepFrames(5);
  EXPECT_EQ(calls, 3);
  EXPECT_THROW(failsLater.Result(), std::runtime_error);
}

TEST_F(EaseAnimationTest, ScaledTimeDrivesTheAnimation) {
  // At scale 2 a frame adds 1/15 s, so 0.5 s is over on the eighth frame: nine values with the
  // first one, under the bound of 10. The scale is set through a static call and not on this
  // test's engine, so the test puts it back itself.
  plat::Time::set_timeScale(2.0f);
  std::vector<float> values;
  auto task = ClampValue::AddValueWidthEaseAsync(0.0f, 1.0f, 0.5f, Ease::Linear, [&](float v) { values.push_back(v); });
  engine.RunUntilComplete(task);
  EXPECT_LE(values.size(), 10u) << "twice as fast as at scale 1 (16 values)";
  EXPECT_EQ(values.back(), 1.0f);
  plat::Time::set_timeScale(1.0f);
}

// --- interval count ------------------------------------------------------------------------

struct Delivery {
  std::int32_t value;
  std::int64_t frame;
};

TEST(EaseIntervalCount, DeliversEachUnitInOrderAndEndsPastTheTotal) {
  // Frames of 0.035 s: unit n (due at n × 0.1 s) falls due on frame 3n.
  plat::EngineSettings settings;
  // Three frames make 0.105 s, six 0.21 s and nine 0.315 s, each just past a due time, while the
  // frames before them are clearly short of it. Float rounding therefore cannot shift a delivery
  // to a neighbouring frame.
  settings.stepDelta = 0.035f;
  plat::Engine engine(settings);
  std::vector<Delivery> deliveries;
  auto task = ClampValue::AddValueWidthEaseAndIntervalAsync(3, 0, Ease::Linear, 0.1f, [&](std::int32_t v) {
    deliveries.push_back({v, plat::Time::frameCount()});
  });
  ASSERT_EQ(deliveries.size(), 1u) << "start arrives inside the call";

  std::int64_t completedFrame = -1;
  // Twenty frames bound the loop. If the task has not completed by then, completedFrame stays -1
  // and the last check fails.
  for (int i = 0; i < 20 && completedFrame < 0; ++i) {
    engine.StepFrame();
    if (task.IsCompleted()) completedFrame = plat::Time::frameCount();
  }
  task.Result();
  ASSERT_EQ(deliveries.size(), 4u);
  // The count runs down from 3 to 0, so the values are 3, 2, 1, 0 on these frames.
  const std::vector<std::int64_t> expectedFrames = {0, 3, 6, 9};
  for (std::size_t i = 0; i < deliveries.size(); ++i) {
    EXPECT_EQ(deliveries[i].value, 3 - static_cast<std::int32_t>(i));
    EXPECT_EQ(deliveries[i].frame, expectedFrames[i]);
  }
  EXPECT_EQ(completedFrame, 9) << "0.315 s exceed the total of 0.3 s";
}

TEST_F(EaseAnimationTest, IntervalCountCatchesUpAtLowFrameRates) {
  // Units 0.01 s apart at 30 frames per second: several fall due in one frame.
  std::vector<std::int32_t> values;
  // Frame 1 ends at about 0.033 s, when units 1, 2 and 3 are due; frame 2 brings 4 and 5. None may
  // be skipped or merged, however many are due together.
  auto task = ClampValue::AddValueWidthEaseAndIntervalAsync(0, 5, Ease::Linear, 0.01f,
                                                            [&](std::int32_t v) { values.push_back(v); });
  engine.RunUntilComplete(task);
  EXPECT_EQ(values, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));

  // A curve that never rises above its end value still ends once the time is up.
  values.clear();
  auto sine = ClampValue::AddValueWidthEaseAndIntervalAsync(10, 12, Ease::OutSine, 0.05f,
                                                            [&](std::int32_t v) { values.push_back(v); });
  engine.RunUntilComplete(sine, 100);
  EXPECT_EQ(values, (std::vector<std::int32_t>{10, 11, 12}));
}

// Equal ends deliver their single value once, not once as start and again as end. A zero or
// negative interval runs through the units in order inside the call, downwards too, with zero as
// an ordinary value on the way.
TEST_F(EaseAnimationTest, IntervalCountWithoutTimeDeliversEverythingAtOnce) {
  struct Case {
    std::int32_t start, end;
    float interval;
    std::vector<std::int32_t> expected;
  };
  const std::vector<Case> cases = {
      {4, 4, 0.1f, {4}},
      {1, 3, 0.0f, {1, 2, 3}},
      {1, -1, -0.5f, {1, 0, -1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
    std::vector<std::int32_t> values;
    auto task = ClampValue::AddValueWidthEaseAndIntervalAsync(c.start, c.end, Ease::Linear, c.interval,
                                                              [&](std::int32_t v) { values.push_back(v); });
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(values, c.expected);
  }
}

TEST_F(EaseAnimationTest, IntervalCountCancelled) {
  plat::CancellationTokenSource source;
  std::vector<std::int32_t> values;
  auto task = ClampValue::AddValueWidthEaseAndIntervalAsync(
      0, 10, Ease::Linear, 0.1f, [&](std::int32_t v) { values.push_back(v); }, source.Token());
  // Four frames are about 0.133 s, so the count is under way but far from 10. The 60 frames after
  // the cancellation cover more than the full second it would have needed.
  engine.StepFrames(4);
  source.Cancel();
  engine.StepFrame();
  EXPECT_TRUE(task.IsCanceled());
  const auto delivered = values.size();
  engine.StepFrames(60);
  EXPECT_EQ(values.size(), delivered);
  EXPECT_NE(values.back(), 10);
}

}  // namespace
}  // namespace kiv
