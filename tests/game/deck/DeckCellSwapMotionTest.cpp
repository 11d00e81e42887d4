// The cell's swap motion on the stepped clock: the parts' local transforms read and written
// (a missing part reads as unit scale and zero position and ignores writes), the scale and
// move tweens frame by frame against the quadratic ease-out, a missing part finishing at
// once, and a cancel stopping the tweens where they stand.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/deck/cell/FishingDeckCell.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/timeline/Tween.h"

namespace nerolu {
namespace {

// With a duration of 0.2 s this step samples the tweens at t = 0.25, 0.5, 0.75 and 1.
constexpr float kStep = 0.05f;
constexpr float kDuration = 0.2f;  // four frames

/// The quadratic ease-out, written out on its own.
float EaseOut(float t) { return 1.0f - (1.0f - t) * (1.0f - t); }
// Expected value of a tween at progress t. From 0.5 to 0 at t = 0.5 the ease gives 0.75, so the
// result is 0.5 - 0.5 × 0.75 = 0.125.
glm::vec3 Along(glm::vec3 from, glm::vec3 to, float t) { return from + (to - from) * EaseOut(t); }

void ExpectNear(glm::vec3 actual, glm::vec3 expected, const std::string& what) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " [" << i << "]";
}

// Holds one cell, its four parts and the engine that steps them. The members are public because
// the motion cases reach them through a plain fixture reference, which protected access would
// refuse even from a derived class.
class DeckCellSwapMotionTest : public ::testing::Test {
 public:
  void SetUp() override { NewCell(); }
  /// A fresh cell without parts (the previous one is destroyed).
  void NewCell() {
    // Null on the first call, from SetUp. On later calls the part pointers still refer to the old
    // cell's parts until AddAllParts replaces them.
    if (object) plat::Object::Destroy(object);
    object = plat::GameObject::Create("Cell");
    cell = object->AddComponent<FishingDeckCell>();
    cell->deckPosition = 2;
  }
  /// Adds the named part under the cell at a known scale and position.
  std::shared_ptr<plat::Transform> AddPart(kiv::ComponentLink<plat::Transform>& link, const char* name) {
    auto part = plat::GameObject::Create(name, object.get());
    // An aliasing pointer: it points at the transform but shares ownership of the game object, so
    // the object lives as long as the transform is held.
    std::shared_ptr<plat::Transform> transform(part, &part->transform());
    // Both values differ from the unit scale and zero position a missing part reports, so a read
    // that fell back to those would show.
    transform->set_localScale({0.5f, 0.5f, 1.0f});
    transform->set_localPosition({1.0f, -2.0f, 0.0f});
    link.Set(transform);
    return transform;
  }
  // All four parts start from the same scale and position, which lets one expected value serve for
  // each part a motion must not touch.
  void AddAllParts() {
    landPart = AddPart(cell->land, "Land");
    tacklePart = AddPart(cell->tackle, "Tackle");
    bubblePart = AddPart(cell->bubble, "Bubble");
    sprayPart = AddPart(cell->spray, "Spray");
  }
  void Frame() { engine.RunFrame(kStep); }

