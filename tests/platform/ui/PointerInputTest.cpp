/*
 * Sends presses, moves and releases through the scene's PointerInput and checks which objects
 * receive which events, and in what order. Recorder components append "event object" entries to
 * the fixture's log and keep a copy of the pointer data, while Button components show how a
 * control reacts to the same input. Pointer calls deliver their events at once; the engine is
 * stepped where time matters, for double clicks and scripted drags. Tests clear the log between
 * phases, so that an expected list covers one action.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestScene.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/canvas/CanvasGroup.h"
#include "platform/ui/control/Button.h"
#include "platform/ui/event/EventHandlers.h"
#include "platform/ui/event/PointerInput.h"

namespace plat {
namespace {

using Log = std::vector<std::string>;

// Records every pointer and selection event it gets, with its object's name.
class Recorder : public Cloneable<Recorder>,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public ISelectHandler,
                 public IDeselectHandler {
 public:
  Recorder() = default;
  // Only the bases are copied. A copy starts with a null log and no events, so like a new recorder
  // it needs its log set before an event arrives.
  Recorder(const Recorder& other)
      : Cloneable(other),
        IPointerDownHandler(other),
        IPointerUpHandler(other),
        IPointerClickHandler(other),
        IPointerEnterHandler(other),
        IPointerExitHandler(other),
        IBeginDragHandler(other),
        IDragHandler(other),
        IEndDragHandler(other),
        ISelectHandler(other),
        IDeselectHandler(other) {}

  // Not owned, and used by the handlers without a null check. Record() sets it right after adding
  // the component.
  Log* log = nullptr;
  // Holds pointer events only; selection events carry no data and appear just in the log.
  std::vector<PointerEventData> events;

  void OnPointerDown(const PointerEventData& e) override { Add("down", e); }
  void OnPointerUp(const PointerEventData& e) override { Add("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Add("click", e); }
  void OnPointerEnter(const PointerEventData& e) override { Add("enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Add("exit", e); }
  void OnBeginDrag(const PointerEventData& e) override { Add("begin", e); }
  void OnDrag(const PointerEventData& e) override { Add("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Add("end", e); }
  void OnSelect() override { log->push_back("select " + gameObject().name()); }
  void OnDeselect() override { log->push_back("deselect " + gameObject().name()); }

 private:
  void Add(const char* what, const PointerEventData& e) {
    log->push_back(std::string(what) + " " + gameObject().name());
    events.push_back(e);
  }
};

class PointerInputFixture : public ::testing::Test {
 protected:
  std::shared_ptr<Recorder> Record(const std::shared_ptr<GameObject>& go) {
    auto recorder = go->AddComponent<Recorder>();
    recorder->log = &log;
    return recorder;
  }

  Engine engine;
  MemoryLogSink sink;
  testing::UiTestScene scene;
  Log log;
};

// Hover events reach the item and its parent, whereas down, up and click stop at the item because
// it handles them. The second tap lies outside the item's area, x 100 to 300 and y 100 to 200, so
// the back handles it all.
TEST_F(PointerInputFixture, ATapReachesTheObjectUnderThePointerInEngineOrder) {
  auto back = scene.MakeRect("back", nullptr, {0, 0}, {1080, 1920});
  auto item = scene.MakeRect("item", back.get(), {100, 100}, {200, 100});
  Record(back);
  auto recorder = Record(item);

  scene.input->Click({150, 150});
  EXPECT_EQ(log, (Log{"enter item", "enter back", "down item", "up item", "click item", "exit item", "exit back"}));
  ASSERT_FALSE(recorder->events.empty());
  EXPECT_EQ(recorder->events.front().position, glm::vec2(150, 150));
  EXPECT_EQ(recorder->events.front().pointerId, 0);

  log.clear();
  scene.input->Click({500, 500});
  EXPECT_EQ(log, (Log{"enter back", "down back", "up back", "click back", "exit back"}))
      << "a point outside the item reaches only the back";
}

TEST_F(PointerInputFixture, AClickNeedsTheReleaseOverThePressedObject) {
  struct Case {
    const char* label;
    glm::vec2 release;
    bool clicked;
  };
  const Case cases[] = {
      {"released where pressed", {110, 110}, true},
      {"released elsewhere on the same object", {290, 190}, true},
      {"released over a child of the pressed object", {260, 160}, true},
      {"released over another object", {600, 600}, false},
      {"released over nothing", {1000, 1800}, false},
  };
  auto button = scene.MakeRect("button", nullptr, {100, 100}, {200, 100});
  // The icon has no handler of its own, so a release over it at (260, 160) still counts as a
  // release over the button.
  scene.MakeRect("icon", button.get(), {250, 150}, {20, 20});
  scene.MakeRect("other", nullptr, {500, 500}, {200, 200});
  auto recorder = Record(button);
  // The drag threshold would turn these moves into drags; a press without a drag
  // handler never drags.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    scene.input->Press({110, 110});
    scene.input->MoveTo(c.release);
    scene.input->Release();
    // The log also holds hover and drag entries, so the test looks for single entries instead of
    // comparing the whole list.
    const bool clicked = std::find(log.begin(), log.end(), "click button") != log.end();
    EXPECT_EQ(clicked, c.clicked);
    EXPECT_NE(std::find(log.begin(), log.end(), "up button"), log.end()) << "the press always ends";
  }
}

// The press belongs to the row's Button and the drag to its parent list. A move of 5 px leaves the
// press alone; at 20 px the list takes over, the row's press ends and no click follows. An object
// that handles both press and drag keeps its click, as the scripted drag below shows.
TEST_F(PointerInputFixture, ADragPastTheThresholdTakesThePressFromTheClickHandler) {
  auto list = scene.MakeRect("list", nullptr, {0, 0}, {1080, 1000});
  auto row = scene.MakeRect("row", list.get(), {0, 100}, {1080, 100});
  // The row takes clicks only; the list takes drags.
  auto rowRecorder = row->AddComponent<Button>();
  int clicks = 0;
  rowRecorder->onClick().AddListener([&] { ++clicks; });
  auto listRecorder = Record(list);

  scene.input->Press({500, 150});
  scene.input->MoveTo({500, 155});  // 5 px: below the 10 px threshold
  EXPECT_EQ(std::count(log.begin(), log.end(), "begin list"), 0);
  EXPECT_TRUE(rowRecorder->isPointerDown());

  scene.input->MoveTo({500, 170});
  EXPECT_EQ(std::count(log.begin(), log.end(), "begin list"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "drag list"), 1) << "the move that begins a drag is a drag too";
  EXPECT_FALSE(rowRecorder->isPointerDown()) << "the row's press ended when the drag began";

  scene.input->MoveTo({500, 400});
  scene.input->Release();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(log.back(), "exit list");
  EXPECT_EQ(std::count(log.begin(), log.end(), "end list"), 1);

  ASSERT_GE(listRecorder->events.size(), 2u);
  // The last event is the exit after the release, and it still carries the position where the
  // press began.
  const auto& last = listRecorder->events.back();
  EXPECT_EQ(last.pressPosition, glm::vec2(500, 150));
  EXPECT_EQ(last.position, glm::vec2(500, 400));
}

TEST_F(PointerInputFixture, InteractableSwitchesAndCanvasGroupsDecideWhoIsClicked) {
  // The defaults describe the open case, so each row names only what differs. A button that is not
  // interactable, by itself or through its group, still catches the ray, and the back gets
  // nothing. Only a group that does not block rays lets the click through to the back.
  struct Case {
    const char* label;
    bool buttonInteractable = true;
    bool groupInteractable = true;
    bool groupBlocksRaycasts = true;
    int buttonClicks = 1;
    bool backPressed = false;
  };
  const Case cases[] = {
      {.label = "all open"},
      {.label = "button not interactable", .buttonInteractable = false, .buttonClicks = 0},
      {.label = "group not interactable", .groupInteractable = false, .buttonClicks = 0},
      {.label = "group lets rays through to the back",
       .groupBlocksRaycasts = false,
       .buttonClicks = 0,
       .backPressed = true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    log.clear();
    auto back = scene.MakeRect("back", nullptr, {0, 0}, {1080, 1920});
    Record(back);
    auto panel = scene.MakeRect("panel", nullptr, {100, 100}, {400, 400});
    auto group = panel->AddComponent<CanvasGroup>();
    group->set_interactable(c.groupInteractable);
    group->set_blocksRaycasts(c.groupBlocksRaycasts);
    // The position is absolute, not relative to the panel: the button covers 200 to 300 on both
    // axes, which the click at (250, 250) hits.
    auto button = scene.MakeRect("button", panel.get(), {200, 200}, {100, 100})->AddComponent<Button>();
    button->set_interactable(c.buttonInteractable);
    int clicks = 0;
    button->onClick().AddListener([&] { ++clicks; });

    scene.input->Click({250, 250});
    EXPECT_EQ(clicks, c.buttonClicks);
    EXPECT_EQ(std::find(log.begin(), log.end(), "click back") != log.end(), c.backPressed);
    // Both trees go before the next case builds its own, so no leftover catches the next click.
    // The button's listener, which refers to the local counter, goes with them.
    Object::DestroyImmediate(back);
    Object::DestroyImmediate(panel);
  }
}

// The selection changes with the press. The second click hits the selected object and causes no
// "deselect"; the third hits an object that takes no selection, so the current one ends and
// nothing replaces it.
TEST_F(PointerInputFixture, PressingElsewhereEndsTheSelection) {
  auto field = scene.MakeRect("field", nullptr, {100, 100}, {300, 100});
  Record(field);
  field->AddComponent<Button>();  // selects itself on a left press
  auto other = scene.MakeRect("other", nullptr, {600, 600}, {100, 100});

  scene.input->Click({150, 150});
  EXPECT_EQ(scene.system->currentSelectedGameObject(), field);
  EXPECT_NE(std::find(log.begin(), log.end(), "select field"), log.end());

  log.clear();
  scene.input->Click({150, 150});
  EXPECT_EQ(std::count(log.begin(), log.end(), "deselect field"), 0) << "a press on the selection keeps it";

  scene.input->Click({650, 650});
  EXPECT_EQ(scene.system->currentSelectedGameObject(), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "deselect field"), 1);
  (void)other;
}

TEST_F(PointerInputFixture, EnterAndExitFollowThePointerBelowTheirCommonParent) {
  auto row = scene.MakeRect("row", nullptr, {0, 0}, {1000, 100});
  auto left = scene.MakeRect("left", row.get(), {0, 0}, {500, 100});
  auto right = scene.MakeRect("right", row.get(), {500, 0}, {500, 100});
  Record(row);
  Record(left);
  Record(right);

  // Only the hover events matter here (the recorders also take the drag).
  const auto hover = [&] {
    Log out;
    for (const auto& entry : log) {
      if (entry.starts_with("enter") || entry.starts_with("exit")) out.push_back(entry);
    }
    // Emptying the log makes each call return only the hover events since the call before.
    log.clear();
    return out;
  };
  scene.input->Press({100, 50});
  EXPECT_EQ(hover(), (Log{"enter left", "enter row"}));
  scene.input->MoveTo({700, 50});
  EXPECT_EQ(hover(), (Log{"exit left", "enter right"})) << "the row is still under the pointer";
  scene.input->MoveTo({700, 500});
  // Exits come in the order of entry, not from the inside out: the row was entered with the left
  // half, before the right half was.
  EXPECT_EQ(hover(), (Log{"exit row", "exit right"}));
  scene.input->MoveTo({100, 50});
  EXPECT_EQ(hover(), (Log{"enter left", "enter row"}));
  scene.input->Release();
  EXPECT_EQ(hover(), (Log{"exit left", "exit row"})) << "a lifted finger leaves everything";
}

// One frame between the presses is short enough to count as a double click, while half a second
// starts again at 1. The count is read from the last event of each click, the exit, which carries
// it too.
TEST_F(PointerInputFixture, QuickSecondPressOfTheSameObjectCountsTwoClicks) {
  auto target = scene.MakeRect("target", nullptr, {0, 0}, {500, 500});
  auto recorder = Record(target);
  scene.input->Click({10, 10});
  engine.StepFrame();  // 1/30 s later
  scene.input->Click({10, 10});
  EXPECT_EQ(recorder->events.back().clickCount, 2);
  engine.FastForward(0.5);
  scene.input->Click({10, 10});
  EXPECT_EQ(recorder->events.back().clickCount, 1);
}

// The recorder and the Button sit on the same object and get the same events. The recorder notes
// the right click with its pointer id, while the Button ignores it and reacts only to the left
// click that follows.
TEST_F(PointerInputFixture, ButtonIdReachesHandlersAndOnlyLeftClicksPressButtons) {
  auto target = scene.MakeRect("target", nullptr, {0, 0}, {500, 500});
  auto recorder = Record(target);
  auto button = target->AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  scene.input->Click({10, 10}, PointerButton::Right, 3);
  EXPECT_EQ(clicks, 0);
  ASSERT_FALSE(recorder->events.empty());
  EXPECT_EQ(recorder->events.back().button, PointerButton::Right);
  EXPECT_EQ(recorder->events.back().pointerId, 3);
  scene.input->Click({10, 10});
  EXPECT_EQ(clicks, 1);
}

// The press at the first point happens inside the DragAsync() call, before any step. The two
// remaining points give two "drag" entries, and the first of those moves, 100 px long, also begins
// the drag.
TEST_F(PointerInputFixture, ScriptedDragMovesOncePerFrameAndHonoursItsToken) {
  auto pad = scene.MakeRect("pad", nullptr, {0, 0}, {1080, 1920});
  auto recorder = Record(pad);
  auto task = PointerInput::DragAsync(scene.input, {{100, 100}, {100, 200}, {100, 300}});
  EXPECT_TRUE(scene.input->IsPressed());
  engine.RunUntilComplete(task);
  EXPECT_FALSE(scene.input->IsPressed());
  // One object that takes both the press and the drag keeps its click.
  EXPECT_EQ(log, (Log{"enter pad", "down pad", "begin pad", "drag pad", "drag pad", "up pad", "click pad", "end pad",
                      "exit pad"}));

  // Without this the "end pad" of the finished drag would be counted again below.
  log.clear();
  CancellationTokenSource cts;
  auto cancelled = PointerInput::DragAsync(scene.input, {{100, 100}, {100, 200}, {100, 300}}, 0, cts.Token());
  engine.StepFrame();
  cts.Cancel();
  // The cancellation surfaces here, when the task is run to its end. The drag had already begun in
  // the step before, so it must still be closed with one "end pad".
  EXPECT_THROW(engine.RunUntilComplete(cancelled), OperationCanceledException);
  EXPECT_FALSE(scene.input->IsPressed()) << "a cancelled drag lifts its pointer";
  EXPECT_EQ(std::count(log.begin(), log.end(), "end pad"), 1);
}

// Each id has its own press and its own hovered objects, so lifting finger 1 sends events to the
// right object only and leaves the left press open.
TEST_F(PointerInputFixture, FingersAreTrackedApartByTheirIds) {
  auto left = scene.MakeRect("left", nullptr, {0, 0}, {500, 500});
  auto right = scene.MakeRect("right", nullptr, {600, 0}, {400, 500});
  Record(left);
  Record(right);
  scene.input->Press({100, 100}, PointerButton::Left, 0);
  scene.input->Press({700, 100}, PointerButton::Left, 1);
  EXPECT_TRUE(scene.input->IsPressed(0));
  EXPECT_TRUE(scene.input->IsPressed(1));
  log.clear();
  scene.input->Release(1);
  EXPECT_EQ(log, (Log{"up right", "click right", "exit right"}));
  EXPECT_TRUE(scene.input->IsPressed(0)) << "the other finger stays down";
  log.clear();
  scene.input->Release(0);
  EXPECT_EQ(log, (Log{"up left", "click left", "exit left"}));
}

// Disabling the input during a press sends "up" and "exit" but no "click", although the pointer is
// still over the target. The input is enabled again before the event system is switched off, so
// the last click tests the system alone.
TEST_F(PointerInputFixture, NothingHappensWithoutAnEnabledInput) {
  auto target = scene.MakeRect("target", nullptr, {0, 0}, {500, 500});
  Record(target);
  scene.input->Press({10, 10});
  scene.input->set_enabled(false);
  EXPECT_EQ(log, (Log{"enter target", "down target", "up target", "exit target"})) << "disabling lifts the finger";
  log.clear();
  scene.input->Click({10, 10});
  scene.input->set_enabled(true);
  scene.system->set_enabled(false);
  scene.input->Click({10, 10});
  EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace plat
