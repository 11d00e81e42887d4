// The event system's share of the pointer: a press goes to the topmost UI element under
// it alone (screen order: top canvas and sort order first, then sibling order), and the
// UI keeps that touch (IsPointerTakenByUI) from its press to the pointer's next press; a
// press that hits no shown raycast target is left to the world. Device input is played
// once a frame, by the system's update or by the first query of the frame.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/async/Awaitables.h"
#include "platform/async/Task.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/Canvas.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/GraphicRaycaster.h"
#include "platform/ui/event/PointerInput.h"
#include "platform/ui/graphic/Image.h"
#include "platform/ui/text/Text.h"

namespace plat {
namespace {

constexpr glm::vec2 kPoint{500, 500};

class EventSystemFixture : public ::testing::Test {
 public:
  /// A button whose image covers the point, under `parent` (the scene's canvas when null).
  std::shared_ptr<Button> MakeButton(const std::string& name, GameObject* parent = nullptr) {
    auto go = scene.MakeRect(name, parent, {400, 400}, {200, 200});
    auto button = go->AddComponent<Button>();
    button->onClick().AddListener([this, name] { clicks.push_back(name); });
    return button;
  }
  /// A root canvas of its own, above or below the scene's by `sortingOrder`.
  std::shared_ptr<Canvas> MakeCanvas(const std::string& name, int sortingOrder) {
    auto canvas = GameObject::CreateUI(name)->AddComponent<Canvas>();
    canvas->set_sortingOrder(sortingOrder);
    canvas->gameObject().AddComponent<GraphicRaycaster>();
    canvases.push_back(canvas);
    return canvas;
  }

