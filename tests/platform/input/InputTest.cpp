/*
 * Plays scripted keys, mouse and touches through engine frames and checks what running components
 * can read from Input. A scripting call queues a change, StepFrame makes it current, and a probe
 * component records the state in each frame for comparison with an expected sequence. Input state
 * belongs to the current engine: without one, scripting throws while reading gives idle values.
 * The last test places images on a canvas and counts the raycast targets under a point.
 */
#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/graphic/Image.h"

namespace plat {
namespace {

/// What the running code saw, read in each of a frame's steps.
struct Seen {
  // The field order matters, as the probe and the constants below fill it by position: down, held,
  // up. The defaulted equality lets whole recordings be compared as vectors.
  bool down = false, held = false, up = false;
  friend bool operator==(const Seen&, const Seen&) = default;
};

/// Reads the left mouse button and the key Space in Update and in LateUpdate.
class InputProbe : public Behaviour {
 public:
  // Each vector gains one entry per frame, so an index is a frame number counted from the probe's
  // first Update or the last clear.
  std::vector<Seen> mouseInUpdate, mouseInLate, keyInUpdate;
  std::vector<std::vector<Touch>> touchesInUpdate;

 protected:
  void Update() override {
    mouseInUpdate.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
    keyInUpdate.push_back(
        {Input::GetKeyDown(KeyCode::Space), Input::GetKey(KeyCode::Space), Input::GetKeyUp(KeyCode::Space)});
    touchesInUpdate.push_back(Input::touches());
  }
  void LateUpdate() override {
    mouseInLate.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0)});
  }
};

class InputFixture : public ::testing::Test {
 protected:
  // The engine is a member, so it already exists when the probe is created here, and it outlives
  // the probe pointer declared after it.
  void SetUp() override { probe = GameObject::Create("probe")->AddComponent<InputProbe>(); }

  Engine engine;
  std::shared_ptr<InputProbe> probe;
};

constexpr Seen kIdle{false, false, false};
// In the frame of the press the button counts as held too, while in the frame of the release it no
// longer does.
constexpr Seen kDown{true, true, false};
constexpr Seen kHeld{false, true, false};
constexpr Seen kUp{false, false, true};

TEST_F(InputFixture, DownAndUpHoldForExactlyOneFrameInEveryStep) {
  engine.StepFrame();
  Input::PressMouseButton(0);
  // The press shows in the first of these three frames and is merely held in the other two. With
  // the idle frame before and the two after the release, six entries are recorded.
  engine.StepFrames(3);
  Input::ReleaseMouseButton(0);
  engine.StepFrames(2);
  const std::vector<Seen> expected{kIdle, kDown, kHeld, kHeld, kUp, kIdle};
  EXPECT_EQ(probe->mouseInUpdate, expected);
  EXPECT_EQ(probe->mouseInLate, expected);
}

TEST_F(InputFixture, ChangesScriptedTogetherGoToSuccessiveFrames) {
  struct Case {
    const char* name;
    // A press and a release of one key cannot share a frame, so the release waits for the next
    // one. For press, release, press, release the frames read down, up, down, up, and then idle.
    std::vector<bool> presses;  // true press, false release, all before the first frame
    std::vector<Seen> frames;
  };
  const std::vector<Case> cases{
      {"click", {true, false}, {kDown, kUp, kIdle}},
      {"double click", {true, false, true, false}, {kDown, kUp, kDown, kUp, kIdle}},
      {"repeated press counts once", {true, true}, {kDown, kHeld}},
      {"release without press", {false}, {kIdle, kIdle}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one probe and one engine. Reset drops the previous case's key state, and the
    // frame run here is cleared from the record, so entry 0 is the first frame after the presses.
    Input::Reset();
    engine.StepFrame();
    probe->keyInUpdate.clear();
    for (const bool press : c.presses) {
      if (press) {
        Input::PressKey(KeyCode::Space);
      } else {
        Input::ReleaseKey(KeyCode::Space);
      }
    }
    engine.StepFrames(static_cast<int>(c.frames.size()));
    EXPECT_EQ(probe->keyInUpdate, c.frames);
  }
}

TEST_F(InputFixture, KeysAndButtonsAreIndependent) {
  Input::PressKey(KeyCode::A);
  Input::PressMouseButton(1);
  engine.StepFrame();
  // Reads from outside a component work as well: the state of the last frame stays until the next
  // step.
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::B));
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(7));  // no such button: false
  // Reading an unknown button is harmless, but scripting one is an error: button 3 is already out
  // of range.
  EXPECT_THROW(Input::PressMouseButton(3), std::out_of_range);
}

TEST_F(InputFixture, TouchPhasesFollowTheScript) {
  Input::BeginTouch(0, {10, 20});
  engine.StepFrame();
  engine.StepFrame();
  Input::MoveTouch(0, {15, 20});
  // The delta is measured from the position of the previous frame, not from the last move: (18,
  // 24) - (10, 20) = (8, 4).
  Input::MoveTouch(0, {18, 24});  // same frame: merged
  engine.StepFrame();
  Input::EndTouch(0);
  // The first frame reports the finger as Ended at its last position, and the second no longer
  // lists it. That makes 1 + 1 + 1 + 2 = 5 recorded frames.
  engine.StepFrames(2);

  struct Expected {
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
  };
  const std::vector<Expected> expected{
      {TouchPhase::Began, {10, 20}, {0, 0}},
      {TouchPhase::Stationary, {10, 20}, {0, 0}},
      {TouchPhase::Moved, {18, 24}, {8, 4}},
      {TouchPhase::Ended, {18, 24}, {0, 0}},
  };
  ASSERT_EQ(probe->touchesInUpdate.size(), 5u);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(probe->touchesInUpdate[i].size(), 1u);
    const Touch& t = probe->touchesInUpdate[i][0];
    EXPECT_EQ(t.phase, expected[i].phase);
    EXPECT_EQ(t.position, expected[i].position);
    EXPECT_EQ(t.deltaPosition, expected[i].delta);
  }
  EXPECT_TRUE(probe->touchesInUpdate[4].empty());  // gone after its end frame
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputFixture, ATapScriptedAtOnceBeginsAndEndsInSuccessiveFrames) {
  // The last argument is the tap count. It stays with the touch through its end and is 1 when left
  // out, as for the second touch below.
  Input::BeginTouch(3, {5, 5}, 2);
  Input::EndTouch(3);
  engine.StepFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  engine.StepFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 2);
  // The finger id is free again once its Ended frame has been played.
  Input::BeginTouch(3, {6, 6});  // the same finger again
  engine.StepFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).tapCount, 1);
}

