// The skeleton's bones and animations as read from a skeleton JSON, and its animation
// state's tracks as the frame loop steps them.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SkeletonRenderer.h"
#include "platform/engine/Transform.h"

namespace plat {
namespace {

// A root rotated by 90 degrees with a child 100 units out along its x axis, a grandchild
// scaled, and two animations whose latest keys sit in different timelines.
constexpr const char* kSkeletonJson = R"({
  "skeleton": {"spine": "4.1"},
  "bones": [
    {"name": "root", "rotation": 90},
    {"name": "arm", "parent": "root", "x": 100},
    {"name": "hand", "parent": "arm", "x": 50, "y": 20, "scaleX": 2},
    {"name": "tip", "parent": "root", "x": -30, "y": 40}
  ],
  "animations": {
    "idle1": {"bones": {"arm": {"rotate": [{"value": 0}, {"time": 1.5, "value": 10}]}}},
    "hit": {"slots": {"a": {"attachment": [{"time": 0.25}]}}, "bones": {"hand": {"translate": [{"time": 0.5}]}}},
    "a": {}
  }
})";

// Positions are scaled by 0.01 and the root's quarter turn maps (x, y) to (-y, x). The arm's (100,
// 0) becomes (0, 1). The hand sits at (100 + 50, 20) in the root's space and lands at (-0.2, 1.5);
// its own scaleX does not move it. The tip's (-30, 40) becomes (-0.4, -0.3).
TEST(SkeletonDataTest, BonesReadAtTheSceneScaleWithTheirParentsPlacement) {
  const auto data = SkeletonData::FromJson(kSkeletonJson);
  struct Row {
    const char* bone;
    float x;
    float y;
  };
  // The root turns its children's x axis onto world y.
  const Row rows[] = {{"root", 0.0f, 0.0f}, {"arm", 0.0f, 1.0f}, {"hand", -0.2f, 1.5f}, {"tip", -0.4f, -0.3f}};
  for (const Row& row : rows) {
    const SkeletonBone* bone = data->FindBone(row.bone);
    ASSERT_NE(bone, nullptr) << row.bone;
    // A tolerance is needed because the sine and cosine of 90 degrees are not exact in floating
    // point.
    EXPECT_NEAR(bone->world.x, row.x, 1e-5f) << row.bone;
    EXPECT_NEAR(bone->world.y, row.y, 1e-5f) << row.bone;
  }
  EXPECT_EQ(data->FindBone("missing"), nullptr);
}

// In "hit" the slot key at 0.25 loses to the bone key at 0.5, so slot and bone timelines both have
// to be searched. The first key of "idle1" has no time and is accepted, and "a" has no timelines
// and lasts 0.
TEST(SkeletonDataTest, AnimationDurationIsTheLatestKeyOfAnyTimeline) {
  const auto data = SkeletonData::FromJson(kSkeletonJson);
  struct Row {
    const char* name;
    float duration;
  };
  for (const Row row : {Row{"idle1", 1.5f}, Row{"hit", 0.5f}, Row{"a", 0.0f}}) {
    const SkeletonAnimationInfo* animation = data->FindAnimation(row.name);
    ASSERT_NE(animation, nullptr) << row.name;
    EXPECT_FLOAT_EQ(animation->duration, row.duration) << row.name;
  }
  EXPECT_EQ(data->FindAnimation("fight1"), nullptr);
}

TEST(SkeletonDataTest, TextThatIsNoSkeletonFails) {
  // In turn: empty text, a top level that is no object, bones that are no list, a bone without a
  // name, a parent listed after its child, a coordinate that is no number, and animations that are
  // no object. Parents have to come first in the list. A parse error must surface as the same
  // exception type as a wrong shape.
  for (const char* text : {"", "[1]", "{\"bones\": 3}", "{\"bones\": [{\"x\": 1}]}",
                           "{\"bones\": [{\"name\": \"b\", \"parent\": \"later\"}, {\"name\": \"later\"}]}",
                           "{\"bones\": [{\"name\": \"b\", \"x\": \"one\"}]}", "{\"animations\": []}"}) {
    EXPECT_THROW((void)SkeletonData::FromJson(text), std::invalid_argument) << text;
  }
}

