// Pull-to-refresh on the stepped clock: the threshold and one unit below, the hold time
// (zero and negative too, and a release before it ends), the frozen pose while
// refreshing, EndLoading after "CompleteMessage" has played (and one frame later without
// an animator), a throwing listener, and a view scrolled both ways brought to its corner.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/ui/list/refresh/PullToRequestFunction.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/list/ScrollRect.h"

namespace nerolu::test {
namespace {

// Drives the pull-to-refresh component frame by frame against a hand-built scroll view and checks
// what it does to the list, the animator and its listeners. A rig builds the view and runs one
// frame so that the rest position is measured; the tests then write the content's position before
// a frame, as a held finger would, and read the state after it. Time moves by the frame length
// given to the engine, so a hold of 0.2 s is four frames of 0.05 s. A refresh then lasts until the
// task of EndLoading completes or a listener throws.
constexpr float kFrame = 0.05f;

/// A 400 by 600 scroll view whose 1800-high content hangs from its top, and the pull
/// beside it; the pull's animator plays "CompleteMessage" for 0.25 s when asked.
struct PullRig {
  // Declared first, so it exists before the constructor creates any object and is destroyed after
  // the rig has released its pointers.
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> view;
  std::shared_ptr<plat::ScrollRect> scroll;
  std::shared_ptr<plat::RectTransform> content;
  std::shared_ptr<PullToRequestFunction> pull;
  std::shared_ptr<plat::Animator> animator;
  int refreshes = 0;

