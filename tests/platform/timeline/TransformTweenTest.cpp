// Transform tweens: a move to a world position under a moved parent, a scale, both at
// their ends on the frame their durations end, a token that kills them where they stand,
// and a destroyed transform that ends them.

#include "platform/timeline/TransformTween.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace plat {
namespace {

class TransformTweenFixture : public ::testing::Test {
 protected:
  static EngineSettings Settings() {
    EngineSettings s;
    s.stepDelta = 0.25f;
    return s;
  }
  // The parent's offset and scale make local and world values differ: the child starts at local
  // zero but at world x 100, and one local unit is two world units. A move that mixed up the two
  // spaces would miss its target.
  void SetUp() override {
    parent = GameObject::Create("Parent");
    parent->transform().set_position({100.0f, 0.0f, 0.0f});
    parent->transform().set_localScale({2.0f, 2.0f, 2.0f});
    child = GameObject::Create("Icon", parent.get());
    child->transform().set_localPosition({0.0f, 0.0f, 0.0f});
  }

  Engine engine{Settings()};
  std::shared_ptr<GameObject> parent;
  std::shared_ptr<GameObject> child;
};

TEST_F(TransformTweenFixture, MoveReachesTheWorldPositionAndScaleItsLocalScaleEachOnItsOwnClock) {
  Transform& icon = child->transform();
  auto move = TransformTween::MoveTo(icon, {140.0f, 80.0f, 0.0f}, 0.5f);
  move->SetEase(&TweenEase::Linear);
  auto scale = TransformTween::ScaleTo(icon, {0.0f, 0.0f, 0.0f}, 1.0f);
  scale->SetEase(&TweenEase::Linear);
  // Only the scale tween is awaited. The move runs without a task and ends after two frames, while
  // this task stays open until the scale ends on the fourth.
  auto both = TransformTween::PlayAsync(scale, {});
  engine.StepFrame();
  // From world x 100 to 140, half the duration gives 120; in the parent's space the same point is
  // 10.
  EXPECT_NEAR(icon.position().x, 120.0f, 1e-4f) << "half way in world space, whatever the parent's scale";
  EXPECT_NEAR(icon.position().y, 40.0f, 1e-4f);
  engine.StepFrame();
  EXPECT_EQ(icon.position(), glm::vec3(140.0f, 80.0f, 0.0f));
  EXPECT_FALSE(move->IsActive());
  EXPECT_NEAR(icon.localScale().x, 0.5f, 1e-6f) << "the scale goes on after the move";
  EXPECT_FALSE(both.IsCompleted());
  engine.StepFrames(2);
  EXPECT_EQ(icon.localScale(), glm::vec3(0.0f));
  ASSERT_TRUE(both.IsCompleted());
  // Rethrows whatever ended the task, so a plain return shows a normal finish.
  both.Result();
}

TEST_F(TransformTweenFixture, ACancelledTokenKillsTheTweenWhereItStands) {
  Transform& icon = child->transform();
  CancellationTokenSource cts;
  auto tween = TransformTween::MoveTo(icon, {200.0f, 0.0f, 0.0f}, 1.0f);
  tween->SetEase(&TweenEase::Linear);
  auto play = TransformTween::PlayAsync(tween, cts.Token());
  engine.StepFrame();
  cts.Cancel();
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(tween->IsComplete());
  engine.StepFrames(4);
  // One frame of four covers a quarter of the way from 100 to 200. The frames after the cancel add
  // nothing.
  EXPECT_NEAR(icon.position().x, 125.0f, 1e-4f) << "left where the kill found it";
  ASSERT_TRUE(play.IsCompleted());
  EXPECT_THROW(play.Result(), OperationCanceledException);

  // A token cancelled before the start: the tween never moves the transform.
  auto late = TransformTween::ScaleTo(icon, {3.0f, 3.0f, 3.0f}, 0.5f);
  // The token is already cancelled here, so the tween is killed at once and the scale keeps its
  // initial 1.0.
  auto refused = TransformTween::PlayAsync(late, cts.Token());
  engine.StepFrames(3);
  EXPECT_EQ(icon.localScale(), glm::vec3(1.0f));
  EXPECT_FALSE(late->IsActive());
  EXPECT_THROW(refused.Result(), OperationCanceledException);
}

TEST_F(TransformTweenFixture, ADestroyedTransformEndsItsTweens) {
  auto tween = TransformTween::MoveTo(child->transform(), {0.0f, 50.0f, 0.0f}, 1.0f);
  auto play = TransformTween::PlayAsync(tween, {});
  engine.StepFrame();
  // The fixture still holds the child, so the tween has to notice the destruction itself. Unlike a
  // cancelled token, this ends the task without an exception, though the tween does not count as
  // complete.
  Object::DestroyImmediate(child);
  engine.StepFrames(2);
  EXPECT_FALSE(tween->IsActive());
  EXPECT_FALSE(tween->IsComplete());
  ASSERT_TRUE(play.IsCompleted());
  play.Result();
}

}  // namespace
}  // namespace plat
