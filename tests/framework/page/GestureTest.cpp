// Gestures: taps, double taps, flicks, swipes and two-point touches recognised from
// scripted touches at their thresholds, delivery order and subscriptions, the mouse
// stand-in, the facade without services, UI hit tests and the small geometry helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/update/Updater.h"
#include "framework/page/gesture/TouchGestureCheckComponent.h"
#include "framework/page/gesture/TouchGestureDispatcher.h"
#include "framework/page/input/KivInput.h"
#include "framework/ui/button/TouchUtil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/render/Camera.h"
#include "tests/support/FrameworkScope.h"
#include "tests/support/TestOwners.h"

namespace kiv::test {
namespace {

using plat::Input;

/// One delivery as a subscriber saw it.
struct Seen {
  // Kind and state are those of slot 0. `frame` is the fixture's own count of Frame() calls and
  // not the engine's.
  int frame;
  EGestureKind kind;
  int state;
};

class GestureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = plat::GameObject::Create("Framework");
    updater = host->AddComponent<Updater>();
    framework.AddService(updater);  // driven by hand, one update pass at a time
    framework.Start(engine);
    Build(false);
  }

  /// Makes the services again; `isMouseInput` lets the mouse stand in for touches.
  void Build(bool isMouseInput) {
    // The old facade and dispatcher end before the new ones are made, the facade first because it
    // forwards to the dispatcher. Subscriptions go with the dispatcher, so a test calls Listen()
    // again after each Build().
    input.reset();
    gestures.reset();  // disposes the dispatcher made before
    touch = std::make_shared<TouchChecker>(isMouseInput);
    dispatcher = std::make_shared<TouchGestureDispatcher>(touch);
    input = std::make_unique<KivInput>(KivInput::Services{.keyBoardChecker = std::make_shared<KeyBoardChecker>(),
                                                          .mouseChecker = std::make_shared<MouseChecker>(),
                                                          .touchChecker = touch,
                                                          .touchGestureDispatcher = dispatcher});
    StartDispatcher();
  }
  /// Starts the gesture dispatcher in a framework scope of its own; ending the scope disposes it.
  void StartDispatcher() {
    gestures.emplace("Gestures");
    gestures->AddService(dispatcher);
    // A start that ran frames would add time to the scripted touches, so the count must stand
    // still.
    const auto frame = plat::Time::frameCount();
    gestures->Start(engine);
    ASSERT_EQ(plat::Time::frameCount(), frame) << "the start waits for nothing";
  }

  void Listen(std::int32_t priority = 0) {
    KivInput::SubscribeTouchGesture(
        [this](const TouchParameter& p) { seen.push_back({frame, p.GetGestureKind(0), p.GetState(0)}); },
        owner.get(), false, priority);
  }

  /// One frame of `seconds`, with the frame dispatcher's update pass.
  void Frame(double seconds = 0.01) {
    // Counted up first, so a delivery carries the number of the frame it came in. The engine moves
    // time and input on before the update pass makes the dispatcher read them; touches scripted
    // before this call are therefore seen in this frame.
    ++frame;
    engine.RunFrame(static_cast<float>(seconds));
    updater->UpdateRoot();
  }
  void Frames(int count, double seconds = 0.01) {
    for (int i = 0; i < count; ++i) Frame(seconds);
  }

  // Leaves out None, so a test compares recognised gestures and not the number of frames a touch
  // lasted.
  [[nodiscard]] std::vector<EGestureKind> Kinds() const {
    std::vector<EGestureKind> kinds;
    for (const Seen& s : seen) {
      if (s.kind != EGestureKind::None) kinds.push_back(s.kind);
    }
    return kinds;
  }

  /// The screen diagonal in pixels.
  [[nodiscard]] static float Diagonal() {
    // A 600 by 800 screen would give 1000, and the tap limit of 0.5 % would then be 5 pixels.
    return static_cast<float>(std::hypot(plat::Screen::width(), plat::Screen::height()));
  }

  // Members end in reverse order: the facade first, then the gesture scope, then the framework
  // scope, and the engine after all that uses it.
  plat::Engine engine;
  test_support::FrameworkScope framework;
  std::shared_ptr<Updater> updater;
  std::shared_ptr<TouchChecker> touch;
  std::shared_ptr<TouchGestureDispatcher> dispatcher;
  std::optional<test_support::FrameworkScope> gestures;
  std::unique_ptr<KivInput> input;
  std::shared_ptr<kiv::testing::DisposableOwner> owner = std::make_shared<kiv::testing::DisposableOwner>();
  std::vector<Seen> seen;
  int frame = 0;
};