  explicit PullRig(bool withAnimator = true, float hold = 0.2f, bool bothWays = false) {
    view = plat::GameObject::CreateUI("List");
    static_cast<plat::RectTransform&>(view->transform()).sizeDelta = {400.0f, 600.0f};
    scroll = view->AddComponent<plat::ScrollRect>();
    // Keeps the scroll view from drawing the content back inside its bounds, so the positions
    // written by the tests reach the pull unchanged.
    scroll->set_movementType(plat::ScrollRect::MovementType::Unrestricted);
    scroll->set_horizontal(bothWays);
    auto contentObject = plat::GameObject::CreateUI("Content", view.get());
    content = contentObject->GetComponent<plat::RectTransform>();
    // Anchored and pivoted at its top left, the content rests at y 0; a positive y is scrolled
    // down, a negative y is pulled below the top.
    content->anchorMin = content->anchorMax = {0.0f, 1.0f};
    content->pivot = {0.0f, 1.0f};
    content->sizeDelta = {bothWays ? 1200.0f : 400.0f, 1800.0f};
    content->anchoredPosition = {bothWays ? -500.0f : 0.0f, 300.0f};  // scrolled a little
    scroll->set_content(content);
    pull = view->AddComponent<PullToRequestFunction>();
    pull->scrollRect.Set(scroll);
    pull->holdDurationSeconds = hold;
    if (withAnimator) {
      animator = view->AddComponent<plat::Animator>();
      animator->AddState("Idle", 1.0f, true);
      animator->AddState("CompleteMessage", 0.25f);
      // State and parameter share a name: setting the bool enters the message from any state, and
      // the message stays until the bool is cleared.
      animator->AddAnyStateTransition("CompleteMessage", "CompleteMessage", true);
      animator->AddTransition("CompleteMessage", "Idle", "CompleteMessage", false);
      pull->loadingAnimator.Set(animator);
    }
    pull->OnRefresh().AddListener([this] { ++refreshes; });
    engine.RunFrame(kFrame);  // starts: scrolled to the top and measured
  }
  /// Holds the content pulled down by `distance` for one frame.
  void HoldPulled(float distance) {
    // Counted from the measured rest, so with a rest of 0 a distance of 160 writes y = -160.
    content->anchoredPosition.y = pull->InitialPosition() - distance;
    engine.RunFrame(kFrame);
  }
};

TEST(PullToRefreshTest, StartScrollsToTheTopAndMeasuresTheRest) {
  PullRig rig;
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(rig.pull->InitialPosition(), 0.0f);
}

TEST(PullToRefreshTest, AHeldPullOfTheThresholdRefreshesAndOneUnitLessDoesNot) {
  struct Case {
    float distance;
    float hold;
    int framesToRefresh;  // 0: never
  };
  // A hold of 0.2 s needs 4 frames of 0.05 s however deep the pull is (160 or 400), and a hold of
  // zero or less refreshes in the first frame.
  const Case cases[] = {{160.0f, 0.2f, 4}, {159.0f, 0.2f, 0}, {400.0f, 0.2f, 4}, {160.0f, 0.0f, 1}, {160.0f, -1.0f, 1}};
  for (const Case& c : cases) {
    PullRig rig(true, c.hold);
    int frames = 0;
    // The cap of ten frames ends the 159 case, where no refresh comes.
    while (rig.refreshes == 0 && frames < 10) {
      rig.HoldPulled(c.distance);
      ++frames;
      if (rig.refreshes == 0) {
        EXPECT_EQ(rig.pull->IsPulled(), c.distance >= 160.0f) << c.distance;
        EXPECT_EQ(rig.animator->GetBool("Loading"), c.distance >= 160.0f) << c.distance;
        EXPECT_FLOAT_EQ(rig.pull->Progress(), c.distance >= 160.0f ? 1.0f : 0.0f);
      }
    }
    EXPECT_EQ(rig.refreshes, c.framesToRefresh ? 1 : 0) << c.distance << " held " << c.hold;
    if (c.framesToRefresh) {
      EXPECT_EQ(frames, c.framesToRefresh) << c.distance << " held " << c.hold;
    }
  }
}

TEST(PullToRefreshTest, LettingGoBeforeTheHoldEndsStartsTheCountAgain) {
  PullRig rig;
  // These frames hold for 0.15 s. If letting go did not discard them, the next three would bring
  // the total to 0.30 s and refresh.
  for (int i = 0; i < 3; ++i) rig.HoldPulled(200.0f);
  rig.HoldPulled(10.0f);
  EXPECT_FALSE(rig.pull->IsPulled());
  EXPECT_FALSE(rig.animator->GetBool("Loading")) << "the indicator hides";
  for (int i = 0; i < 3; ++i) rig.HoldPulled(200.0f);
  EXPECT_EQ(rig.refreshes, 0) << "three frames of 0.05 s are less than the hold";
  rig.HoldPulled(200.0f);
  EXPECT_EQ(rig.refreshes, 1);
}

TEST(PullToRefreshTest, ARefreshFreezesTheListAndEndLoadingReturnsAfterTheMessageAtRest) {
  PullRig rig;
  for (int i = 0; i < 4; ++i) rig.HoldPulled(200.0f);
  ASSERT_EQ(rig.refreshes, 1);
  EXPECT_TRUE(rig.pull->IsRefreshing());
  EXPECT_FALSE(rig.scroll->enabled());
  rig.content->anchoredPosition.y = -30.0f;  // the player lets go
  rig.engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition.y, -160.0f) << "held at the stop pose";
  // Four frames past the threshold would be a full hold if the pull were still listening.
  for (int i = 0; i < 4; ++i) rig.HoldPulled(300.0f);
  EXPECT_EQ(rig.refreshes, 1) << "no second refresh while one runs";