  Engine engine;
  MemoryLogSink sink;
  testing::UiTestScene scene;
  std::vector<std::string> clicks;
  std::vector<std::shared_ptr<Canvas>> canvases;  // the root canvases made by MakeCanvas
};

TEST_F(EventSystemFixture, APressGoesToTheTopmostShownTargetAloneOrToTheWorld) {
  struct Case {
    const char* label;
    std::function<void(EventSystemFixture&)> build;
    std::vector<std::string> clicks;  // the buttons clicked by a tap at the point
    bool takenByUI;
  };
  const std::vector<Case> cases{
      {"a shown button", [](EventSystemFixture& f) { f.MakeButton("button"); }, {"button"}, true},
      {"nothing under the point",
       [](EventSystemFixture& f) { f.scene.MakeRect("aside", nullptr, {0, 0}, {100, 100}); }, {}, false},
      {"a later sibling above an earlier one",
       [](EventSystemFixture& f) {
         f.MakeButton("earlier");
         f.MakeButton("later");
       },
       {"later"}, true},
      {"a label on the button: the click reaches the button",
       [](EventSystemFixture& f) {
         auto button = f.MakeButton("button");
         auto label = GameObject::CreateUI("label", &button->gameObject());
         label->AddComponent<Text>()->set_text("OK");
         static_cast<RectTransform&>(label->transform()).sizeDelta = {200, 200};
         label->transform().set_position(glm::vec3(kPoint, 0.0f));
       },
       {"button"}, true},
      {"a canvas of higher sort order above a later one",
       [](EventSystemFixture& f) {
         auto top = f.MakeCanvas("Top", 5);
         f.MakeButton("top", &top->gameObject());
         auto low = f.MakeCanvas("Low", 1);
         f.MakeButton("low", &low->gameObject());
       },
       {"top"}, true},
      {"a nested canvas overriding its sort order above later siblings",
       [](EventSystemFixture& f) {
         auto popup = GameObject::CreateUI("Popup", &f.scene.canvas->gameObject());
         auto canvas = popup->AddComponent<Canvas>();
         canvas->set_overrideSorting(true);
         canvas->set_sortingOrder(10);
         popup->AddComponent<GraphicRaycaster>();
         f.MakeButton("popup", popup.get());
         f.MakeButton("sibling");
       },
       {"popup"}, true},
      {"the top element hidden: the one below takes it",
       [](EventSystemFixture& f) {
         f.MakeButton("below");
         f.MakeButton("hidden")->gameObject().SetActive(false);
       },
       {"below"}, true},
      {"a hidden button",
       [](EventSystemFixture& f) { f.MakeButton("button")->gameObject().SetActive(false); }, {}, false},
      {"a button under a hidden parent",
       [](EventSystemFixture& f) {
         auto panel = GameObject::CreateUI("panel", &f.scene.canvas->gameObject());
         f.MakeButton("button", panel.get());
         panel->SetActive(false);
       },
       {}, false},
      {"a button whose image is no raycast target",
       [](EventSystemFixture& f) {
         f.MakeButton("button")->gameObject().GetComponent<Image>()->set_raycastTarget(false);
       },
       {}, false},
      {"a button whose image is disabled",
       [](EventSystemFixture& f) { f.MakeButton("button")->gameObject().GetComponent<Image>()->set_enabled(false); },
       {}, false},
      {"a button under a canvas group that blocks no rays",
       [](EventSystemFixture& f) {
         auto panel = GameObject::CreateUI("panel", &f.scene.canvas->gameObject());
         panel->AddComponent<CanvasGroup>()->set_blocksRaycasts(false);
         f.MakeButton("button", panel.get());
       },
       {}, false},
      {"a button on a canvas without an enabled raycaster",
       [](EventSystemFixture& f) {
         auto canvas = f.MakeCanvas("Off", 5);
         canvas->gameObject().GetComponent<GraphicRaycaster>()->set_enabled(false);
         f.MakeButton("button", &canvas->gameObject());
       },
       {}, false},
      // Still on screen: the element keeps the touch from the world, and gives no click.
      {"a button that is not interactable",
       [](EventSystemFixture& f) { f.MakeButton("button")->set_interactable(false); }, {}, true},
      {"a button under a canvas group that is not interactable",
       [](EventSystemFixture& f) {
         auto panel = GameObject::CreateUI("panel", &f.scene.canvas->gameObject());
         panel->AddComponent<CanvasGroup>()->set_interactable(false);
         f.MakeButton("button", panel.get());
       },
       {}, true},
      // Opacity alone does not stop rays: a dialog fading in already covers the world.
      {"a button under a group faded out that still blocks rays",
       [](EventSystemFixture& f) {
         auto panel = GameObject::CreateUI("panel", &f.scene.canvas->gameObject());
         panel->AddComponent<CanvasGroup>()->set_alpha(0.0f);
         f.MakeButton("button", panel.get());
       },
       {"button"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    clicks.clear();
    c.build(*this);
    scene.input->Press(kPoint);
    EXPECT_EQ(scene.system->IsPointerTakenByUI(0), c.takenByUI) << "while down";
    scene.input->Release();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(scene.system->IsPointerTakenByUI(0), c.takenByUI) << "after the release";
    // Clear the stage for the next case.
    const auto children = scene.canvas->gameObject().children();
    for (const auto& child : children) Object::DestroyImmediate(child.get());
    for (const auto& canvas : canvases) Object::DestroyImmediate(&canvas->gameObject());
    canvases.clear();
  }
}

TEST_F(EventSystemFixture, TheUIKeepsItsTouchUntilThePointersNextPressAndFingersAreApart) {
  auto button = MakeButton("close");
  // The click hides what was pressed (a dialog's close button): the touch stays the UI's.
  button->onClick().AddListener([&] { button->gameObject().SetActive(false); });
  scene.input->Press(kPoint, PointerButton::Left, 3);
  scene.input->Press({50, 50}, PointerButton::Left, 4);
  EXPECT_TRUE(scene.system->IsPointerTakenByUI(3));
  EXPECT_FALSE(scene.system->IsPointerTakenByUI(4)) << "another finger, over nothing";
  scene.input->Release(3);
  scene.input->Release(4);
  EXPECT_EQ(clicks, std::vector<std::string>{"close"});
  EXPECT_TRUE(scene.system->IsPointerTakenByUI(3)) << "the lifted touch was the UI's";
  EXPECT_FALSE(scene.system->IsPointerTakenByUI(7)) << "a finger never pressed";

  // The next press of the same finger, now over nothing, is the world's.
  scene.input->Press(kPoint, PointerButton::Left, 3);
  EXPECT_FALSE(scene.system->IsPointerTakenByUI(3));
  // A cancelled touch gives no click and stays whose it was.
  button->gameObject().SetActive(true);
  scene.input->Press(kPoint, PointerButton::Left, 5);
  scene.input->Cancel(5);
  EXPECT_EQ(clicks, std::vector<std::string>{"close"});
  EXPECT_TRUE(scene.system->IsPointerTakenByUI(5));
  EXPECT_FALSE(button->isPointerDown()) << "the cancel let the button go";
}

// A pointer input that presses at the point once per Process, as a device input would.
class CountingInput : public Cloneable<CountingInput, PointerInput> {
 public:
  CountingInput() = default;
  CountingInput(const CountingInput& other) : Cloneable(other) {}
  int processed = 0;
  void Process() override {
    ++processed;
    Click(kPoint, PointerButton::Left, 9);
  }
};

// Asks, in the next frame's Update timing (before the behaviours' updates), whether the
// UI took pointer 9, and how many times the device input had been played by then.
Task<> AskInUpdateTiming(const CountingInput& device, bool& taken, int& playedBefore, int& playedAfter) {
  co_await NextFrame();
  playedBefore = device.processed;
  taken = EventSystem::IsTouchTakenByUI(9);
  playedAfter = device.processed;
}

TEST_F(EventSystemFixture, DeviceInputIsPlayedOncePerFrameByTheUpdateOrTheFirstQuery) {
  MakeButton("button");
  auto device = scene.system->gameObject().AddComponent<CountingInput>();
  engine.StepFrames(1);
  EXPECT_EQ(device->processed, 1) << "the system's update";
  EXPECT_TRUE(EventSystem::IsTouchTakenByUI(9));
  EXPECT_EQ(device->processed, 1) << "a query later in the frame plays nothing more";
  EXPECT_EQ(clicks, std::vector<std::string>{"button"});

  // A query that runs before the system's update plays the frame's input first, once.
  bool taken = false;
  int before = -1, after = -1;
  auto ask = AskInUpdateTiming(*device, taken, before, after);
  device->processed = 0;
  clicks.clear();
  MakeButton("front");
  engine.StepFrames(1);
  ASSERT_TRUE(ask.IsCompleted());
  EXPECT_EQ(before, 0);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(taken);
  EXPECT_EQ(device->processed, 1) << "the update of that frame plays nothing more";
  EXPECT_EQ(clicks, std::vector<std::string>{"front"});

  device->set_enabled(false);
  engine.StepFrames(1);
  EXPECT_EQ(device->processed, 1) << "a disabled input plays nothing";
  scene.system->gameObject().SetActive(false);
  EXPECT_FALSE(EventSystem::IsTouchTakenByUI(9)) << "no enabled event system";
}

}  // namespace
}  // namespace plat
