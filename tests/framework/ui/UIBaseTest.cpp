/*
 * Checks how a UI dialog opens, closes, shows and hides together with the clip animation that it
 * drives. The fixture makes a UI on a new object, attaches a component with named states, and
 * steps the engine until the returned task ends. Tests then compare things that can change
 * independently: whether the object is active, whether the animator is enabled, and which state or
 * pose the animation holds. The fixture's animation handle follows the UI made last with a
 * component, so checks on one UI have to come before the next is made.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/core/lifetime/KivWeakOwner.h"
#include "framework/ui/base/UIBase.h"
#include "framework/ui/base/UIPartsDisableAnimationBase.h"
#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace kiv {
namespace {

struct StateSpec {
  const char* name;
  float length;
  plat::ClipWrapMode wrap = plat::ClipWrapMode::Once;
};

class UIBaseTest : public ::testing::Test {
 protected:
  /// A UI on a new object whose animation component has the given states.
  template <class T = UIBase>
  std::shared_ptr<T> MakeUI(const std::vector<StateSpec>& states, bool withAnimation = true) {
    auto object = plat::GameObject::CreateUI("Dialog");
    auto ui = object->AddComponent<T>();
    // Without a component, animation keeps pointing at the one from an earlier MakeUI call, or
    // stays null, so such a UI must not be checked through it.
    if (withAnimation) {
      animation = object->AddComponent<plat::ClipAnimation>();
      for (const StateSpec& s : states) animation->AddState(s.name, s.length, s.wrap);
      ui->SetAnimationPlayer(animation);
    }
    return ui;
  }

  /// Frames until the task ends; the number of frames it took.
  int RunToEnd(plat::Task<>& task) {
    int frames = 0;
    // The cap keeps a task that does not end from hanging the run. The task then stays incomplete,
    // for the caller's own assertion to report. An already completed task gives 0.
    while (!task.IsCompleted() && frames < 1000) {
      engine.StepFrame();
      ++frames;
    }
    return frames;
  }

  plat::Engine engine;
  std::shared_ptr<plat::ClipAnimation> animation;
};

struct OpenCase {
  const char* name;
  std::vector<StateSpec> states;
  bool back;
  bool animatorAfter;
  const char* stateAfter;
};

TEST_F(UIBaseTest, OpenPlaysItsStateToTheEndThenIdlesOrHoldsThePose) {
  const OpenCase cases[] = {
      {"open then idle", {{"OpenUI", 0.2f}, {"IdleUI", 1.0f, plat::ClipWrapMode::Loop}}, false, true, "IdleUI"},
      {"open without idle", {{"OpenUI", 0.2f}}, false, false, "OpenUI"},
      {"back open then idle", {{"BackOpenUI", 0.2f}, {"IdleUI", 1.0f, plat::ClipWrapMode::Loop}}, true, true, "IdleUI"},
      {"back open without idle", {{"BackOpenUI", 0.2f}}, true, false, "BackOpenUI"},
  };
  for (const OpenCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto ui = MakeUI(c.states);
    ui->gameObject().SetActive(false);
    auto open = c.back ? ui->BackOpenAsync({}) : ui->OpenAsync({});
    // The object is shown inside the call, before any frame is stepped.
    EXPECT_TRUE(ui->gameObject().activeSelf());
    const int frames = RunToEnd(open);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_GE(frames, 6);  // 0.2 s at 30 frames a second
    EXPECT_LE(frames, 8);
    EXPECT_TRUE(ui->IsOpen());
    EXPECT_EQ(animation->animatorEnabled(), c.animatorAfter);
    EXPECT_EQ(ui->CurrentAnimationState(), c.stateAfter);
    EXPECT_EQ(animation->currentState()->name(), c.stateAfter);
    // Without an idle state the animator is switched off at the end, which holds the last pose:
    // normalizedTime is still 1 after 3 more frames.
    if (!c.animatorAfter) {
      EXPECT_FLOAT_EQ(animation->pose().normalizedTime, 1.0f);
      engine.StepFrames(3);
      EXPECT_FLOAT_EQ(animation->pose().normalizedTime, 1.0f);
    } else {
      EXPECT_TRUE(animation->IsPlaying("IdleUI"));
    }
    ui->gameObject().SetActive(false);
  }
}

TEST_F(UIBaseTest, MissingStatesOrComponentStillOpenAndClose) {
  struct Case {
    const char* name;
    bool withAnimation;
    std::vector<StateSpec> states;
    // Compared for equality, so this is the exact number of frames.
    int framesAtLeast;
  };
  const Case cases[] = {
      {"no open state: first per-frame check", true, {{"CloseUI", 1.0f}}, 1},
      {"length-0 open state: first per-frame check", true, {{"OpenUI", 0.0f}}, 1},
      {"no animation component: at once", false, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto ui = MakeUI(c.states, c.withAnimation);
    ui->gameObject().SetActive(false);
    auto open = ui->OpenAsync({});
    const int frames = RunToEnd(open);
    ASSERT_TRUE(open.IsCompletedSuccessfully());
    EXPECT_EQ(frames, c.framesAtLeast);
    EXPECT_TRUE(ui->IsOpen());
  }
}

// isHide decides whether the object ends inactive, and isDeActive whether the animator ends
// disabled. The four rows show that neither flag affects the other.
struct CloseCase {
  const char* name;
  bool isHide;
  bool isDeActive;
  bool activeAfter;
  bool animatorAfter;
};

TEST_F(UIBaseTest, CloseEndsHiddenOnlyWithHideAndStopsTheAnimatorOnlyWithDeActive) {
  const CloseCase cases[] = {
      {"keep shown, stop animator", false, true, true, false},
      {"keep shown, keep animator", false, false, true, true},
      {"hide, keep animator", true, false, false, true},
      {"hide, stop animator", true, true, false, false},
  };
  for (const CloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto ui = MakeUI({{"CloseUI", 0.1f}, {"BackCloseUI", 0.1f}});
    // The same UI closes twice. In the rows that stop the animator, the back close starts with it
    // switched off and still has to play to the end.
    for (bool back : {false, true}) {
      ui->gameObject().SetActive(true);
      auto close = back ? ui->BackCloseAsync(c.isHide, c.isDeActive, {}) : ui->CloseAsync(c.isHide, c.isDeActive, {});
      RunToEnd(close);
      ASSERT_TRUE(close.IsCompletedSuccessfully());
      EXPECT_EQ(ui->gameObject().activeSelf(), c.activeAfter);
      EXPECT_EQ(animation->animatorEnabled(), c.animatorAfter);
      EXPECT_EQ(ui->CurrentAnimationState(), back ? "BackCloseUI" : "CloseUI");
      EXPECT_FLOAT_EQ(animation->currentState()->normalizedTime(), 1.0f);
    }
  }
}

TEST_F(UIBaseTest, CancelledOpenStopsAtItsWaitWithTheAnimatorRunning) {
  auto ui = MakeUI({{"OpenUI", 1.0f}});
  ui->gameObject().SetActive(false);
  plat::CancellationTokenSource cts;
  auto open = ui->OpenAsync(cts.Token());
  // Two frames are far short of the 1 s state, which takes about 30. Cancelling here skips what
  // follows the wait, so the animator is not switched off as it is at a normal end without an idle
  // state.
  engine.StepFrames(2);
  cts.Cancel();
  RunToEnd(open);
  EXPECT_TRUE(open.IsCanceled());
  EXPECT_TRUE(ui->gameObject().activeSelf());
  EXPECT_TRUE(animation->animatorEnabled());
}

TEST_F(UIBaseTest, UIDestroyedDuringAnOpenEndsItQuietly) {
  auto ui = MakeUI({{"OpenUI", 1.0f}});
  std::weak_ptr<UIBase> weak = ui;
  auto open = ui->OpenAsync({});
  engine.StepFrame();
  plat::Object::Destroy(&ui->gameObject());
  // The test gives up its own handles, so they cannot keep the UI alive during the wait. The task
  // then ends as completed rather than canceled, since no token was cancelled.
  ui.reset();
  animation.reset();
  RunToEnd(open);
  EXPECT_TRUE(open.IsCompletedSuccessfully());
  EXPECT_FALSE(plat::IsAlive(weak));
}

TEST_F(UIBaseTest, ForcedOpenShowsTheEndPoseInTheSameCall) {
  auto ui = MakeUI({{"OpenUI", 2.0f}, {"IdleUI", 1.0f, plat::ClipWrapMode::Loop}});
  ui->gameObject().SetActive(false);
  ui->ExecuteOpenForce("OpenUI");
  EXPECT_TRUE(ui->IsOpen());
  EXPECT_FLOAT_EQ(animation->GetState("OpenUI")->normalizedTime(), 1.0f);
  EXPECT_EQ(animation->pose().state, "IdleUI");
  EXPECT_TRUE(animation->animatorEnabled());

  // MakeUI repoints animation to the new component, so the checks below concern plain. Having no
  // idle state, it holds the end of OpenUI with the animator off, while the first UI moved on to
  // IdleUI.
  auto plain = MakeUI({{"OpenUI", 2.0f}});
  plain->ExecuteOpenForce("OpenUI");
  EXPECT_EQ(animation->pose(), (plat::ClipPose{"OpenUI", 1.0f}));
  EXPECT_FALSE(animation->animatorEnabled());
}

TEST_F(UIBaseTest, OpenCloseShowAndHideAtOnce) {
  auto ui = MakeUI({{"IdleUI", 1.0f, plat::ClipWrapMode::Loop}});
  ui->gameObject().SetActive(false);
  ui->Open();
  EXPECT_TRUE(ui->IsOpen());
  EXPECT_TRUE(animation->IsPlaying("IdleUI"));
  ui->Close(false);
  EXPECT_TRUE(ui->IsOpen());
  ui->Close(true);
  EXPECT_FALSE(ui->IsOpen());
  ui->Show();
  EXPECT_TRUE(ui->IsOpen());
}

TEST_F(UIBaseTest, ShowAndHideDoNothingOnceDisposedOrDestroyed) {
  auto disposed = MakeUI({});
  disposed->Dispose();
  EXPECT_TRUE(disposed->IsDisposed());
  disposed->Hide();
  EXPECT_TRUE(disposed->gameObject().activeSelf());

  auto destroyed = MakeUI({});
  destroyed->gameObject().SetActive(false);
  // The shared_ptr keeps the C++ object after its game object is destroyed, so Show can still be
  // called and must leave it closed.
  plat::Object::DestroyImmediate(&destroyed->gameObject());
  EXPECT_TRUE(destroyed->IsDisposed());
  destroyed->Show();
  EXPECT_FALSE(destroyed->IsOpen());
}

TEST_F(UIBaseTest, HandleNameAndChangeFlagOfANewUI) {
  auto ui = MakeUI({});
  EXPECT_FALSE(ui->GetHandle().IsValid());
  EXPECT_EQ(ui->InstanceName(), "Dialog");
  ui->gameObject().set_name("Renamed");
  // The name is remembered from before the renaming, not read again from the object.
  EXPECT_EQ(ui->InstanceName(), "Dialog");
  EXPECT_FALSE(ui->IsChangeEnable());
  EXPECT_EQ(ui->CurrentLifeTime(), nullptr);
  // The exception leaves the call itself, since no task is awaited here.
  EXPECT_THROW((void)ui->UpdateViewAsync(1, {}), std::logic_error);
}

TEST_F(UIBaseTest, AUIOwnsSubscriptionsUntilDisposedOrDestroyed) {
  auto disposed = MakeUI({});
  const KivWeakOwner disposedOwner(disposed);
  EXPECT_TRUE(disposedOwner.IsAlive());
  disposed->Dispose();
  // The disposed handle is still held, so the owner's liveness follows disposal and not just the
  // reference count.
  EXPECT_FALSE(disposedOwner.IsAlive());

  auto destroyed = MakeUI({});
  const KivWeakOwner destroyedOwner(destroyed);
  plat::Object::Destroy(&destroyed->gameObject());
  engine.StepFrame();
  EXPECT_FALSE(destroyedOwner.IsAlive());
}

TEST_F(UIBaseTest, PlayAnimationOnAnotherComponentSwitchesItsAnimatorOffAtTheEnd) {
  auto ui = MakeUI({});
  auto other = plat::GameObject::CreateUI("Badge")->AddComponent<plat::ClipAnimation>();
  other->AddState("Pop", 0.1f);
  other->set_animatorEnabled(false);
  auto play = ui->PlayAnimationAsync(other, "Pop", true, true, {});
  EXPECT_TRUE(other->animatorEnabled());
  RunToEnd(play);
  ASSERT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_FALSE(other->animatorEnabled());
  EXPECT_TRUE(UIBase::IsAnimationEnd(other, "Pop"));
  // The state was played on another component, so the UI's own record of its current state stays
  // empty.
  EXPECT_TRUE(ui->CurrentAnimationState().empty());

  other->AddState("Shake", 3.0f);
  UIBase::PlayAnimationForce(other, "Shake");
  EXPECT_EQ(other->pose(), (plat::ClipPose{"Shake", 1.0f}));
  EXPECT_FALSE(other->animatorEnabled());

  auto none = ui->PlayAnimationAsync({}, "Pop", true, true, {});
  EXPECT_TRUE(none.IsCompletedSuccessfully());
  EXPECT_TRUE(UIBase::IsAnimationEnd({}, "Pop"));
  // An absent component and an unknown state both count as ended, so waiting for this check to
  // turn true cannot hang on them.
  EXPECT_TRUE(UIBase::IsAnimationEnd(other, "Missing"));
}

TEST_F(UIBaseTest, DisabledAnimationPartsChangeNothing) {
  auto part = MakeUI<UIPartsDisableAnimationBase>({{"CloseUI", 1.0f}, {"OpenUI", 1.0f}});
  part->gameObject().SetActive(false);
  auto open = part->OpenAsync({});
  EXPECT_TRUE(open.IsCompletedSuccessfully());
  EXPECT_FALSE(part->gameObject().activeSelf());
  part->gameObject().SetActive(true);
  // Closing through the interface checks that the disabled behaviour is reached there too. On an
  // ordinary UI these flags would hide the object and stop the animator.
  IUI& asInterface = *part;
  auto close = asInterface.CloseAsync(true, true, {});
  EXPECT_TRUE(close.IsCompletedSuccessfully());
  EXPECT_TRUE(part->gameObject().activeSelf());
  EXPECT_TRUE(animation->animatorEnabled());
}

TEST(UIBaseDescriptionTest, PlaceholdersAreReplacedByIndex) {
  const std::vector<std::string> two = {"Alice", "3"};
  const std::vector<std::string> none;
  struct Case {
    const char* text;
    const std::vector<std::string>* list;
    const char* expected;
  };
  const Case cases[] = {
      {"[[0]] caught [[1]] zavo, [[0]]!", &two, "Alice caught 3 zavo, Alice!"},
      {"[[2]] stays", &two, "[[2]] stays"},
      {"[[0]] stays", &none, "[[0]] stays"},
      {"[[0]] unchanged", nullptr, "[[0]] unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(UIBase::ConvertDescription(c.text, c.list), c.expected);
  }
  // The replacement contains its own placeholder. The expected text keeps one "[[0]]" at each
  // place, so inserted text must not be expanded again without end.
  const std::vector<std::string> selfReferring = {"[[0]]"};
  EXPECT_EQ(UIBase::ConvertDescription("a [[0]] b [[0]]", &selfReferring), "a [[0]] b [[0]]");
}

}  // namespace
}  // namespace kiv