  rig.pull->StartLoading();
  EXPECT_TRUE(rig.animator->GetBool("Loading"));
  // The bool is set inside the call itself, before another frame runs; the task completes later.
  auto end = rig.pull->EndLoading();
  EXPECT_TRUE(rig.animator->GetBool("CompleteMessage"));
  int frames = 0;
  // The cap keeps a task that never completes from hanging the test; the assertion after the loop
  // reports it.
  while (!end.IsCompleted() && frames < 40) {
    rig.engine.RunFrame(kFrame);
    ++frames;
    if (!end.IsCompleted()) {
      EXPECT_TRUE(rig.pull->IsRefreshing()) << "frame " << frames;
    }
  }
  ASSERT_TRUE(end.IsCompleted());
  EXPECT_GE(frames, 6) << "one frame to enter the message, five to play its 0.25 s";
  EXPECT_FALSE(rig.pull->IsRefreshing());
  EXPECT_TRUE(rig.scroll->enabled());
  EXPECT_FALSE(rig.animator->GetBool("CompleteMessage"));
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition.y, 0.0f) << "scrolled to the top and measured again";
  EXPECT_FLOAT_EQ(rig.pull->InitialPosition(), 0.0f);
  rig.engine.RunFrame(kFrame);
  EXPECT_FALSE(rig.animator->GetBool("Loading")) << "at rest, the indicator is off";
  EXPECT_FALSE(rig.pull->IsPulled());
  for (int i = 0; i < 4; ++i) rig.HoldPulled(200.0f);
  EXPECT_EQ(rig.refreshes, 2) << "ready for the next pull";
}

TEST(PullToRefreshTest, WithoutAnAnimatorEndLoadingCompletesOneFrameLater) {
  // The rig's animator pointer stays null here, so this test reads nothing from it.
  PullRig rig(false);
  for (int i = 0; i < 4; ++i) rig.HoldPulled(200.0f);
  ASSERT_EQ(rig.refreshes, 1);
  rig.pull->StartLoading();
  auto end = rig.pull->EndLoading();
  EXPECT_FALSE(end.IsCompleted());
  rig.engine.RunFrame(kFrame);
  EXPECT_TRUE(end.IsCompleted());
  EXPECT_FALSE(rig.pull->IsRefreshing());
}

TEST(PullToRefreshTest, AThrowingListenerIsLoggedAndTheListIsBackAtRest) {
  PullRig rig;
  // Created before the fourth held frame, because the exception is logged during that frame and
  // read back from here.
  plat::MemoryLogSink sink;
  rig.pull->OnRefresh().AddListener([] { throw std::runtime_error("reload failed"); });
  for (int i = 0; i < 4; ++i) rig.HoldPulled(200.0f);
  EXPECT_EQ(rig.refreshes, 1);
  // The exception alone ends the refresh: EndLoading is not called in this test.
  EXPECT_FALSE(rig.pull->IsRefreshing());
  EXPECT_TRUE(rig.scroll->enabled());
  EXPECT_FALSE(rig.animator->GetBool("Loading"));
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition.y, 0.0f);
  // Stops the test before front() would read an empty list.
  ASSERT_FALSE(sink.OfType(plat::LogType::Exception).empty());
  EXPECT_NE(sink.OfType(plat::LogType::Exception).front().condition.find("reload failed"), std::string::npos);
}

TEST(PullToRefreshTest, AViewScrollingBothWaysIsBroughtToItsTopLeftCorner) {
  PullRig rig(true, 0.0f, true);
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition.y, 0.0f);
  // Scrolls sideways after the start, so the x of 0 checked below comes from the refresh and not
  // from the first frame.
  rig.content->anchoredPosition.x = -300.0f;
  rig.HoldPulled(200.0f);
  ASSERT_EQ(rig.refreshes, 1);
  rig.engine.RunFrame(kFrame);
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition.x, 0.0f) << "held at the rest x";
  auto end = rig.pull->EndLoading();
  rig.engine.RunUntilComplete(end);
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(rig.content->anchoredPosition.y, 0.0f);
}

TEST(PullToRefreshTest, WithoutContentThePullSwitchesItselfOff) {
  // Built by hand because PullRig always gives its scroll view a content.
  plat::Engine engine;
  auto view = plat::GameObject::CreateUI("List");
  const auto scroll = view->AddComponent<plat::ScrollRect>();
  const auto pull = view->AddComponent<PullToRequestFunction>();
  pull->scrollRect.Set(scroll);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(pull->enabled());
}

}  // namespace
}  // namespace nerolu::test
