// The gauges on the stepped clock: bar drawing, the split durations and stage order of
// the combined animation (and both rates 0), cancellation by a newer call and by the
// gauge's end, the page interface; the ring fills and stage timing; the point value's
// count and its gauge (and a maximum of 0).

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/ui/controls/gauge/UICircleGauge.h"
#include "game/ui/controls/gauge/UIGauge.h"
#include "game/ui/controls/point/UIPointValue.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "tests/game/ui/UiTestSupport.h"

namespace nerolu::test {
namespace {

// Starts animations on gauges, rings and a point value, then steps the engine in fixed frames and
// reads the state back from the images and texts. Small rigs build the objects and keep the linked
// children, and the point value's rig contains a gauge rig. SecondsUntil measures how long a state
// takes to appear, and RunFor passes a set time to show that nothing moves any more. A step of
// 1/64 s is exact in binary, so half a second is 32 frames without drift. Time tolerances are
// given in steps, because an end can be seen only on a frame.
constexpr float kStep = 1.0f / 64.0f;

/// A bar gauge with its two bars as child images.
struct GaugeRig {
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<UIGauge> gauge;
  std::shared_ptr<plat::Image> current;
  std::shared_ptr<plat::Image> add;

  /// The rate a bar shows: its anchor, or 0 while hidden.
  static float Rate(const plat::Image& bar) {
    // The active flag is tested first, because an anchor left by an earlier draw means nothing
    // once the bar is hidden.
    return bar.gameObject().activeSelf() ? bar.rectTransform()->anchorMax.x : 0.0f;
  }
  [[nodiscard]] float Current() const { return Rate(*current); }
  [[nodiscard]] float Add() const { return Rate(*add); }
};

// A null parent makes the gauge a root object; the point value's rig passes its own object
// instead.
GaugeRig MakeGauge(plat::GameObject* parent = nullptr) {
  GaugeRig rig;
  rig.object = plat::GameObject::CreateUI("Gauge", parent);
  rig.gauge = rig.object->AddComponent<UIGauge>();
  rig.add = plat::GameObject::CreateUI("Add", rig.object.get())->AddComponent<plat::Image>();
  rig.current = plat::GameObject::CreateUI("Current", rig.object.get())->AddComponent<plat::Image>();
  rig.gauge->addValue.Set(rig.add);
  rig.gauge->currentValue.Set(rig.current);
  return rig;
}

/// Frames of kStep; the first frame at which `done` holds, as game seconds from now.
template <class F>
double SecondsUntil(plat::Engine& engine, F done, double limit = 3.0) {
  // `done` is tested before each frame, so a state that already holds gives 0. Running out of
  // `limit` (3 s is 192 frames) is not reported, so callers must check the returned time or the
  // state afterwards.
  const double start = plat::Time::time();
  for (int i = 0; i < static_cast<int>(limit / kStep) && !done(); ++i) engine.RunFrame(kStep);
  return plat::Time::time() - start;
}

TEST(UIGaugeTest, BarsDrawTheirRateFullAboveOneAndHiddenAtZeroOrBelow) {
  plat::Engine engine;
  GaugeRig rig = MakeGauge();
  const std::pair<float, float> cases[] = {{0.3f, 0.3f}, {1.7f, 1.0f}, {0.0f, 0.0f}, {-0.5f, 0.0f}};
  for (const auto& [rate, shown] : cases) {
    // Shown again for each case, since a bar hidden in the round before would satisfy the check
    // without being hidden by this call.
    rig.add->gameObject().SetActive(true);
    rig.gauge->SetCurrentValueRateSync(rate);
    EXPECT_FLOAT_EQ(rig.Current(), shown) << rate;
    EXPECT_FALSE(rig.add->gameObject().activeSelf()) << "the current step hides the add bar";
    rig.gauge->SetAddValueRateImplement(rate);
    EXPECT_FLOAT_EQ(rig.Add(), shown) << rate;
  }
}

TEST(UIGaugeTest, TheCombinedAnimationSplitsHalfASecondByTheRatesCurrentBarFirst) {
  // `total` is the end of the add bar measured from zero, not the part added. The half second is
  // shared in the ratio current to total: 0.4 and 0.6 give 0.5 * 0.4 / 1.0 = 0.2 s and then 0.3 s.
  // A rate of 0 leaves the whole time to the other bar.
  struct Case {
    float current;
    float total;
    double currentSeconds;
    double addSeconds;
  } cases[] = {{0.4f, 0.6f, 0.2, 0.3}, {0.0f, 0.5f, 0.0, 0.5}, {0.3f, 0.0f, 0.5, 0.0}, {0.3f, 0.42f, 0.5 * 0.3 / 0.72, 0.5 * 0.42 / 0.72}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.current) + " " + std::to_string(c.total));
    plat::Engine engine;
    GaugeRig rig = MakeGauge();
    rig.gauge->SetCurrentAndAddValueRate(c.current, c.total);
    EXPECT_FLOAT_EQ(rig.Add(), 0.0f) << "the add bar is hidden at once";
    bool addBeforeCurrentDone = false;
    const double currentDone = SecondsUntil(engine, [&] {
      // Watches every frame for an add bar that appears while the current bar is still short of
      // its rate.
      if (rig.Add() > 0 && rig.Current() != c.current) addBeforeCurrentDone = true;
      // With a current rate of 0 the first comparison holds from the start, so the wait goes on
      // until the add bar appears.
      return rig.Current() == std::min(c.current, 1.0f) && (c.current > 0 || rig.Add() > 0 || c.total == 0);
    });
    EXPECT_FALSE(addBeforeCurrentDone);
    if (c.current > 0) {
      EXPECT_NEAR(currentDone, c.currentSeconds, kStep + 1e-6);
    }
    // This wait starts where the first one stopped, so the two times are added, and each may be
    // off by one step.
    const double addDone = SecondsUntil(engine, [&] { return rig.Add() == c.total; });
    if (c.total > 0) {
      EXPECT_NEAR(currentDone + addDone, c.currentSeconds + c.addSeconds, 2 * kStep + 1e-6);
    }
    EXPECT_FLOAT_EQ(rig.Current(), c.current);
    EXPECT_FLOAT_EQ(rig.Add(), c.total);
  }
}