TEST_F(GestureTest, MovementAtTheTapDistanceIsNoLongerATap) {
  // 0.5 % of the diagonal is the first distance that is not a tap; one move then the
  // lift, within the flick time.
  const float limit = Diagonal() * TouchGestureDispatcher::DefaultTapEnableDistanceRate;
  struct Case {
    const char* name;
    float distance;
    EGestureKind expected;
  };
  const Case cases[] = {
      {"still", 0.0f, EGestureKind::Tap},
      {"just below", limit * 0.999f, EGestureKind::Tap},
      {"at the limit", limit * 1.001f, EGestureKind::Flick},
      {"far", 300.0f, EGestureKind::Flick},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    Listen();
    Input::BeginTouch(0, {500, 500});
    Frame();
    Input::MoveTouch(0, {500 + c.distance, 500});
    Frame();
    Input::EndTouch(0);
    Frame();
    Frames(30);  // past the double-tap wait
    EXPECT_EQ(Kinds(), std::vector<EGestureKind>{c.expected});
    input.reset();
    Build(false);
  }
}

TEST_F(GestureTest, TapIsDecidedOnceAfterTheDoubleTapWait) {
  Listen();
  Input::BeginTouch(0, {500, 500});
  Frame();
  Input::EndTouch(0);
  Frame();  // lifted: the tap waits
  // The count includes deliveries of kind None, so the checks below prove silence and not just the
  // lack of a gesture.
  const std::size_t afterLift = seen.size();
  // The limit belongs to the wait: at 200 ms a second lift would still make a double tap, so the
  // tap is given out once more than 200 ms have passed.
  Frame(0.2);  // exactly 200 ms since the lift: still waiting, nothing delivered
  EXPECT_EQ(seen.size(), afterLift);
  Frame(0.001);  // 201 ms
  ASSERT_EQ(seen.size(), afterLift + 1);
  EXPECT_EQ(seen.back().kind, EGestureKind::Tap);
  Frames(10);
  EXPECT_EQ(seen.size(), afterLift + 1) << "nothing more while nothing touches";
  EXPECT_EQ(dispatcher->CurrentTouchParameter().GetGestureKind(0), EGestureKind::None) << "snapshot reset";
}

// Gesture subscribers may be owned by objects that no shared pointer holds: a member
// owner, or one in a unique_ptr. Each is called while it lives and never after it ends.
TEST_F(GestureTest, OwnersHeldAnyWayAreCalledWhileTheyLive) {
  struct Holder {
    kiv::testing::DisposableOwner member;
  };
  auto held = std::make_unique<kiv::testing::DisposableOwner>();
  auto holder = std::make_unique<Holder>();
  std::vector<std::string> calls;
  // Two frames of 10 ms and one of 250 ms pass the 200 ms wait, so each call delivers its tap
  // before it returns.
  auto tap = [&] {
    Input::BeginTouch(0, {500, 500});
    Frame();
    Input::EndTouch(0);
    Frames(2);
    Frame(0.25);  // past the double-tap wait: the tap is delivered
  };
  (void)dispatcher->Subscribe(
      [&calls](const TouchParameter& p) {
        if (p.GetGestureKind(0) == EGestureKind::Tap) calls.push_back("unique_ptr");
      },
      held.get());
  (void)dispatcher->Subscribe(
      [&calls](const TouchParameter& p) {
        if (p.GetGestureKind(0) == EGestureKind::Tap) calls.push_back("member");
      },
      &holder->member);
  tap();
  // Equal priorities are served in the order of subscription.
  EXPECT_EQ(calls, (std::vector<std::string>{"unique_ptr", "member"}));
  // The dispatcher was given raw pointers, so it must learn of these ends without a shared pointer
  // to ask.
  held.reset();
  holder.reset();
  calls.clear();
  tap();
  EXPECT_TRUE(calls.empty()) << "ended owners are not called";
}

