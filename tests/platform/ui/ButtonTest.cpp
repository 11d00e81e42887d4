/*
 * Checks how a button decides whether to accept a press, how its click event calls listeners, and
 * which event system receives the selection. A press is judged on the button's own switches and on
 * the canvas groups around it before the click event runs, and Press returns that verdict. The
 * event keeps persistent and runtime listeners, which differ in call order, removal and cloning.
 * The button tests run on a fixture with an engine, because they create objects and rely on its
 * frames for deferred destruction; the plain event tests need none.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/event/EventSystem.h"
#include "platform/ui/event/UIEvent.h"

namespace plat {
namespace {

// The test framework builds a new fixture for each test, so engine state and objects do not carry
// over from one test to the next.
class ButtonFixture : public ::testing::Test {
 protected:
  Engine engine;
  MemoryLogSink log;
};

// A button under two group-carrying parents: outer -> inner -> button.
struct GroupCase {
  const char* label;
  // The defaults describe a button that can be pressed, so a row names only what it changes.
  // Designated initialisers must follow this declaration order, which matters when a field is
  // added or moved.
  bool outerInteractable = true;
  bool outerEnabled = true;
  bool innerInteractable = true;
  bool innerIgnoresParents = false;
  bool buttonInteractable = true;
  bool ownGroupInteractable = true;
  bool ownGroupIgnoresParents = false;
  bool buttonEnabled = true;
  bool objectActive = true;
  // The expected outcome, not a setting: it is compared with the result of Press and with the
  // number of clicks.
  bool pressed = true;
};

TEST_F(ButtonFixture, PressHonoursInteractableAndTheGroupsAbove) {
  const GroupCase cases[] = {
      {.label = "all interactable"},
      {.label = "button switched off", .buttonInteractable = false, .pressed = false},
      {.label = "outer group not interactable", .outerInteractable = false, .pressed = false},
      {.label = "outer group disabled does not count", .outerInteractable = false, .outerEnabled = false},
      {.label = "inner group ignores the outer one", .outerInteractable = false, .innerIgnoresParents = true},
      {.label = "ignoring parents keeps its own switch",
       .innerInteractable = false,
       .innerIgnoresParents = true,
       .pressed = false},
      {.label = "group on the button itself", .ownGroupInteractable = false, .pressed = false},
      {.label = "own group ignoring parents shields from both",
       .outerInteractable = false,
       .innerInteractable = false,
       .ownGroupIgnoresParents = true},
      {.label = "button component disabled", .buttonEnabled = false, .pressed = false},
      {.label = "object inactive", .objectActive = false, .pressed = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto outer = GameObject::CreateUI("outer");
    auto inner = GameObject::CreateUI("inner", outer.get());
    auto target = GameObject::CreateUI("button", inner.get());
    auto outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->set_interactable(c.outerInteractable);
    outerGroup->set_enabled(c.outerEnabled);
    auto innerGroup = inner->AddComponent<CanvasGroup>();
    innerGroup->set_interactable(c.innerInteractable);
    innerGroup->set_ignoreParentGroups(c.innerIgnoresParents);
    // This group sits on the button's own object and is the first one met on the way up. When it
    // ignores its parents, the inner and outer groups are not consulted, so both may be switched
    // off and the press still succeeds.
    auto ownGroup = target->AddComponent<CanvasGroup>();
    ownGroup->set_interactable(c.ownGroupInteractable);
    ownGroup->set_ignoreParentGroups(c.ownGroupIgnoresParents);
    auto button = target->AddComponent<Button>();
    button->set_interactable(c.buttonInteractable);
    button->set_enabled(c.buttonEnabled);
    target->SetActive(c.objectActive);

    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });
    // The return value and the listener are checked separately, so a press that is refused but
    // still raises the click would be caught.
    EXPECT_EQ(button->Press(), c.pressed);
    EXPECT_EQ(clicks, c.pressed ? 1 : 0);
    Object::DestroyImmediate(outer);
  }
}

TEST(UIEventTest, ListenersAreAddedAndRemovedByIdAndPersistentOnesComeFirst) {
  UIEvent<int> event;
  std::vector<std::string> calls;
  const auto first = event.AddListener([&](int v) { calls.push_back("first " + std::to_string(v)); });
  const auto second = event.AddListener([&](int v) { calls.push_back("second " + std::to_string(v)); });
  // Added last but called first: persistent listeners run ahead of runtime ones whatever the order
  // of adding, while the runtime ones keep their own order.
  const auto bound = event.AddPersistentListener([&](int v) { calls.push_back("bound " + std::to_string(v)); });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"bound 1", "first 1", "second 1"}));

  calls.clear();
  EXPECT_TRUE(event.RemoveListener(first));
  EXPECT_FALSE(event.RemoveListener(first)) << "already gone";
  EXPECT_FALSE(event.RemoveListener(bound)) << "persistent listeners belong to the layout data";
  event.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"bound 2", "second 2"}));

  calls.clear();
  // Clears runtime listeners only. The persistent one still answers the next call, which is why
  // the counts below are 1 and 0.
  event.RemoveAllListeners();
  event.Invoke(3);
  EXPECT_EQ(calls, (std::vector<std::string>{"bound 3"}));
  EXPECT_EQ(event.GetPersistentEventCount(), 1);
  EXPECT_EQ(event.GetRuntimeListenerCount(), 0);
  (void)second;
}

TEST(UIEventTest, ChangesDuringInvokeTakeEffectNextTime) {
  UIEvent<> event;
  int late = 0;
  int removedCalls = 0;
  // Captured by reference and filled in after the second listener is added, so the first listener
  // reads the real id when it runs, not this 0.
  UIEvent<>::ListenerId removed = 0;
  // Runs on both calls and adds a further listener each time. The one added in the first call is
  // heard in the second, while the one added in the second still waits, so late ends at 1 and not
  // 2.
  event.AddListener([&] {
    event.AddListener([&] { ++late; });
    event.RemoveListener(removed);
  });
  removed = event.AddListener([&] { ++removedCalls; });
  event.Invoke();
  EXPECT_EQ(late, 0);
  EXPECT_EQ(removedCalls, 1) << "removed during the call, still called this once";
  event.Invoke();
  EXPECT_EQ(late, 1);
  EXPECT_EQ(removedCalls, 1);
}

TEST_F(ButtonFixture, ListenerFailureReachesTheCallerAndStopsTheRest) {
  auto button = GameObject::CreateUI("button")->AddComponent<Button>();
  int after = 0;
  button->onClick().AddListener([] { throw std::runtime_error("handler broke"); });
  button->onClick().AddListener([&] { ++after; });
  // The exception passes through the event and Press unchanged, so a caller that must go on after
  // a failing handler has to catch it itself.
  EXPECT_THROW(button->Press(), std::runtime_error);
  EXPECT_EQ(after, 0);
}

TEST_F(ButtonFixture, ReplacedClickEventDropsEveryListener) {
  auto button = GameObject::CreateUI("button")->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddPersistentListener([&] { ++clicks; });
  button->onClick().AddListener([&] { ++clicks; });
  // Assigning a new event discards persistent listeners as well, which RemoveAllListeners would
  // keep. Press still returns true, since it reports that the click was accepted, not that anyone
  // was listening.
  button->set_onClick(Button::ButtonClickedEvent{});
  EXPECT_TRUE(button->Press());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button->onClick().GetPersistentEventCount(), 0);
}

TEST_F(ButtonFixture, CloneKeepsPersistentListenersOnly) {
  auto original = GameObject::CreateTemplate("button", true);
  auto button = original->AddComponent<Button>();
  std::vector<std::string> calls;
  button->onClick().AddPersistentListener([&] { calls.push_back("bound"); });
  button->onClick().AddListener([&] { calls.push_back("code"); });
  // Set before cloning, so the copy is expected to start with the switch off as well. It has to be
  // switched on again below or its press would be refused.
  button->set_interactable(false);

  auto copy = GameObject::Instantiate(*original)->GetComponent<Button>();
  EXPECT_FALSE(copy->interactable());
  copy->set_interactable(true);
  EXPECT_TRUE(copy->Press());
  // The copied persistent listener still refers to the same vector, so a press on the copy is
  // recorded here, and the missing "code" entry shows that the runtime listener was not copied.
  EXPECT_EQ(calls, (std::vector<std::string>{"bound"}));
}

TEST_F(ButtonFixture, OnlyALeftButtonClickPresses) {
  auto button = GameObject::CreateUI("button")->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  const PointerButton buttons[] = {PointerButton::Right, PointerButton::Middle, PointerButton::Left};
  for (PointerButton which : buttons) {
    PointerEventData click;
    click.button = which;
    button->OnPointerClick(click);
  }
  // Three clicks are sent and one is counted, so the right and middle buttons leave the event
  // alone.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonFixture, PointerDownSelectsAnInteractableControlInTheCurrentEventSystem) {
  auto systemObject = GameObject::Create("EventSystem");
  auto system = systemObject->AddComponent<EventSystem>();
  // The button finds the event system through this static value and is never handed one, so the
  // selection checks below mean nothing unless it is the system just created.
  ASSERT_EQ(EventSystem::current(), system);

  auto locked = GameObject::CreateUI("locked");
  auto lockedButton = locked->AddComponent<Button>();
  lockedButton->set_interactable(false);
  auto open = GameObject::CreateUI("open");
  auto openButton = open->AddComponent<Button>();

  PointerEventData press;
  // A control that is not interactable still records that the pointer is down, but it does not
  // take the selection.
  lockedButton->OnPointerDown(press);
  EXPECT_EQ(system->currentSelectedGameObject(), nullptr);
  EXPECT_TRUE(lockedButton->isPointerDown());
  openButton->OnPointerDown(press);
  EXPECT_EQ(system->currentSelectedGameObject(), open);
  openButton->OnPointerUp(press);
  EXPECT_FALSE(openButton->isPointerDown());

  // Destroy is deferred, so a frame must run before the result shows. The local pointer still
  // holds the object, which means the null comes from its destroyed state and not from freed
  // memory.
  Object::Destroy(open);
  engine.StepFrame();
  EXPECT_EQ(system->currentSelectedGameObject(), nullptr) << "a destroyed selection reads as none";
}

TEST_F(ButtonFixture, CurrentEventSystemIsTheLatestStillEnabled) {
  auto first = GameObject::Create("first");
  auto firstSystem = first->AddComponent<EventSystem>();
  auto second = GameObject::Create("second");
  auto secondSystem = second->AddComponent<EventSystem>();
  EXPECT_EQ(EventSystem::current(), secondSystem);
  // Two ways of switching off are covered: the second system through its object, the first through
  // its component. Either one passes the role to the latest system still enabled, or to none.
  second->SetActive(false);
  EXPECT_EQ(EventSystem::current(), firstSystem);
  firstSystem->set_enabled(false);
  EXPECT_EQ(EventSystem::current(), nullptr);
  // Coming back into use makes the second system current again without adding a new component.
  second->SetActive(true);
  EXPECT_EQ(EventSystem::current(), secondSystem);
}

}  // namespace
}  // namespace plat