TEST(UIGaugeTest, BothRatesZeroEndHiddenAtOnceInsteadOfNeverEnding) {
  plat::Engine engine;
  GaugeRig rig = MakeGauge();
  // Starts from a half-full bar, so reading 0 afterwards proves that the call redrew it.
  rig.gauge->SetCurrentValueRateSync(0.5f);
  // Sharing the time between two zero rates would divide 0 by 0. The task must be complete on
  // return, before a frame has run.
  auto run = rig.gauge->SetCurrentAndAddValueRateWithAnimationAsync(0.0f, 0.0f, {});
  EXPECT_TRUE(run.IsCompletedSuccessfully()) << "no NaN duration to wait for";
  EXPECT_FLOAT_EQ(rig.Current(), 0.0f);
  EXPECT_FLOAT_EQ(rig.Add(), 0.0f);
}

TEST(UIGaugeTest, ANewerCallTheCallersTokenOrTheGaugesEndStopsTheAnimationWhereItStands) {
  plat::Engine engine;
  GaugeRig rig = MakeGauge();
  rig.gauge->SetCurrentValueRate(0.8f);
  RunFor(engine, 0.25, kStep);
  // The sync draw writes 0.1 but does not cancel the animation, which is about halfway to 0.8 and
  // draws its own value on the next frame.
  rig.gauge->SetCurrentValueRateSync(0.1f);
  engine.RunFrame(kStep);
  EXPECT_GT(rig.Current(), 0.3f) << "a sync draw is overdrawn by the animation's next frame";
  rig.gauge->SetAddValueRate(0.9f);  // stops the current bar's animation
  // Read straight after the call: the current bar must not move again, even though no frame has
  // run since.
  const float left = rig.Current();
  RunFor(engine, 1.0, kStep);
  EXPECT_FLOAT_EQ(rig.Current(), left);
  EXPECT_FLOAT_EQ(rig.Add(), 0.9f);

  plat::CancellationTokenSource caller;
  // The current bar's share is 0.5 * 0.5 / 1.4, about 0.18 s, so cancelling after 0.1 s catches it
  // before it reaches 0.5.
  rig.gauge->SetCurrentAndAddValueRate(0.5f, 0.9f, caller.Token());
  RunFor(engine, 0.1, kStep);
  caller.Cancel();
  engine.RunFrame(kStep);
  const float stopped = rig.Current();
  RunFor(engine, 1.0, kStep);
  EXPECT_FLOAT_EQ(rig.Current(), stopped);
  EXPECT_LT(stopped, 0.5f);

  rig.gauge->SetCurrentValueRate(1.0f);
  RunFor(engine, 0.1, kStep);
  // This ends the gauge component alone. The rig still holds the bar images, so their last state
  // can be read afterwards.
  plat::Object::Destroy(rig.gauge);
  engine.RunFrame(kStep);
  const float atEnd = rig.Current();
  RunFor(engine, 1.0, kStep);
  EXPECT_FLOAT_EQ(rig.Current(), atEnd);
  EXPECT_LT(atEnd, 1.0f);
}

