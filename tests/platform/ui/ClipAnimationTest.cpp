/*
 * Steps a ClipAnimation through quarter-second frames and checks state times, play flags, the
 * shown pose and the wait tasks after exact frame counts. The fixture holds the engine, a log sink
 * and the object last made by MakePlayer; a test steps that engine and reads the outcome back
 * through the player. Frames advance a playing state, while Evaluate and Sample show a pose
 * without a frame. Tests that make a player in every pass of a loop destroy its object at the end
 * of the pass, so that no earlier player is left when the next one steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/CancellationToken.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/animation/ClipAnimation.h"

namespace plat {
namespace {

// Frames of a quarter second: state lengths below are whole numbers of frames.
class ClipFixture : public ::testing::Test {
 protected:
  // Runs from the initializer of `engine`, before the later members exist; being static it cannot
  // touch them.
  static EngineSettings Settings() {
    EngineSettings s;
    // A quarter is exact in binary floating point, so four frames add up to exactly 1.0 and an end
    // is not missed by a rounding error.
    s.stepDelta = 0.25f;
    return s;
  }

  // Overwrites `object`, so a caller that still needs the previous object must destroy or keep it
  // before calling this again.
  std::shared_ptr<ClipAnimation> MakePlayer() {
    object = GameObject::Create("animated");
    return object->AddComponent<ClipAnimation>();
  }

  // Frames stepped until the task completed; -1 when it did not within `limit`.
  template <class T>
  int FramesUntilComplete(const Task<T>& task, int limit = 20) {
    // The check comes before the step, so a task that is already complete gives 0. When the result
    // is -1, `limit` + 1 frames have been stepped: 21 with the default.
    for (int frames = 0; frames <= limit; ++frames) {
      if (task.IsCompleted()) return frames;
      engine.StepFrame();
    }
    return -1;
  }

  // Declared before `object`, so it is destroyed after the fixture has let go of its reference to
  // the object.
  Engine engine{Settings()};
  MemoryLogSink log;
  std::shared_ptr<GameObject> object;
};

// One play of a single state. The expected time is frames * 0.25 * timeScale / length: 4 frames at
// scale 0.5 over 1 s give 0.5.
struct AdvanceCase {
  const char* label;
  float length;
  ClipWrapMode wrap;
  int frames;
  float timeScale;
  // Not wrapped for a looping state: 6 frames of a 1 s loop read 1.5, not 0.5. A state played once
  // is held at 1.0.
  float normalizedTime;
  bool playing;
};

TEST_F(ClipFixture, FramesAdvanceThePlayingStateByScaledTime) {
  const AdvanceCase cases[] = {
      {"once, half way", 1.0f, ClipWrapMode::Once, 2, 1.0f, 0.5f, true},
      {"once, at its end", 1.0f, ClipWrapMode::Once, 4, 1.0f, 1.0f, false},
      {"once holds its end", 1.0f, ClipWrapMode::Once, 7, 1.0f, 1.0f, false},
      {"loop runs into its second cycle", 1.0f, ClipWrapMode::Loop, 6, 1.0f, 1.5f, true},
      {"length 0 ends in the call that plays it", 0.0f, ClipWrapMode::Once, 0, 1.0f, 1.0f, false},
      {"looping length 0 stays at its end and plays on", 0.0f, ClipWrapMode::Loop, 3, 1.0f, 1.0f, true},
      {"half time scale", 1.0f, ClipWrapMode::Once, 4, 0.5f, 0.5f, true},
      {"time scale 0 stands still", 1.0f, ClipWrapMode::Once, 4, 0.0f, 0.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto player = MakePlayer();
    player->AddState("Clip", c.length, c.wrap);
    // Set in every row, so that no row runs at the scale of the row before it.
    Time::set_timeScale(c.timeScale);
    ASSERT_TRUE(player->TryPlay("Clip"));
    // With 0 frames nothing is stepped, so that row shows what TryPlay alone did to a state of
    // length 0.
    engine.StepFrames(c.frames);
    const ClipAnimationState* state = player->GetState("Clip");
    EXPECT_FLOAT_EQ(state->normalizedTime(), c.normalizedTime);
    EXPECT_EQ(state->isPlaying(), c.playing);
    EXPECT_EQ(player->IsPlaying(), c.playing);
    Object::DestroyImmediate(object);
  }
}

// The second Play call on a state that is either half way (2 frames, 0.5 s) or past its end (5
// frames, held at 1 s).
struct PlayCase {
  const char* label;
  bool isReset;
  // When false, a state that is still playing is left alone even if a reset is asked for; a
  // finished state is not held back by it and starts again.
  bool isEnableSameAnimPlay;
  int framesBefore;  // of a 1 s state before the second play
  float timeAfter;
  bool playingAfter;
};

TEST_F(ClipFixture, PlayOptionsDecideWhereAStateResumes) {
  const PlayCase cases[] = {
      {"reset restarts a playing state", true, true, 2, 0.0f, true},
      {"no reset goes on from where it stands", false, true, 2, 0.5f, true},
      {"same-state play refused leaves it running", true, false, 2, 0.5f, true},
      {"a finished state replays from its start", true, false, 5, 0.0f, true},
      {"a finished state played without reset ends at once", false, true, 5, 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto player = MakePlayer();
    player->AddState("Clip", 1.0f);
    player->TryPlay("Clip");
    engine.StepFrames(c.framesBefore);
    // True is expected in the refused row as well: the result does not tell whether the state was
    // restarted. MissingStateChangesNothing shows the false result.
    ASSERT_TRUE(player->Play("Clip", c.isReset, c.isEnableSameAnimPlay));
    // Read without a frame in between, so this is the time the call itself left behind.
    EXPECT_FLOAT_EQ(player->GetState("Clip")->time(), c.timeAfter);
    EXPECT_EQ(player->IsPlaying("Clip"), c.playingAfter);
    Object::DestroyImmediate(object);
  }
}

TEST_F(ClipFixture, PlayingAnotherStateStopsTheFirstWhereItStands) {
  auto player = MakePlayer();
  player->AddState("OpenUI", 1.0f);
  player->AddState("IdleUI", 2.0f, ClipWrapMode::Loop);
  player->TryPlay("OpenUI");
  engine.StepFrames(2);
  player->TryPlay("IdleUI");
  // Only IdleUI advances in this frame; OpenUI stays at the 0.5 it had reached when the other
  // state took over.
  engine.StepFrame();
  EXPECT_FALSE(player->IsPlaying("OpenUI"));
  EXPECT_FLOAT_EQ(player->GetState("OpenUI")->normalizedTime(), 0.5f);
  EXPECT_EQ(player->currentState()->name(), "IdleUI");
  // One frame of 0.25 s in a state of 2 s is 0.125 in normalized time.
  EXPECT_EQ(player->pose(), (ClipPose{"IdleUI", 0.125f}));
}

TEST_F(ClipFixture, DisabledAnimatorHoldsThePoseButEvaluateAppliesAtOnce) {
  auto player = MakePlayer();
  player->AddState("OpenUI", 1.0f);
  player->TryPlay("OpenUI");
  engine.StepFrames(2);
  ASSERT_EQ(player->pose(), (ClipPose{"OpenUI", 0.5f}));

  player->set_animatorEnabled(false);
  engine.StepFrames(3);
  EXPECT_FLOAT_EQ(player->GetState("OpenUI")->normalizedTime(), 0.5f) << "states do not advance";
  EXPECT_EQ(player->pose(), (ClipPose{"OpenUI", 0.5f})) << "the last pose is held";

  // The end pose shown in the same call, without a frame: play, jump to the end, evaluate.
  player->AddState("CloseUI", 1.0f);
  player->TryPlay("CloseUI");
  // Moves the state's time only. The pose is a separate value that stays as it was until something
  // applies the state to it.
  player->GetState("CloseUI")->set_normalizedTime(1.0f);
  EXPECT_EQ(player->pose(), (ClipPose{"OpenUI", 0.5f})) << "setting the time alone shows nothing";
  // An advance of zero still applies the current time to the pose, and it also ends a state that
  // stands at its end, so CloseUI no longer plays afterwards.
  player->Evaluate(0.0f);
  EXPECT_EQ(player->pose(), (ClipPose{"CloseUI", 1.0f}));
  EXPECT_FALSE(player->IsPlaying("CloseUI"));
}

TEST_F(ClipFixture, InactiveObjectDoesNotAdvance) {
  auto player = MakePlayer();
  player->AddState("Clip", 1.0f);
  player->TryPlay("Clip");
  engine.StepFrame();
  object->SetActive(false);
  engine.StepFrames(4);
  EXPECT_FLOAT_EQ(player->GetState("Clip")->time(), 0.25f);
  object->SetActive(true);
  // The four frames spent inactive are not made up for: the time goes from 0.25 to 0.5, one
  // frame's worth.
  engine.StepFrame();
  EXPECT_FLOAT_EQ(player->GetState("Clip")->time(), 0.5f);
}

// A missing name is an ordinary answer, not an error: the calls return false or null, the state
// that was playing goes on, and nothing is logged.
TEST_F(ClipFixture, MissingStateChangesNothing) {
  auto player = MakePlayer();
  player->AddState("OpenUI", 1.0f);
  player->TryPlay("OpenUI");
  engine.StepFrame();
  EXPECT_FALSE(player->HasState("IdleUI"));
  EXPECT_EQ(player->GetState("IdleUI"), nullptr);
  EXPECT_FALSE(player->TryPlay("IdleUI"));
  EXPECT_FALSE(player->Play("IdleUI", true, true));
  EXPECT_FALSE(player->CrossFade("IdleUI", 0.25f));
  EXPECT_EQ(player->currentState()->name(), "OpenUI");
  EXPECT_TRUE(player->IsPlaying("OpenUI"));
  EXPECT_TRUE(log.messages().empty());
}

// CrossFade resumes a state from its present time, whether it is playing or was stopped part way,
// and starts again at 0 only when the state had completed.
TEST_F(ClipFixture, CrossFadeRestartsOnlyAStateThatRanToItsEnd) {
  auto player = MakePlayer();
  player->AddState("Default", 1.0f, ClipWrapMode::Loop);
  player->AddState("Cast", 0.5f);
  player->TryPlay("Default");
  engine.StepFrames(2);
  ASSERT_TRUE(player->CrossFade("Default", 0.25f));
  EXPECT_FLOAT_EQ(player->GetState("Default")->time(), 0.5f) << "a playing state goes on";

  ASSERT_TRUE(player->CrossFade("Cast", 0.25f));
  // Two frames are enough for the 0.5 s of Cast; the third makes sure it stays completed.
  engine.StepFrames(3);  // Cast runs to its end; Default was stopped at 0.5
  ASSERT_TRUE(player->GetState("Cast")->isCompleted());
  ASSERT_TRUE(player->CrossFade("Default", 0.25f));
  EXPECT_FLOAT_EQ(player->GetState("Default")->time(), 0.5f) << "stopped part way: goes on from there";
  ASSERT_TRUE(player->CrossFade("Cast", 0.25f));
  EXPECT_FLOAT_EQ(player->GetState("Cast")->time(), 0.0f) << "ran to its end: plays again";
  EXPECT_TRUE(player->IsPlaying("Cast"));
  // The other state is stopped within the call, not after the 0.25 s of the fade.
  EXPECT_FALSE(player->IsPlaying("Default"));
}

TEST_F(ClipFixture, TimeSetByHandSurvivesACrossFadeAndShowsWhenSampled) {
  const float targets[] = {0.0f, 0.5f, 1.0f};
  for (float target : targets) {
    SCOPED_TRACE(target);
    auto player = MakePlayer();
    player->AddState("Clip", 1.0f);
    player->TryPlay("Clip");
    engine.StepFrames(5);  // ran to its end
    // A time set by hand takes the state out of its completed condition, even at 1.0. Otherwise
    // the CrossFade below would restart it and the pose would show 0.
    player->GetState("Clip")->set_normalizedTime(target);
    player->CrossFade("Clip", 0.0f);
    // Shows the set time in the pose with no frame stepped, so the target is not moved on by a
    // quarter second first.
    player->Sample();
    player->Stop("Clip");
    EXPECT_EQ(player->pose(), (ClipPose{"Clip", target}));
    engine.StepFrames(2);
    EXPECT_FLOAT_EQ(player->GetState("Clip")->normalizedTime(), target) << "paused where it was set";
    Object::DestroyImmediate(object);
  }
}

TEST_F(ClipFixture, StopKeepsTimesAndRewindGoesBackToTheStart) {
  auto player = MakePlayer();
  player->AddState("Clip", 1.0f);
  player->TryPlay("Clip");
  engine.StepFrames(3);
  player->Stop();
  engine.StepFrames(2);
  EXPECT_FALSE(player->IsPlaying());
  EXPECT_FLOAT_EQ(player->GetState("Clip")->time(), 0.75f);
  // Moves the time back without starting the state, so the player is still not playing afterwards.
  player->Rewind("Clip");
  EXPECT_FLOAT_EQ(player->GetState("Clip")->normalizedTime(), 0.0f);
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipFixture, BackwardsPlayStopsAtTheStart) {
  auto player = MakePlayer();
  // The returned reference is the player's own state: the speed set through it below acts on the
  // following frames.
  ClipAnimationState& state = player->AddState("Clip", 1.0f);
  player->TryPlay("Clip");
  engine.StepFrames(2);
  state.set_speed(-1.0f);
  // Two frames bring the time from 0.5 back to 0; the other two check that it stops there and does
  // not go negative.
  engine.StepFrames(4);
  EXPECT_FLOAT_EQ(state.time(), 0.0f);
  EXPECT_FALSE(state.isPlaying());
}

// Each refused call must throw and leave the player as it was. NaN needs a check of its own, since
// a comparison such as `length < 0` is false for it.
TEST_F(ClipFixture, InvalidDefinitionsAreRefused) {
  auto player = MakePlayer();
  player->AddState("Clip", 1.0f);
  struct Bad {
    const char* label;
    std::function<void()> act;
  };
  const Bad cases[] = {
      {"empty name", [&] { player->AddState("", 1.0f); }},
      {"taken name", [&] { player->AddState("Clip", 2.0f); }},
      {"negative length", [&] { player->AddState("Other", -0.5f); }},
      {"length not a number", [&] { player->AddState("Other", std::nanf("")); }},
      {"time not a number", [&] { player->GetState("Clip")->set_normalizedTime(std::nanf("")); }},
      {"endless speed", [&] { player->GetState("Clip")->set_speed(INFINITY); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_THROW(c.act(), std::invalid_argument);
  }
  EXPECT_EQ(player->stateCount(), 1);
  // Still 1.0, so the refused second definition of the name did not replace the first one's length
  // of 2.0.
  EXPECT_FLOAT_EQ(player->GetState("Clip")->length(), 1.0f);
}

TEST_F(ClipFixture, RemovedCurrentStateLeavesNoCurrentState) {
  auto player = MakePlayer();
  player->AddState("Clip", 1.0f);
  player->TryPlay("Clip");
  EXPECT_TRUE(player->RemoveState("Clip"));
  EXPECT_FALSE(player->RemoveState("Clip"));
  EXPECT_EQ(player->currentState(), nullptr);
  // A frame must also pass without trouble when the player has no current state.
  engine.StepFrame();
  EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipFixture, CloneHasTheStatesStoppedAtTheirStart) {
  auto original = GameObject::CreateTemplate("row");
  auto player = original->AddComponent<ClipAnimation>();
  player->AddState("Entry", 0.5f).set_speed(2.0f);
  player->AddState("Idle", 1.0f, ClipWrapMode::Loop);
  player->set_animatorEnabled(false);
  player->TryPlay("Entry");
  // The animator is off, so this call moves the template by hand: 0.125 s at speed 2 gives a time
  // of 0.25, which the copy must not take over.
  player->Evaluate(0.125f);

  auto copy = GameObject::Instantiate(*original);
  auto cloned = copy->GetComponent<ClipAnimation>();
  ASSERT_NE(cloned, nullptr);
  EXPECT_EQ(cloned->stateCount(), 2);
  EXPECT_FLOAT_EQ(cloned->GetState("Entry")->speed(), 2.0f);
  EXPECT_EQ(cloned->GetState("Idle")->wrapMode(), ClipWrapMode::Loop);
  EXPECT_FLOAT_EQ(cloned->GetState("Entry")->time(), 0.0f);
  EXPECT_FALSE(cloned->IsPlaying());
  EXPECT_EQ(cloned->currentState(), nullptr);
  EXPECT_FALSE(cloned->animatorEnabled());

  // The copy took over the disabled animator, and without this the frame below would not advance
  // it. One frame at speed 2 then gives 0.5 s.
  cloned->set_animatorEnabled(true);
  cloned->TryPlay("Entry");
  engine.StepFrame();
  EXPECT_FLOAT_EQ(player->GetState("Entry")->time(), 0.25f) << "the template is untouched";
  EXPECT_FLOAT_EQ(cloned->GetState("Entry")->time(), 0.5f);
}

// `frames` counts the steps until the wait is seen complete. A state of 0.25 s needs 2: the first
// check finds it playing, the frame then ends it, and the second check sees that.
struct WaitCase {
  const char* label;
  float length;  // negative: the state is missing
  int frames;
};

TEST_F(ClipFixture, WaitForEndCompletesAtTheFirstCheckAfterTheEnd) {
  // Checks run at the Update timing, before the frame advances the player.
  const WaitCase cases[] = {
      {"missing state: the first check", -1.0f, 1},
      {"length 0: the first check", 0.0f, 1},
      {"one frame long", 0.25f, 2},
      {"two frames long", 0.5f, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto player = MakePlayer();
    if (c.length >= 0.0f) player->AddState("OpenUI", c.length);
    Task<> wait = ClipAnimation::PlayToEndAsync(player, "OpenUI");
    EXPECT_FALSE(wait.IsCompleted()) << "never completes in the call";
    EXPECT_EQ(FramesUntilComplete(wait), c.frames);
    EXPECT_TRUE(wait.IsCompletedSuccessfully());
    Object::DestroyImmediate(object);
  }
}

// The state lasts 40 frames, so neither wait can end by itself here. Both watch the same state,
// but only the one holding the token is cancelled.
TEST_F(ClipFixture, WaitEndsWithCancellationOrWhenThePlayerGoes) {
  auto player = MakePlayer();
  player->AddState("OpenUI", 10.0f);
  CancellationTokenSource cts;
  Task<> canceled = ClipAnimation::PlayToEndAsync(player, "OpenUI", cts.Token());
  Task<> orphaned = ClipAnimation::WaitForEndAsync(player, "OpenUI");
  engine.StepFrames(2);
  cts.Cancel();
  engine.StepFrame();
  EXPECT_TRUE(canceled.IsCanceled());
  EXPECT_FALSE(orphaned.IsCompleted());

  // The test still holds `player`, so the wait goes by the destruction of the object and not by
  // the last reference. It then ends as a success.
  Object::Destroy(object);
  EXPECT_EQ(FramesUntilComplete(orphaned), 2) << "destroyed at the end of the frame, seen at the next check";
  EXPECT_TRUE(orphaned.IsCompletedSuccessfully());

  // The player is already destroyed, which alone would end the wait successfully; a token
  // cancelled beforehand takes precedence, and does so within the call.
  Task<> already = ClipAnimation::WaitForEndAsync(player, "OpenUI", CancellationToken::Canceled());
  EXPECT_TRUE(already.IsCanceled());
}

TEST_F(ClipFixture, WaitOnAStoppedStateOnlyEndsThroughItsToken) {
  auto player = MakePlayer();
  player->AddState("OpenUI", 0.5f);
  CancellationTokenSource cts;
  Task<> wait = ClipAnimation::PlayToEndAsync(player, "OpenUI", cts.Token());
  player->Stop();
  // A stopped state has not reached its end, so the wait stays open for 11 frames, 2.75 s,
  // although the state is only 0.5 s long.
  EXPECT_EQ(FramesUntilComplete(wait, 10), -1);
  cts.Cancel();
  engine.StepFrame();
  EXPECT_TRUE(wait.IsCanceled());
}

}  // namespace
}  // namespace plat