TEST_F(GestureTest, SecondTapWithinTheWaitIsADoubleTap) {
  struct Case {
    double secondLiftSeconds;  // after the first lift
    std::vector<EGestureKind> expected;
  };
  // Counted from lift to lift: 100 ms to the second press frame and the rest to the lift. Exactly
  // 200 ms still makes a double tap; at 201 ms the two presses yield one Tap in all.
  const Case cases[] = {
      {0.2, {EGestureKind::DoubleTap}},
      {0.201, {EGestureKind::Tap}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.secondLiftSeconds);
    seen.clear();
    Listen();
    Input::BeginTouch(0, {500, 500});
    Frame();
    Input::EndTouch(0);
    Frame();
    Input::BeginTouch(0, {502, 500});
    Frame(0.1);
    Input::EndTouch(0);
    Frame(c.secondLiftSeconds - 0.1);
    Frames(30);
    EXPECT_EQ(Kinds(), c.expected);
    Build(false);
  }
}

TEST_F(GestureTest, LongMovementIsASwipeShortOneAFlick) {
  struct Case {
    double durationSeconds;  // from the press frame to the lift frame
    EGestureKind expected;
  };
  // The move of 300 by 600 is about 671 pixels, far beyond the tap limit, so time alone decides:
  // 130 ms from press to lift is still a flick and 131 ms is a swipe.
  const Case cases[] = {
      {0.13, EGestureKind::Flick},
      {0.131, EGestureKind::Swipe},
      {1.05, EGestureKind::Swipe},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.durationSeconds);
    seen.clear();
    Listen();
    Input::BeginTouch(0, {100, 100});
    Frame();
    Input::MoveTouch(0, {400, 700});
    Frame(0.01);
    Input::EndTouch(0);
    Frame(c.durationSeconds - 0.01);
    // Unlike a tap, a moved touch has no second press to wait for, so its gesture comes with the
    // lift.
    EXPECT_EQ(seen.back().kind, c.expected) << "delivered in the lift frame";
    EXPECT_EQ(seen.back().state, 0);
    Frames(30);
    EXPECT_EQ(Kinds(), std::vector<EGestureKind>{c.expected});
    Build(false);
  }
}

TEST_F(GestureTest, ConfiguredThresholdsReplaceTheDefaults) {
  gestures.reset();
  // The reader answers one key and passes the caller's default back for the others, which is why
  // the checks below still find 200 ms and 0.005.
  TouchGestureDispatcher::ConfigReader reader{
      .Int = [](std::int64_t key, std::int32_t def) { return key == Kiv::H("FlickEnableMilliseconds") ? 500 : def; },
      .Float = [](std::int64_t, float def) { return def; }};
  dispatcher = std::make_shared<TouchGestureDispatcher>(touch, reader);
  input = std::make_unique<KivInput>(
      KivInput::Services{.keyBoardChecker = {}, .mouseChecker = {}, .touchChecker = touch, .touchGestureDispatcher = dispatcher});
  StartDispatcher();
  EXPECT_EQ(dispatcher->FlickEnableMilliseconds(), 500);
  EXPECT_EQ(dispatcher->DoubleTapEnableTimeMilliseconds(), 200);
  EXPECT_FLOAT_EQ(dispatcher->TapEnableDistanceRate(), 0.005f);
  Listen();
  Input::BeginTouch(0, {100, 100});
  Frame();
  Input::MoveTouch(0, {400, 700});
  Frame(0.2);
  Input::EndTouch(0);
  // 400 ms from press to lift: a swipe under the default of 130 ms, a flick under the configured
  // 500.
  Frame(0.2);
  EXPECT_EQ(Kinds(), std::vector<EGestureKind>{EGestureKind::Flick});
}

TEST_F(GestureTest, CancelledTouchLeavesTheSlotFreeForTheNextTouch) {
  Listen();
  Input::BeginTouch(0, {100, 100});
  Frame();
  // A cancel must not count as a lift. Were the slot kept, the new touch would inherit the begin
  // position (100, 100); were the cancel taken for a tap, two gestures would be seen instead of
  // one.
  Input::CancelTouch(0);
  Frame();
  Frames(2);
  Input::BeginTouch(0, {800, 800});
  Frame();
  EXPECT_EQ(dispatcher->CurrentTouchParameter().GetTouchBeginPosition(0), glm::vec2(800, 800));
  Input::EndTouch(0);
  Frame();
  Frames(30);
  EXPECT_EQ(Kinds(), std::vector<EGestureKind>{EGestureKind::Tap});
}