TEST(UIGaugeTest, ThePagesInterfaceEasesFromEmptyOrDrawsAtOnce) {
  plat::Engine engine;
  GaugeRig rig = MakeGauge();
  IValueRateGauge& page = *rig.gauge;
  page.SetCurrentValueRate(0.6f, true);
  EXPECT_FLOAT_EQ(rig.Current(), 0.0f) << "from empty";
  // Exact equality works because the easing finishes on the target itself; a value that was merely
  // close would run into the limit and fail the time check.
  const double eased = SecondsUntil(engine, [&] { return rig.Current() == 0.6f; });
  EXPECT_NEAR(eased, UIGauge::AnimationSeconds, kStep + 1e-6);
  page.SetCurrentValueRate(0.9f, true);
  engine.RunFrame(kStep);
  // Unlike SetCurrentValueRateSync, drawing at once through this interface also stops the easing
  // under way.
  page.SetCurrentValueRate(0.25f, false);
  EXPECT_FLOAT_EQ(rig.Current(), 0.25f);
  RunFor(engine, 1.0, kStep);
  EXPECT_FLOAT_EQ(rig.Current(), 0.25f) << "the easing under way was stopped";
}

// --- rings --------------------------------------------------------------------------------------

struct RingRig {
  std::shared_ptr<UICircleGauge> view;
  std::array<std::shared_ptr<plat::Image>, 5> rings;  // whale, legendary, epic, rare, uncommon

  // Copies the fills in the order of `rings`, so a test can compare the whole state with one
  // array.
  [[nodiscard]] std::array<float, 5> Fills() const {
    std::array<float, 5> out{};
    for (std::size_t i = 0; i < rings.size(); ++i) out[i] = rings[i]->fillAmount();
    return out;
  }
};

RingRig MakeRings() {
  RingRig rig;
  auto object = plat::GameObject::CreateUI("Rings");
  rig.view = object->AddComponent<UICircleGauge>();
  const char* names[] = {"Whale", "Legendary", "Epic", "Rare", "Uncommon"};
  for (std::size_t i = 0; i < 5; ++i) {
    rig.rings[i] = plat::GameObject::CreateUI(names[i], object.get())->AddComponent<plat::Image>();
    // No test expects a fill of 0.25, so a ring that was never drawn cannot pass for a finished
    // one.
    rig.rings[i]->set_fillAmount(0.25f);
  }
  rig.view->imgWhale.Set(rig.rings[0]);
  rig.view->imgLegendary.Set(rig.rings[1]);
  rig.view->imgEpic.Set(rig.rings[2]);
  rig.view->imgRare.Set(rig.rings[3]);
  rig.view->imgUncommon.Set(rig.rings[4]);
  return rig;
}

TEST(UICircleGaugeTest, RingsGrowStageByStageToTheirSharesAndSkipEmptyValues) {
  plat::Engine engine;
  RingRig rig = MakeRings();
  auto model = std::make_shared<UICircleGaugeViewModel>();
  model->WhaleValue = 10;
  model->LegendaryValue = 0;
  model->EpicValue = 20;
  model->RareValue = 30;
  model->UncommonValue = 40;
  // Initialising completes while the rings are still growing, so the time measured below covers
  // the stages.
  auto init = rig.view->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  // Each ring shows its own share plus those of the later ones. Of a total of 100, uncommon is
  // 0.4, rare 0.4 + 0.3 = 0.7, epic 0.9, and whale 1.0. Legendary adds nothing but still ends at
  // 0.9, although it takes no stage.
  const std::array<float, 5> final{1.0f, 0.9f, 0.9f, 0.7f, 0.4f};
  const double took = SecondsUntil(engine, [&] { return rig.Fills() == final; });
  EXPECT_GE(took, 0.4 - 1e-6) << "four stages of 0.1 s, the legendary one skipped";
  // A stage of 0.1 s is 6.4 frames, so each can overrun by part of a frame; the limit allows 0.4 +
  // 4/64 = 0.4625 s.
  EXPECT_LE(took, 0.4 + 4 * kStep) << "each stage ends on the first frame past its time";
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(rig.Fills()[i], final[i]) << i;
}

