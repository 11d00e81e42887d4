// The animator on the stepped clock: bool parameters lead through transitions in the
// order they were added, the layer-0 state's normalised time grows with the frames (past
// 1 for a state that plays once, wrapping for a loop), and bad states are refused.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/animation/Animator.h"

namespace plat {
namespace {

TEST(AnimatorTest, ParametersDriveTransitionsAndTheStateTimeFollowsTheFrames) {
  Engine engine;
  auto object = GameObject::Create("Indicator");
  const auto animator = object->AddComponent<Animator>();
  animator->AddState("Idle", 1.0f, true);
  animator->AddState("Loading", 0.5f, true);
  animator->AddState("CompleteMessage", 0.5f);
  // Arguments are the state left, the state entered, the parameter, and the value it must have.
  // "Loading" names both a state and a parameter here.
  animator->AddTransition("Idle", "Loading", "Loading", true);
  animator->AddTransition("Loading", "Idle", "Loading", false);
  animator->AddAnyStateTransition("CompleteMessage", "CompleteMessage", true);
  animator->AddTransition("CompleteMessage", "Idle", "CompleteMessage", false);

  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the first state is the default";
  EXPECT_FALSE(animator->GetBool("Loading")) << "an unset parameter reads false";
  animator->SetBool("Loading", true);
  // The frame that takes a transition enters the new state at time 0 and adds none of its own
  // 0.125 s.
  engine.RunFrame(0.125f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Loading"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  // Five frames of 0.125 s make 0.625 s, which is 1.25 turns of the 0.5 s loop, so the wrapped
  // time reads 0.25.
  for (int i = 0; i < 5; ++i) engine.RunFrame(0.125f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f) << "a loop wraps: 1.25 turns";

  // Both ways out of Loading now hold. The one to Idle was added before the any-state one and
  // wins, and as a frame takes a single transition, CompleteMessage is reached one frame later,
  // from Idle.
  animator->SetBool("Loading", false);
  animator->SetBool("CompleteMessage", true);
  engine.RunFrame(0.125f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "the first transition that holds is taken";
  engine.RunFrame(0.125f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("CompleteMessage"));
  // Six frames are 0.75 s, or 1.5 lengths of the 0.5 s state. The parameter stays true throughout,
  // so an any-state transition into the state already playing would keep restarting it.
  for (int i = 0; i < 6; ++i) engine.RunFrame(0.125f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("CompleteMessage")) << "never left for itself";
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f) << "a single play runs on past 1";
  animator->SetBool("CompleteMessage", false);
  engine.RunFrame(0.125f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(1).name, "") << "only layer 0";

  object->SetActive(false);
  // With this parameter true the transition out of Idle would hold, so staying in Idle shows that
  // the inactive object is not stepped.
  animator->SetBool("Loading", true);
  engine.RunFrame(0.125f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle")) << "an inactive animator stands still";
}

TEST(AnimatorTest, RebindReturnsToTheDefaultStateWithEveryParameterCleared) {
  Engine engine;
  auto object = GameObject::Create("KeyIcon");
  const auto animator = object->AddComponent<Animator>();
  animator->AddState("Hidden", 1.0f);
  animator->AddState("Display", 1.0f);
  animator->AddTransition("Hidden", "Display", "IsDisplayKey", true);
  animator->SetBool("IsDisplayKey", true);
  // No transition reads this parameter; it shows that Rebind also clears parameters that lead
  // nowhere.
  animator->SetBool("Other", true);
  engine.RunFrame(0.25f);
  engine.RunFrame(0.25f);
  ASSERT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Display"));

  animator->Rebind();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_FALSE(animator->GetBool("IsDisplayKey"));
  EXPECT_FALSE(animator->GetBool("Other"));
  engine.RunFrame(0.25f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Hidden")) << "a cleared parameter leads nowhere";

  // A key shown a second time plays its display again from the start.
  animator->SetBool("IsDisplayKey", true);
  engine.RunFrame(0.25f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Display"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
}

TEST(AnimatorTest, BadStatesAndTransitionsAreRefused) {
  // This animator belongs to no object and no engine runs, so it is stepped by hand. Without
  // states it answers with false and an empty name instead of throwing.
  Animator animator;
  EXPECT_FALSE(animator.Play("None"));
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "");
  animator.Step(1.0f);
  EXPECT_THROW(animator.AddState("", 1.0f), std::invalid_argument);
  EXPECT_THROW(animator.AddState("Negative", -1.0f), std::invalid_argument);
  // Zero is accepted as a length, unlike -1. The refused duplicate leaves this first "A" in place,
  // and its time reads 1 before any step has been taken since it was added.
  animator.AddState("A", 0.0f);
  EXPECT_THROW(animator.AddState("A", 1.0f), std::invalid_argument);
  EXPECT_THROW(animator.AddTransition("A", "Missing", "p", true), std::invalid_argument);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "a state of no length is played through";
}

}  // namespace
}  // namespace plat