class GestureUITest : public GestureTest {
 protected:
  void SetUp() override {
    GestureTest::SetUp();
    // A hit test needs the event system, a raycaster on the canvas and a graphic to hit. The panel
    // has its lower-left corner at the origin and is 200 wide and high, so (50, 50) is over UI
    // while (250, 250) and (300, 300) are not.
    plat::GameObject::Create("EventSystem")->AddComponent<plat::EventSystem>();
    auto canvas = plat::GameObject::CreateUI("Canvas")->AddComponent<plat::Canvas>();
    canvas->gameObject().AddComponent<plat::GraphicRaycaster>();
    auto go = plat::GameObject::CreateUI("Panel", &canvas->gameObject());
    auto& rect = static_cast<plat::RectTransform&>(go->transform());
    rect.sizeDelta = {200, 200};
    rect.pivot = {0.0f, 0.0f};
    rect.set_position(glm::vec3(0, 0, 0));
    go->AddComponent<plat::Image>();
  }
};

TEST_F(GestureUITest, TwoFingersOffUIMakeATwoPointTouch) {
  Listen();
  Input::BeginTouch(0, {300, 300});
  Input::BeginTouch(1, {500, 700});
  Frame();
  const TouchParameter& p = dispatcher->CurrentTouchParameter();
  EXPECT_EQ(p.GetGestureKind(0), EGestureKind::TwoPointTouch);
  // The pivot is the midpoint, (300 + 500) / 2 and (300 + 700) / 2. The optional is checked with
  // ASSERT because it is dereferenced next.
  ASSERT_TRUE(p.Finger(0).TowPointTouchState.has_value());
  EXPECT_EQ(p.Finger(0).TowPointTouchState->Pivot, glm::vec2(400, 500));
  EXPECT_EQ(p.GetState(1), 0) << "slots after the first are not examined";
  EXPECT_EQ(p.GetTouchPosition(1), glm::vec2(0, 0));
}

TEST_F(GestureUITest, FingerOverUICountsAsNoSecondTouch) {
  Listen();
  Input::BeginTouch(0, {300, 300});
  Input::BeginTouch(1, {50, 50});  // over the panel
  Frame();
  const TouchParameter& p = dispatcher->CurrentTouchParameter();
  // One finger over UI is enough to refuse the pair, yet both slots show a state of 1, since each
  // finger is then followed as a touch of its own.
  EXPECT_NE(p.GetGestureKind(0), EGestureKind::TwoPointTouch);
  EXPECT_EQ(p.GetState(0), 1);
  EXPECT_EQ(p.GetState(1), 1) << "the gesture check itself ignores UI";
  EXPECT_EQ(KivInput::GetToucheCount(false), 1);
  EXPECT_EQ(KivInput::GetToucheCount(true), 2);
  EXPECT_EQ(KivInput::GetTouchPosition(1), glm::vec2(0, 0)) << "over UI yields no position";
  EXPECT_EQ(KivInput::GetTouchPosition(0), glm::vec2(300, 300));
  EXPECT_TRUE(KivInput::IsPointerOverUIObject({50, 50}));
  EXPECT_EQ(KivInput::GetPointerOverUIObjectNum({250, 250}), 0);
}

TEST_F(GestureTest, SubscribersInPriorityOrderAndHandlesFromOne) {
  std::vector<std::string> order;
  const Handle low = KivInput::SubscribeTouchGesture([&](const TouchParameter&) { order.push_back("low"); },
                                                     owner.get(), false, 0);
  const Handle high = KivInput::SubscribeTouchGesture([&](const TouchParameter&) { order.push_back("high"); },
                                                      owner.get(), false, 5);
  // Numbering from 1 leaves 0 free for the handle returned when there was nothing to subscribe to.
  EXPECT_EQ(low.Value, 1);
  EXPECT_EQ(high.Value, 2);
  KivInput::UnSubscribe(Handle(77));  // never issued
  Input::BeginTouch(0, {500, 500});
  Frame();
  EXPECT_EQ(order, (std::vector<std::string>{"high", "low"}));
  KivInput::UnSubscribe(high);
  order.clear();
  Frame();
  EXPECT_EQ(order, std::vector<std::string>{"low"});
  EXPECT_EQ(dispatcher->CountSubscription(), 1u);
}