TEST(UICircleGaugeTest, AWhaleOnlySplitFillsTheWhaleRingAndDrawsTheEmptyCircleFirst) {
  plat::Engine engine;
  RingRig rig = MakeRings();
  auto run = rig.view->SetHpWithAnimationAsync(5, 0, 0, 0, 0, {});
  // No frame has run yet, so the first draw has to happen inside the call.
  EXPECT_EQ(rig.Fills(), (std::array<float, 5>{0, 0, 0, 0, 1})) << "value 0 on the first frame: uncommon full";
  engine.RunUntilComplete(run);
  EXPECT_EQ(rig.Fills(), (std::array<float, 5>{1, 0, 0, 0, 0}));

  // With a total of 0 there are no shares to work out, so the call returns a completed task and
  // leaves the result of the run before.
  auto none = rig.view->SetHpWithAnimationAsync(0, 0, 0, 0, 0, {});
  EXPECT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_EQ(rig.Fills(), (std::array<float, 5>{1, 0, 0, 0, 0})) << "all zero: the rings keep their fills";
}

// --- point value ----------------------------------------------------------------------------------

struct PointRig {
  std::shared_ptr<UIPointValue> view;
  GaugeRig gauge;
  TextRig value;
};

PointRig MakePointValue() {
  PointRig rig;
  auto object = plat::GameObject::CreateUI("Lure");
  rig.view = object->AddComponent<UIPointValue>();
  // The gauge is built below the point value's object and then linked, so one view drives both the
  // text and the bars.
  rig.gauge = MakeGauge(object.get());
  rig.value = MakeText("Value", 200, object.get());
  rig.view->gauge.Set(rig.gauge.gauge);
  rig.view->value.Set(rig.value.control);
  return rig;
}

TEST(UIPointValueTest, TheTextCountsToValuePlusAdditionWhileTheGaugeDrawsBothBars) {
  plat::Engine engine;
  PointRig rig = MakePointValue();
  auto model = std::make_shared<UIPointValueViewModel>();
  // The bars should end at 30 / 100 = 0.3 and (30 + 12) / 100 = 0.42, and the text at the sum, 42.
  model->InitialValue = 30;
  model->AddValue = 12;
  model->MaxValue = 100;
  auto init = rig.view->InitializeAsync(model, {});
  engine.RunUntilComplete(init);
  EXPECT_EQ(rig.value.control->GetText(), "0.0/100.0");
  std::vector<std::string> texts;
  const double took = SecondsUntil(engine, [&] {
    // Runs once per check, so the list gets one entry per frame; a text that jumped straight to
    // its end would leave too few.
    texts.push_back(rig.value.control->GetText());
    return texts.back() == "42.0/100.0" && rig.gauge.Add() == 0.42f;
  });
  EXPECT_NEAR(took, 0.5, 2 * kStep);
  EXPECT_GT(texts.size(), 10u) << "counted frame by frame";
  EXPECT_FLOAT_EQ(rig.gauge.Current(), 0.3f);
  EXPECT_FLOAT_EQ(rig.gauge.Add(), 0.42f);

  // Both calls reuse the model given at initialising: the first shows 30 alone, the second goes
  // back to 30 + 12.
  rig.view->SetOnlyCurrentValue();
  RunFor(engine, 1.0, kStep);
  EXPECT_EQ(rig.value.control->GetText(), "30.0/100.0");
  EXPECT_FLOAT_EQ(rig.gauge.Add(), 0.0f) << "no addition: the add bar stays hidden";
  rig.view->SetTotalPointValue();
  RunFor(engine, 1.0, kStep);
  EXPECT_EQ(rig.value.control->GetText(), "42.0/100.0");
}

TEST(UIPointValueTest, AMaximumOfZeroDrawsEmptyBarsAtOnce) {
  plat::Engine engine;
  PointRig rig = MakePointValue();
  // The arguments are value, maximum and addition, so the text ends at 5 + 2 over 0. The bars are
  // checked before a frame runs: they must be empty, not full as an infinite rate would draw them.
  rig.view->SetValue(5, 0, 2);
  EXPECT_FLOAT_EQ(rig.gauge.Current(), 0.0f);
  EXPECT_FLOAT_EQ(rig.gauge.Add(), 0.0f);
  RunFor(engine, 1.0, kStep);
  EXPECT_EQ(rig.value.control->GetText(), "7.0/0.0") << "the count still ends";
  EXPECT_FLOAT_EQ(rig.gauge.Current(), 0.0f);
}

}  // namespace
}  // namespace nerolu::test