TEST_F(InputFixture, SeveralFingersInTheOrderTheyBeganAndTheMultiTouchSwitch) {
  Input::BeginTouch(7, {1, 1});
  engine.StepFrame();
  Input::BeginTouch(2, {2, 2});
  // Cancelling finger 7 and beginning finger 2 fall into the same frame, since they concern
  // different fingers. Finger 7 is reported once more, as Canceled, and keeps index 0 because it
  // began first, although its id is higher.
  Input::CancelTouch(7);
  engine.StepFrame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  EXPECT_THROW((void)Input::GetTouch(2), std::out_of_range);
  EXPECT_THROW((void)Input::GetTouch(-1), std::out_of_range);

  Input::BeginTouch(4, {3, 3});
  // With multi-touch off a single touch is reported. Finger 7 is gone by now and finger 2 began
  // before finger 4, so finger 2 is the one that remains.
  Input::set_multiTouchEnabled(false);
  engine.StepFrame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
}

TEST_F(InputFixture, MisusedFingersAreRefused) {
  EXPECT_THROW(Input::MoveTouch(1, {0, 0}), std::invalid_argument);
  EXPECT_THROW(Input::EndTouch(1), std::invalid_argument);
  Input::BeginTouch(1, {0, 0});
  EXPECT_THROW(Input::BeginTouch(1, {0, 0}), std::invalid_argument);
  Input::EndTouch(1);
  // The end has been scripted but not yet played, and the finger already refuses further moves.
  EXPECT_THROW(Input::MoveTouch(1, {1, 1}), std::invalid_argument);
}

TEST_F(InputFixture, MousePositionAndTheWheelForOneFrame) {
  Input::SetMousePosition({100, 200});
  Input::ScrollMouse({0, 1});
  Input::ScrollMouse({0, 0.5f});
  // The position can be read at once, before any frame has run. The wheel is different: its steps
  // add up, 1 + 0.5 = 1.5, and appear for just the next frame.
  EXPECT_EQ(Input::mousePosition(), (glm::vec3{100, 200, 0}));
  engine.StepFrame();
  EXPECT_EQ(Input::mouseScrollDelta(), (glm::vec2{0, 1.5f}));
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 1.5f);
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  engine.StepFrame();
  EXPECT_EQ(Input::mouseScrollDelta(), (glm::vec2{0, 0}));
  EXPECT_EQ(Input::mousePosition(), (glm::vec3{100, 200, 0}));
}

TEST(InputEngineTest, StateEndsWithItsEngine) {
  {
    // The inner scope destroys the first engine before the second is made. The held key, the open
    // touch and the multi-touch switch must all go with it.
    Engine first;
    Input::PressKey(KeyCode::Escape);
    Input::BeginTouch(0, {1, 1});
    Input::set_multiTouchEnabled(false);
    first.StepFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
  }
  Engine second;
  second.StepFrame();
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::multiTouchEnabled());
}

TEST(InputEngineTest, ScriptingNeedsAnEngine) {
  // No engine exists in this test, so there is nothing to keep a scripted change in.
  EXPECT_THROW(Input::PressKey(KeyCode::A), std::logic_error);
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(InputRaycastTest, CountsActiveTargetsUnderThePoint) {
  Engine engine;
  EXPECT_EQ(Input::RaycastCount({50, 50}), 0);  // no event system
  GameObject::Create("EventSystem")->AddComponent<EventSystem>();
  auto canvas = GameObject::CreateUI("Canvas")->AddComponent<Canvas>();
  canvas->gameObject().AddComponent<GraphicRaycaster>();
  auto make = [&](const std::string& name, glm::vec2 lowerLeft, glm::vec2 size) {
    auto go = GameObject::CreateUI(name, &canvas->gameObject());
    auto& rect = static_cast<RectTransform&>(go->transform());
    rect.sizeDelta = size;
    // With the pivot at the lower-left corner, the position set next is that corner, so each
    // rectangle spans from lowerLeft to lowerLeft + size.
    rect.pivot = {0.0f, 0.0f};
    rect.set_position(glm::vec3(lowerLeft, 0.0f));
    return go->AddComponent<Image>();
  };
  make("big", {0, 0}, {400, 400});
  make("small", {0, 0}, {100, 100});
  make("off", {0, 0}, {100, 100})->set_raycastTarget(false);
  struct Case {
    glm::vec2 point;
    int count;
  };
  // The point (50, 50) lies in all three images, but the one that is no raycast target is not
  // counted, which leaves 2. At (200, 200) only the big one remains, and (500, 500) is outside
  // them all.
  for (const Case& c : {Case{{50, 50}, 2}, Case{{200, 200}, 1}, Case{{500, 500}, 0}}) {
    SCOPED_TRACE(c.point.x);
    EXPECT_EQ(Input::RaycastCount(c.point), c.count);
  }
}

}  // namespace
}  // namespace plat
