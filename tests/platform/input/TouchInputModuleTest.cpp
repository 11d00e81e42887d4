// The device's touches played through the event system: a finger's press and release over
// a button click it, a finger that slides off, is cancelled or vanishes does not, and the
// event system tells for each finger whether the UI took its touch.

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/TouchInputModule.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/graphic/Image.h"

namespace plat {
namespace {

// The fixture's button covers 100 to 300 on both axes, so this is its centre and the next point is
// far outside.
constexpr glm::vec2 kOnButton{200, 200};
constexpr glm::vec2 kOffButton{800, 800};

// Builds a canvas with one button and an event system driven by touches, and counts the button's
// clicks. The engine is declared first, so it exists before the constructor creates objects and is
// destroyed after the other members.
class TouchInputModuleTest : public ::testing::Test {
 protected:
  TouchInputModuleTest() {
    auto canvas = GameObject::CreateUI("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<GraphicRaycaster>();
    auto go = GameObject::CreateUI("button", canvas.get());
    auto& rect = static_cast<RectTransform&>(go->transform());
    rect.sizeDelta = {200, 200};
    rect.pivot = {0.0f, 0.0f};
    rect.set_position(glm::vec3(100, 100, 0));
    go->AddComponent<Image>();
    button = go->AddComponent<Button>();
    // The listener captures the fixture, so the count runs through a whole test and is not reset
    // between the cases of a loop.
    button->onClick().AddListener([this] { ++clicks; });
    auto systemObject = GameObject::Create("EventSystem");
    system = systemObject->AddComponent<EventSystem>();
    module = systemObject->AddComponent<TouchInputModule>();
  }

  Engine engine;
  MemoryLogSink sink;
  std::shared_ptr<Button> button;
  std::shared_ptr<EventSystem> system;
  std::shared_ptr<TouchInputModule> module;
  int clicks = 0;
};

TEST_F(TouchInputModuleTest, AFingersPressAndReleaseOverAButtonClickItAndAreTheUIs) {
  Input::BeginTouch(1, kOnButton);
  engine.StepFrames(1);
  EXPECT_TRUE(button->isPointerDown());
  EXPECT_TRUE(system->IsPointerTakenByUI(1));
  EXPECT_EQ(clicks, 0) << "a click needs the release";
  Input::EndTouch(1);
  engine.StepFrames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPointerDown());
  EXPECT_TRUE(EventSystem::IsTouchTakenByUI(1)) << "the lifted touch was the UI's";

  // Two fingers at once: each is its own pointer.
  Input::BeginTouch(2, kOffButton);
  // Both fingers begin in the same frame. Finger 2 over empty space must neither claim the UI nor
  // keep finger 3 from pressing, so the total rises by one, from 1 to 2.
  Input::BeginTouch(3, kOnButton);
  engine.StepFrames(1);
  EXPECT_FALSE(system->IsPointerTakenByUI(2)) << "over no UI: the world's";
  EXPECT_TRUE(system->IsPointerTakenByUI(3));
  Input::EndTouch(2);
  Input::EndTouch(3);
  engine.StepFrames(1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(TouchInputModuleTest, AFingerThatSlidesOffIsCancelledOrVanishesClicksNothing) {
  struct Case {
    const char* label;
    // A plain function pointer cannot capture the fixture, so a step that needs to run a frame
    // reaches the engine through Engine::Current().
    void (*end)(int finger);
  };
  const Case cases[] = {
      {"slid off the button, then lifted",
       [](int finger) {
         Input::MoveTouch(finger, kOffButton);
         // This frame lets the module see the finger off the button before it is lifted; otherwise
         // move and end would not be observed as separate steps.
         Engine::Current().StepFrames(1);
         Input::EndTouch(finger);
       }},
      {"cancelled by the system", [](int finger) { Input::CancelTouch(finger); }},
      {"gone with the device's touches", [](int) { Input::Reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The same finger id is used in each case, so a press left behind by one case would spoil the
    // next. IsPressed at the end checks that the module has forgotten it.
    Input::BeginTouch(4, kOnButton);
    engine.StepFrames(1);
    ASSERT_TRUE(button->isPointerDown());
    c.end(4);
    engine.StepFrames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPointerDown());
    EXPECT_FALSE(module->IsPressed(4));
  }
}

TEST_F(TouchInputModuleTest, AFingerDownBeforeTheModuleWasOnIsLeftToTheWorld) {
  module->set_enabled(false);
  Input::BeginTouch(5, kOnButton);
  engine.StepFrames(1);
  // The touch began while the module was off, so its Began phase has passed when the module first
  // looks. It must not be taken up halfway: its later release over the button is no click.
  module->set_enabled(true);
  engine.StepFrames(1);
  Input::EndTouch(5);
  engine.StepFrames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(system->IsPointerTakenByUI(5));
}

}  // namespace
}  // namespace plat