  // Declared before the objects, so it outlives them when the fixture is destroyed.
  plat::Engine engine;
  std::shared_ptr<plat::GameObject> object;
  std::shared_ptr<FishingDeckCell> cell;
  std::shared_ptr<plat::Transform> landPart, tacklePart, bubblePart, sprayPart;
};

struct MotionCase {
  const char* name;
  /// The part the motion moves (picked from the fixture).
  std::function<std::shared_ptr<plat::Transform>(DeckCellSwapMotionTest&)> part;
  // One signature for all motions, so the tests can loop over them; the scale-only ones ignore the
  // position argument.
  std::function<plat::Task<>(FishingDeckCell&, glm::vec3, glm::vec3, plat::CancellationToken)> start;
  bool moves;  // also tweens the local position
};

class DeckCellSwapMotionCases : public DeckCellSwapMotionTest {
 public:
  // The part getters take the fixture as an argument and capture nothing, so they read the
  // pointers when called, after NewCell and AddAllParts have replaced them.
  static std::vector<MotionCase> Cases() {
    return {
        {"land scale", [](DeckCellSwapMotionTest& t) { return t.landPart; },
         [](FishingDeckCell& c, glm::vec3 s, glm::vec3, plat::CancellationToken k) {
           return c.AnimateLandScaleAsync(s, kDuration, k);
         },
         false},
        {"tackle scale", [](DeckCellSwapMotionTest& t) { return t.tacklePart; },
         [](FishingDeckCell& c, glm::vec3 s, glm::vec3, plat::CancellationToken k) {
           return c.AnimateTackleScaleAsync(s, kDuration, k);
         },
         false},
        {"tackle scale and position", [](DeckCellSwapMotionTest& t) { return t.tacklePart; },
         [](FishingDeckCell& c, glm::vec3 s, glm::vec3 p, plat::CancellationToken k) {
           return c.AnimateTackleScaleAndPositionAsync(s, p, kDuration, k);
         },
         true},
        {"bubble scale and position", [](DeckCellSwapMotionTest& t) { return t.bubblePart; },
         [](FishingDeckCell& c, glm::vec3 s, glm::vec3 p, plat::CancellationToken k) {
           return c.AnimateBubbleScaleAndPositionAsync(s, p, kDuration, k);
         },
         true},
        {"spray scale and position", [](DeckCellSwapMotionTest& t) { return t.sprayPart; },
         [](FishingDeckCell& c, glm::vec3 s, glm::vec3 p, plat::CancellationToken k) {
           return c.AnimateSprayScaleAndPositionAsync(s, p, kDuration, k);
         },
         true},
    };
  }
};

TEST_F(DeckCellSwapMotionCases, EachPartFollowsTheEaseFrameByFrameAndCompletesAtTheEnd) {
  const glm::vec3 fromScale{0.5f, 0.5f, 1.0f}, fromPosition{1.0f, -2.0f, 0.0f};
  const glm::vec3 toScale{0.0f, 0.0f, 1.0f}, toPosition{-3.0f, 4.0f, 0.0f};
  for (const auto& k : Cases()) {
    SCOPED_TRACE(k.name);
    // A fresh cell for each motion; otherwise the second tackle case would start from the scale at
    // which the first one ended.
    NewCell();
    AddAllParts();
    const auto part = k.part(*this);
    // The motion starts with the call itself, not with the first frame: after one frame the part
    // must already stand at t = 0.25.
    plat::Task<> motion = k.start(*cell, toScale, toPosition, {});
    for (int frame = 1; frame <= 4; ++frame) {
      EXPECT_FALSE(motion.IsCompleted()) << "before frame " << frame;
      Frame();
      // At frame 1, t = 0.05 / 0.2 = 0.25 and the ease gives 0.4375, so the x scale is 0.5 - 0.5 ×
      // 0.4375 = 0.28125 and a moving part's x is 1 - 4 × 0.4375 = -0.75.
      const float t = static_cast<float>(frame) * kStep / kDuration;
      ExpectNear(part->localScale(), Along(fromScale, toScale, t), "scale at frame " + std::to_string(frame));
      // A scale-only motion must leave the position at its start for the whole run.
      ExpectNear(part->localPosition(), k.moves ? Along(fromPosition, toPosition, t) : fromPosition,
                 "position at frame " + std::to_string(frame));
    }
    // The part reaches its target on the fourth frame, but the task is only required to be
    // complete after this fifth one.
    Frame();
    EXPECT_TRUE(motion.IsCompletedSuccessfully()) << "the tweens have ended";
    ExpectNear(part->localScale(), toScale, "end scale");
    // The count belongs to the runner, not to this cell, so a tween left behind would also disturb
    // the cases that follow.
    EXPECT_EQ(plat::TweenRunner::ActiveCount(), 0);
    // The other parts stand still.
    for (const auto& other : {landPart, tacklePart, bubblePart, sprayPart})
      if (other != part) ExpectNear(other->localScale(), fromScale, "untouched part");
  }
}

TEST_F(DeckCellSwapMotionCases, AMissingPartReadsAsUnitAndZeroIgnoresWritesAndFinishesAtOnce) {
  // No part at all: every read is the unit scale or the zero position.
  const glm::vec3 unit{1.0f}, zero{0.0f}, target{0.0f, 0.0f, 1.0f};
  for (const glm::vec3 v : {cell->LandLocalScale(), cell->TackleLocalScale(), cell->BubbleLocalScale(),
                            cell->SprayLocalScale()})
    ExpectNear(v, unit, "scale of a missing part");
  for (const glm::vec3 v : {cell->LandLocalPosition(), cell->TackleLocalPosition(), cell->BubbleLocalPosition(),
                            cell->SprayLocalPosition()})
    ExpectNear(v, zero, "position of a missing part");
  // The values written differ from the unit scale and the zero position, so a write kept anywhere
  // in the cell would show in the reads below.
  cell->SetLandLocalScale(target);
  cell->SetTackleLocalScale(target);
  cell->SetTackleLocalPosition({5, 5, 5});
  cell->SetBubbleLocalScale(target);
  cell->SetBubbleLocalPosition({5, 5, 5});
  cell->SetSprayLocalScale(target);
  cell->SetSprayLocalPosition({5, 5, 5});
  ExpectNear(cell->TackleLocalScale(), unit, "a write to a missing part does nothing");
  ExpectNear(cell->SprayLocalPosition(), zero, "a write to a missing part does nothing");
  for (const auto& k : Cases()) {
    SCOPED_TRACE(k.name);
    plat::Task<> motion = k.start(*cell, target, {3, 3, 0}, {});
    // Checked before any frame runs: awaiting a motion of a missing part must not cost a frame.
    EXPECT_TRUE(motion.IsCompletedSuccessfully()) << "nothing to wait for";
  }
  EXPECT_EQ(plat::TweenRunner::ActiveCount(), 0);

  // With the parts in place the reads and writes reach them.
  AddAllParts();
  // The same cell was read and written while it had no parts, so these calls also show that it
  // looks up its links each time and has not remembered them as missing.
  cell->SetTackleLocalPosition({7.0f, 8.0f, 0.0f});
  cell->SetSprayLocalScale(target);
  cell->SetLandLocalScale({2.0f, 2.0f, 1.0f});
  ExpectNear(tacklePart->localPosition(), {7.0f, 8.0f, 0.0f}, "tackle position written");
  ExpectNear(sprayPart->localScale(), target, "spray scale written");
  ExpectNear(cell->LandLocalScale(), {2.0f, 2.0f, 1.0f}, "land scale read back");
  // The part's own start position, not the (5, 5, 5) written while it was missing: ignored writes
  // are not applied later.
  ExpectNear(cell->BubbleLocalPosition(), {1.0f, -2.0f, 0.0f}, "bubble position read");
}

TEST_F(DeckCellSwapMotionTest, ACancelKillsTheTweensWhereTheyStand) {
  AddAllParts();
  plat::CancellationTokenSource cancel;
  plat::Task<> motion = cell->AnimateBubbleScaleAndPositionAsync({0, 0, 1}, {-3, 4, 0}, kDuration, cancel.Token());
  Frame();
  Frame();
  // Copied before the cancel. After two frames t is 0.5 and the ease 0.75, so the scale is (0.125,
  // 0.125, 1) and the position (-2, 2.5, 0).
  const glm::vec3 scale = bubblePart->localScale(), position = bubblePart->localPosition();
  ExpectNear(scale, Along({0.5f, 0.5f, 1.0f}, {0, 0, 1}, 0.5f), "half way");
  cancel.Cancel();
  // No frame lies between the cancel and this check, so the tweens must be stopped inside Cancel
  // itself.
  EXPECT_EQ(plat::TweenRunner::ActiveCount(), 0) << "both tweens are killed at once";
  // Only two frames of the motion were left, so four are enough for a surviving tween to reach its
  // target and fail the checks below.
  for (int i = 0; i < 4; ++i) Frame();
  ASSERT_TRUE(motion.IsCompleted());
  EXPECT_TRUE(motion.IsCanceled());
  ExpectNear(bubblePart->localScale(), scale, "the scale stays where the cancel found it");
  ExpectNear(bubblePart->localPosition(), position, "the position stays where the cancel found it");

  // A token cancelled before the start leaves the part untouched.
  plat::CancellationTokenSource already;
  already.Cancel();
  // The call still returns a task, which ends as cancelled; the caller learns of it there and not
  // through an exception from the call.
  plat::Task<> late = cell->AnimateTackleScaleAndPositionAsync({0, 0, 1}, {9, 9, 0}, kDuration, already.Token());
  // One frame more than the full motion takes, so a late start would be seen.
  for (int i = 0; i < 5; ++i) Frame();
  ASSERT_TRUE(late.IsCompleted());
  EXPECT_TRUE(late.IsCanceled());
  ExpectNear(tacklePart->localScale(), {0.5f, 0.5f, 1.0f}, "not started");
  EXPECT_EQ(plat::TweenRunner::ActiveCount(), 0);
}

}  // namespace
}  // namespace nerolu