TEST_F(GestureTest, NoSubscriberNoWork) {
  Input::BeginTouch(0, {500, 500});
  Frames(2);
  // The finger is down at (500, 500), yet the snapshot stays at its initial values: with no
  // subscriber, touches are not examined. A test that reads CurrentTouchParameter() has to
  // subscribe first.
  EXPECT_EQ(dispatcher->CurrentTouchParameter().GetState(0), 0);
  EXPECT_EQ(dispatcher->CurrentTouchParameter().GetTouchBeginPosition(0), glm::vec2(0, 0));
}

TEST_F(GestureTest, DisposedOwnerIsNotCalled) {
  int calls = 0;
  KivInput::SubscribeTouchGesture([&](const TouchParameter&) { ++calls; }, owner.get());
  Input::BeginTouch(0, {500, 500});
  Frame();
  EXPECT_EQ(calls, 1);
  // The owner object still exists here; its disposed flag alone must stop the calls.
  owner->SetIsDisposed(true);
  Frame();
  EXPECT_EQ(calls, 1);
}

class ProbeGesture : public plat::Cloneable<ProbeGesture, TouchGestureCheckComponent> {
 public:
  void OnToucheGesture(const TouchParameter&) override { ++calls; }
  int calls = 0;
};

TEST_F(GestureTest, GestureComponentSubscribesForItsObjectsLife) {
  auto go = plat::GameObject::Create("Deck");
  auto probe = go->AddComponent<ProbeGesture>();
  EXPECT_TRUE(probe->SubscribeHandle().IsValid());
  Input::BeginTouch(0, {500, 500});
  Frame();
  EXPECT_EQ(probe->calls, 1);
  // DestroyImmediate ends the object within the call, so the subscription must be gone without
  // another frame. One left behind would call into a destroyed component.
  plat::Object::DestroyImmediate(go.get());
  EXPECT_EQ(dispatcher->CountSubscription(), 0u);
}

TEST_F(GestureTest, MouseStandsInForTheFirstFinger) {
  Build(true);
  Listen();
  Input::SetMousePosition({600, 600});
  Input::PressMouseButton(0);
  Frame();
  EXPECT_EQ(KivInput::GetTouchState(0), static_cast<int>(TouchChecker::ETouchState::Began));
  EXPECT_EQ(KivInput::GetTouchState(3), static_cast<int>(TouchChecker::ETouchState::Began)) << "any index";
  EXPECT_EQ(KivInput::GetToucheCount(), 1);
  Input::ReleaseMouseButton(0);
  Frame();
  Frames(30);
  EXPECT_EQ(Kinds(), std::vector<EGestureKind>{EGestureKind::Tap});
  EXPECT_EQ(KivInput::GetToucheCount(), 0);
}

TEST(KeyAndMouseCheckerTest, ReadOnlyInsideTheEditor) {
  plat::Engine engine;
  Input::PressKey(plat::KeyCode::A);
  Input::PressMouseButton(1);
  engine.StepFrame();
  // Made without `true`, a checker answers false whatever is pressed, as on a phone; with it, it
  // reads the keys and buttons pressed above.
  const KeyBoardChecker phoneKeys, editorKeys(true);
  const MouseChecker phoneMouse, editorMouse(true);
  EXPECT_FALSE(phoneKeys.IsDown(plat::KeyCode::A));
  EXPECT_TRUE(editorKeys.IsDown(plat::KeyCode::A));
  EXPECT_TRUE(editorKeys.IsOn(plat::KeyCode::A));
  EXPECT_FALSE(phoneMouse.IsDown(MouseChecker::EMouseState::Right));
  EXPECT_TRUE(editorMouse.IsDown(MouseChecker::EMouseState::Right));
  EXPECT_FALSE(editorMouse.IsDown(MouseChecker::EMouseState::None));
  // The facade without services.
  EXPECT_FALSE(KivInput::IsKeyDown(plat::KeyCode::A));
  // No KivInput exists in this test, so the static calls fall back to neutral answers: false, a
  // state of -1 and a handle of 0. Unsubscribing must then simply return.
  EXPECT_FALSE(KivInput::IsMouseDown(MouseChecker::EMouseState::Right));
  EXPECT_EQ(KivInput::GetTouchState(0), -1);
  EXPECT_EQ(KivInput::SubscribeTouchGesture([](const TouchParameter&) {}, nullptr).Value, 0);
  KivInput::UnSubscribe(Handle(1));
}