TEST(SkeletonAnimationStateTest, TrackZeroSetsReadsBackAndKeepsItsEntryForAnUnknownName) {
  SkeletonAnimationState state(SkeletonData::FromJson(kSkeletonJson));
  state.defaultMix = 0.1f;
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  SkeletonTrackEntry* first = state.SetAnimation(0, "idle1", true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->mixingFrom, "");
  EXPECT_FLOAT_EQ(first->mixDuration, 0.0f);  // nothing to mix from
  // The track time keeps growing to 2.0 while the looped animation time wraps: 2.0 - 1.5 = 0.5.
  state.Update(2.0f);
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->trackTime, 2.0f);
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->AnimationTime(), 0.5f);  // wrapped by 1.5 s

  // An unknown name returns null and leaves the playing entry alone, so a caller can't take null
  // to mean that the track is empty.
  EXPECT_EQ(state.SetAnimation(0, "fight1", false), nullptr);
  EXPECT_EQ(state.GetCurrent(0)->animationName, "idle1");

  SkeletonTrackEntry* hit = state.SetAnimation(0, "hit", false);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->mixingFrom, "idle1");
  // The mix time comes from defaultMix, because now there is an entry to mix from. The first entry
  // got 0 with the same setting.
  EXPECT_FLOAT_EQ(hit->mixDuration, 0.1f);
  EXPECT_FLOAT_EQ(hit->trackTime, 0.0f);
  EXPECT_FLOAT_EQ(hit->animationEnd, 0.5f);
  state.Update(0.75f);
  // Not looped, so 0.75 s is past the end at 0.5 s: the entry is complete but stays on the track
  // until it is cleared or replaced.
  EXPECT_TRUE(state.GetCurrent(0)->IsComplete());
  EXPECT_FLOAT_EQ(state.GetCurrent(0)->AnimationTime(), 0.5f);  // held at its end

  state.ClearTrack(0);
  EXPECT_EQ(state.GetCurrent(0), nullptr);
  EXPECT_EQ(SkeletonAnimationState().SetAnimation(0, "idle1", true), nullptr);  // no skeleton
}

// Two frames of 0.25 s bring the track to 0.5 s without a call to Update from the test. The arm's
// skeleton position (0, 1) is doubled by the object's scale and then moved by its position, giving
// (10, 2).
TEST(SkeletonRendererTest, FramesStepTheTracksAndBonesFollowTheObject) {
  Engine engine;
  auto object = GameObject::Create("Tackle");
  object->transform().set_localPosition({10.0f, 0.0f, 0.0f});
  object->transform().set_localScale({2.0f, 2.0f, 1.0f});
  auto renderer = object->AddComponent<SkeletonRenderer>();
  renderer->set_skeletonData(SkeletonData::FromJson(kSkeletonJson));
  ASSERT_NE(renderer->AnimationState()->SetAnimation(0, "idle1", true), nullptr);
  engine.RunFrame(0.25f);
  engine.RunFrame(0.25f);
  EXPECT_FLOAT_EQ(renderer->AnimationState()->GetCurrent(0)->trackTime, 0.5f);

  const auto arm = renderer->BoneWorldPosition("arm");
  ASSERT_TRUE(arm.has_value());
  EXPECT_NEAR(arm->x, 10.0f, 1e-5f);
  EXPECT_NEAR(arm->y, 2.0f, 1e-5f);
  // An unknown bone gives an empty optional, so it can't be mistaken for a bone at the origin.
  EXPECT_FALSE(renderer->BoneWorldPosition("nope").has_value());

  // A copy shares the skeleton but starts with empty tracks.
  const SkeletonRenderer copy(*renderer);
  // Equal pointers: the copy refers to the same skeleton data. Its animation state is its own, so
  // the "idle1" playing on the original does not show up in it.
  EXPECT_EQ(copy.skeletonData(), renderer->skeletonData());
  EXPECT_EQ(copy.AnimationState()->GetCurrent(0), nullptr);
  Object::Destroy(object);
  engine.RunFrame(0.0f);
}

}  // namespace
}  // namespace plat
