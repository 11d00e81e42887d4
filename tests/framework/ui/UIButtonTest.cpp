/*
 * Feeds pointer events straight into two kinds of button and counts the events that they raise.
 * Time moves when a test steps the engine, so long taps, click lockouts and long presses are
 * checked by stepping to just before and just after their limit. The fixtures attach counting
 * listeners, and a test needs its engine in place before it builds one. The last test checks the
 * distance calculation relative to the screen diagonal on its own.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/ui/button/KivButton.h"
#include "framework/ui/button/KivExpansionButton.h"
#include "framework/ui/button/TouchUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/event/PointerEventData.h"

namespace kiv {
namespace {

using plat::GameObject;
using plat::PointerButton;
using plat::PointerEventData;

// 1/16 s frames add up exactly in floating point.
plat::EngineSettings Sixteenths() {
  plat::EngineSettings s;
  // 0.0625 is a power of two, so 4 frames make exactly 0.25 s and 8 make exactly 0.5 s. Frames of
  // 1/30 s would add rounding errors, which could move an event at an exact limit by one frame.
  s.stepDelta = 0.0625f;
  return s;
}

PointerEventData Event(PointerButton button = PointerButton::Left, glm::vec2 position = {0, 0}) {
  PointerEventData e;
  e.button = button;
  e.position = position;
  return e;
}

// The listeners capture this, so a fixture must stay where it was built: a copy would still count
// into the original. object is declared before button because button's initializer uses it.
struct ButtonFixture {
  std::shared_ptr<GameObject> object = GameObject::CreateUI("button");
  std::shared_ptr<KivButton> button = object->AddComponent<KivButton>();
  int clicks = 0, clicksEx = 0, longTaps = 0, longTapsEx = 0;
  ButtonFixture() {
    button->onClick().AddListener([this] { ++clicks; });
    button->OnClickEx().AddListener([this] { ++clicksEx; });
    button->OnLongTap().AddListener([this] { ++longTaps; });
    button->OnLongTapEx().AddListener([this] { ++longTapsEx; });
  }
  // All three events come within one frame, so no time passes in which a long tap could fire.
  void Click(PointerButton b = PointerButton::Left) {
    const auto e = Event(b);
    button->OnPointerDown(e);
    button->OnPointerUp(e);
    button->OnPointerClick(e);
  }
};

TEST(KivButton, DefaultLongTapFiresOncePerPress) {
  plat::Engine engine;  // 1/30 s frames
  ButtonFixture f;
  engine.StepFrame();
  f.button->OnPointerDown(Event());
  engine.StepFrames(5);  // 0.167 s
  EXPECT_EQ(f.longTaps, 0);
  engine.StepFrames(2);  // 0.233 s
  EXPECT_EQ(f.longTaps, 1);
  EXPECT_EQ(f.longTapsEx, 1);
  engine.StepFrames(30);
  EXPECT_EQ(f.longTaps, 1);
  // Releasing ends the press, and the next press can fire one long tap again.
  f.button->OnPointerUp(Event());
  f.button->OnPointerDown(Event());
  engine.StepFrames(7);
  EXPECT_EQ(f.longTaps, 2);
  EXPECT_EQ(f.longTapsEx, 2);
}

TEST(KivButton, RepeatModeFiresAtTriggerThenEveryIntervalUntilRelease) {
  plat::Engine engine(Sixteenths());
  ButtonFixture f;
  f.button->SetLongTapTriggerMode(LongTapTriggerType::Repeat);
  f.button->SetLongTapTriggerTime(0.25f);
  f.button->SetLongTapTriggerRepeatInterval(0.125f);
  engine.StepFrame();
  f.button->OnPointerDown(Event());
  std::vector<std::int64_t> firedAt;
  f.button->OnLongTap().AddListener([&] { firedAt.push_back(plat::Time::frameCount()); });
  const std::int64_t start = plat::Time::frameCount();
  engine.StepFrames(10);
  f.button->OnPointerUp(Event());
  engine.StepFrames(10);
  for (auto& frame : firedAt) frame -= start;
  // The trigger time of 0.25 s is 4 frames and the interval of 0.125 s is 2 frames, which gives 4,
  // 6, 8 and 10. The 10 frames after the release add nothing.
  EXPECT_EQ(firedAt, (std::vector<std::int64_t>{4, 6, 8, 10}));
}

TEST(KivButton, LongTapModesAndInteractability) {
  struct Case {
    LongTapTriggerType mode;
    bool interactable;
    int expected;
  };
  const std::vector<Case> cases = {{LongTapTriggerType::None, true, 0},
                                   {LongTapTriggerType::Once, true, 1},
                                   {LongTapTriggerType::Once, false, 0},
                                   {LongTapTriggerType::Repeat, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    plat::Engine engine(Sixteenths());
    ButtonFixture f;
    f.button->SetLongTapTriggerMode(c.mode);
    f.button->set_interactable(c.interactable);
    engine.StepFrame();
    f.button->OnPointerDown(Event());
    f.button->set_interactable(true);  // becoming interactable later does not start the timing
    // Five frames are 0.3125 s, more than the 0.233 s within which the default trigger has fired
    // in the first test.
    engine.StepFrames(5);
    EXPECT_EQ(f.longTaps, c.expected);
  }
}

TEST(KivButton, ClickIntervalLocksOutUntilTimeStepsReachIt) {
  plat::Engine engine(Sixteenths());
  ButtonFixture f;
  f.button->SetClickTriggerInterval(0.5f);
  engine.StepFrame();
  f.Click();
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.clicksEx, 1);
  EXPECT_FALSE(f.button->interactable());
  engine.StepFrames(7);  // 0.4375 s
  // A click during the lockout raises neither event and does not restart the timer: the button is
  // free again one frame later, when 8 × 0.0625 s reaches 0.5 s.
  f.Click();
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.clicksEx, 1);
  EXPECT_FALSE(f.button->interactable());
  engine.StepFrame();  // 0.5 s
  EXPECT_TRUE(f.button->interactable());
  f.Click();
  EXPECT_EQ(f.clicks, 2);
  EXPECT_FALSE(f.button->interactable());

  // Setting the timer acts at once, with no frame in between: 0 unlocks the button and a positive
  // time locks it.
  f.button->SetClickIntervalTimer(0);
  EXPECT_TRUE(f.button->interactable());
  f.button->SetClickIntervalTimer(0.1f);
  EXPECT_FALSE(f.button->interactable());
}

TEST(KivButton, TriggerOnceAllowsOneClickPerEnabling) {
  plat::Engine engine;
  ButtonFixture f;
  f.button->SetIsTriggerOnce(true);
  engine.StepFrame();
  f.Click();
  f.Click();
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.clicksEx, 1);
  // Switching the component off and on again gives back the single allowed click.
  f.button->set_enabled(false);
  f.button->set_enabled(true);
  f.Click();
  f.Click();
  EXPECT_EQ(f.clicks, 2);
  EXPECT_EQ(f.clicksEx, 2);
}

TEST(KivButton, SecondaryButtonsNeverReachClickEx) {
  plat::Engine engine;
  ButtonFixture f;
  engine.StepFrame();
  f.Click(PointerButton::Right);
  f.Click(PointerButton::Middle);
  EXPECT_EQ(f.clicks, 0);
  EXPECT_EQ(f.clicksEx, 0);
  f.object->SetActive(false);
  // This is a left click, so it is the inactive object that keeps it from counting.
  f.button->OnPointerClick(Event());
  EXPECT_EQ(f.clicksEx, 0);
}

TEST(KivButton, EventCountsAndResets) {
  plat::Engine engine;
  ButtonFixture f;  // code listeners are not counted
  int persistent = 0;
  f.button->onClick().AddPersistentListener([&] { ++persistent; });
  f.button->OnClickEx().AddPersistentListener([&] { ++persistent; });
  f.button->OnLongTapEx().AddPersistentListener([&] { ++persistent; });
  EXPECT_EQ(f.button->GetClickEventCount(), 2);
  EXPECT_EQ(f.button->GetLongTapEventCount(), 1);
  f.button->ResetClickEvents();
  f.button->ResetLongTapEvents();
  EXPECT_EQ(f.button->GetClickEventCount(), 1);  // the persistent onClickEx listener stays
  EXPECT_EQ(f.button->GetLongTapEventCount(), 1);
  engine.StepFrame();
  f.Click();
  EXPECT_EQ(f.clicks, 0);
  EXPECT_EQ(f.clicksEx, 0);
  // The reset removed the persistent onClick listener and the code listeners of both click events.
  // The persistent OnClickEx listener is what still counts this click.
  EXPECT_EQ(persistent, 1);
}

struct ExpansionFixture {
  std::shared_ptr<GameObject> object = GameObject::CreateUI("expansion");
  std::shared_ptr<KivExpansionButton> button = object->AddComponent<KivExpansionButton>();
  int down = 0, longDown = 0, exits = 0, clicks = 0;
  ExpansionFixture() {
    // The resolution is static state outside the fixture, so it is set for each one. The allowed
    // movement of a click depends on it.
    plat::Screen::set_currentResolution({1080, 1920, 60});
    button->buttonDownEvent.AddListener([this] { ++down; });
    button->buttonLongDownEvent.AddListener([this] { ++longDown; });
    button->buttonExitEvent.AddListener([this] { ++exits; });
    button->buttonClickEvent.AddListener([this] { ++clicks; });
  }
};

TEST(KivExpansionButton, HeldPressLongDownsAndDoesNotClick) {
  plat::Engine engine;
  ExpansionFixture f;
  engine.StepFrame();
  f.button->OnPointerDown(Event());
  EXPECT_EQ(f.down, 1);
  // The default long-press limit lies between this 0.3 s and the 0.7 s reached by the next step.
  engine.FastForward(0.3);
  EXPECT_EQ(f.longDown, 0);
  engine.FastForward(0.4);
  EXPECT_EQ(f.longDown, 1);
  f.button->OnPointerUp(Event());
  EXPECT_EQ(f.clicks, 0);

  // A quick press clicks, and its cancelled wait never long-downs.
  f.button->OnPointerDown(Event());
  engine.FastForward(0.2);
  f.button->OnPointerUp(Event());
  EXPECT_EQ(f.clicks, 1);
  engine.FastForward(1.0);
  EXPECT_EQ(f.longDown, 1);

  f.button->SetLongPointerDownCheckTime(100);
  f.button->OnPointerDown(Event());
  engine.FastForward(0.2);
  EXPECT_EQ(f.longDown, 2);
}

TEST(KivExpansionButton, ExitCancelsClickAndLongDown) {
  plat::Engine engine;
  ExpansionFixture f;
  engine.StepFrame();
  f.button->OnPointerDown(Event());
  f.button->OnPointerExit(Event());
  EXPECT_EQ(f.exits, 1);
  engine.FastForward(1.0);
  f.button->OnPointerUp(Event());
  EXPECT_EQ(f.longDown, 0);
  EXPECT_EQ(f.clicks, 0);
}

TEST(KivExpansionButton, ClickToleratesSmallMovesOnly) {
  struct Case {
    glm::vec2 release;
    bool clicks;
  };
  // 0.4 % of the 1080 x 1920 diagonal is about 8.81 px.
  const std::vector<Case> cases = {
      {{100, 100}, true}, {{108.5f, 100}, true}, {{100, 91.6f}, true}, {{109, 100}, false}, {{106.5f, 106.5f}, false}};
  // The last row moves 6.5 px on each axis, about 9.19 px in a straight line, so it is rejected
  // although each axis alone would pass. The limit applies to the distance, not to x and y
  // separately.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.release.x << "," << c.release.y);
    plat::Engine engine;
    ExpansionFixture f;
    engine.StepFrame();
    f.button->OnPointerDown(Event(PointerButton::Left, {100, 100}));
    f.button->OnPointerUp(Event(PointerButton::Left, c.release));
    EXPECT_EQ(f.clicks, c.clicks ? 1 : 0);
  }
}

TEST(KivExpansionButton, DestroyedDuringWaitIsSafe) {
  plat::Engine engine;
  auto f = std::make_unique<ExpansionFixture>();
  engine.StepFrame();
  f->button->OnPointerDown(Event());
  plat::Object::DestroyImmediate(f->object.get());
  // The counter stays valid because the fixture itself lives on to the end of the test. Just its
  // two handles are released, after the object was destroyed during the wait.
  int& longDown = f->longDown;
  f->object.reset();
  f->button.reset();
  engine.FastForward(1.0);
  EXPECT_EQ(longDown, 0);
}

TEST(TouchUtil, DistanceRateAgainstScreenDiagonal) {
  plat::Engine engine;
  plat::Screen::set_currentResolution({300, 400, 60});  // diagonal 500
  struct Case {
    float distance;
    float rate;
    bool atLeast;
  };
  // 50 / 500 is exactly the rate 0.1, so the limit itself counts as reached, while 49 gives 0.098
  // and does not. The sign of the distance is ignored.
  const std::vector<Case> cases = {{50, 0.1f, true}, {-50, 0.1f, true}, {49, 0.1f, false}, {0, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    EXPECT_EQ(TouchUtil::CheckPanelDistanceRate(c.distance, c.rate), c.atLeast);
  }
  EXPECT_FLOAT_EQ(TouchUtil::GetPanelDistanceRate(-250), 0.5f);
}

}  // namespace
}  // namespace kiv