TEST(MouseCheckerTest, DeltaIsScaledByTheStep) {
  plat::Engine engine;
  MouseChecker mouse(true);
  Input::SetMousePosition({100, 100});
  // The first update sets the starting point. The second sees a move of (40, 20) and multiplies it
  // by the step of 0.5, which gives (20, 10).
  mouse.UpdateMousePos(0.5f);
  Input::SetMousePosition({140, 120});
  mouse.UpdateMousePos(0.5f);
  EXPECT_EQ(mouse.GetTouchPositionDelta(), glm::vec2(20, 10));
  EXPECT_EQ(MouseChecker().GetTouchPositionDelta(), glm::vec2(0, 0));
}

TEST(InputGeometryTest, RayMeetsPlaneOnlyAhead) {
  struct Case {
    const char* name;
    glm::vec3 origin, direction;
    bool hit;
    glm::vec3 point;
  };
  const Case cases[] = {
      {"down onto the ground", {0, 10, 0}, {0, -1, 0}, true, {0, 0, 0}},
      {"slanted", {0, 10, -10}, glm::normalize(glm::vec3(0, -1, 1)), true, {0, 0, 0}},
      {"away from the ground", {0, 10, 0}, {0, 1, 0}, false, {0, 0, 0}},
      {"parallel", {0, 10, 0}, {1, 0, 0}, false, {0, 0, 0}},
      {"on the plane", {3, 0, 0}, {0, -1, 0}, false, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no case expects, so a miss that left it untouched would be caught: on a
    // miss the result must be set to zero. A ray that starts on the plane counts as a miss, and
    // its result is zero too and not the point (3, 0, 0).
    glm::vec3 result{9.0f};
    plat::Ray ray;
    ray.origin = c.origin;
    ray.direction = c.direction;
    EXPECT_EQ(TouchChecker::CastToPlane(ray, {0, 1, 0}, result), c.hit);
    EXPECT_NEAR(glm::length(result - c.point), 0.0f, 1e-4f);
  }
}

TEST_F(GestureTest, TouchReachesTheWorldThroughTheCamera) {
  auto camera = plat::GameObject::Create("Camera")->AddComponent<plat::Camera>();
  camera->gameObject().transform().set_localPosition({0, 0, -10});
  glm::vec3 hit{1.0f};
  EXPECT_FALSE(KivInput::GetScreenPointToXYPlanePosition(hit, *camera)) << "no touch";
  EXPECT_EQ(hit, glm::vec3(0.0f));
  EXPECT_EQ(KivInput::GetScreenPointToRay(*camera).direction, glm::vec3(0.0f));
  // The camera stands 10 units in front of the XY plane on its axis, so the ray through the
  // screen's centre meets it at the origin. With the camera at height 0 the same ray lies in the
  // XZ plane, which counts as a miss.
  const glm::vec2 centre(plat::Screen::width() / 2.0f, plat::Screen::height() / 2.0f);
  Input::BeginTouch(0, centre);
  Frame();
  ASSERT_TRUE(KivInput::GetScreenPointToXYPlanePosition(hit, *camera));
  EXPECT_NEAR(glm::length(hit), 0.0f, 1e-3f);
  EXPECT_FALSE(KivInput::GetScreenPointToXZPlanePosition(hit, *camera)) << "the ray runs along the ground plane";
}

TEST(InputGeometryTest, ScaleAroundKeepsThePivotInPlace) {
  plat::Engine engine;
  auto go = plat::GameObject::Create("Target");
  go->transform().set_localPosition({10, 0, 0});
  go->transform().set_localScale({1, 1, 1});
  // The offset from the pivot grows with the scale: 10 - 4 = 6, doubled to 12, and 4 + 12 = 16 for
  // the new position.
  KivInput::ScaleAround(*go, {4, 0, 0}, {2, 2, 2});
  EXPECT_EQ(go->transform().localScale(), glm::vec3(2, 2, 2));
  EXPECT_EQ(go->transform().localPosition(), glm::vec3(16, 0, 0));
}

TEST(InputGeometryTest, NormalizedPointIsAFractionOfTheScreen) {
  plat::EngineSettings settings;
  settings.screenWidth = 1000;
  settings.screenHeight = 2000;
  plat::Engine engine(settings);
  // 250 / 1000 and 500 / 2000 both give 0.25; since width and height differ, dividing by the wrong
  // one would show.
  EXPECT_EQ(TouchUtil::ConvertNormalize({250, 500}), glm::vec2(0.25f, 0.25f));
}

}  // namespace
}  // namespace kiv::test
