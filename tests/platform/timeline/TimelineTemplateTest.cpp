// A timeline read from its template: skeletal-animation clips with their animation
// reference (empty until a page sets one, which the played asset then carries), clips of
// other kinds without an asset, and signal markers that reach the director's receivers
// with their signal's name, beside plain markers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/SkeletonAnimationClipAsset.h"
#include "platform/timeline/TimelineAsset.h"
#include "platform/timeline/TimelineComponentTypes.h"

namespace plat {
namespace {

/// Records the signal names (or the marker names of plain markers) it is told of.
class SignalLog : public Behaviour, public INotificationReceiver {
 public:
  // The cast is null for a plain marker, and an emitter may carry no signal asset; both fall back
  // to the marker's own name. The "signal:" prefix keeps the two kinds apart in one list.
  void OnNotify(PlayableDirector&, const Marker& notification) override {
    const auto* emitter = dynamic_cast<const SignalEmitter*>(&notification);
    names.push_back(emitter && emitter->asset ? "signal:" + emitter->asset->name : notification.name);
  }
  std::vector<std::string> names;
};

// Leaves out optional keys on purpose: "first" has no animation or loop, "plain" has no signal,
// and only "end" sets emitOnce. The tests read the defaults from these gaps. The last marker lies
// exactly at the duration, 1.0.
const nlohmann::json kMintTimeline = nlohmann::json::parse(R"({
  "duration": 1.0,
  "markers": [{"name": "start", "time": 0.0, "signal": "OnStart"},
              {"name": "plain", "time": 0.5},
              {"name": "end", "time": 1.0, "signal": "OnFinish", "emitOnce": true}],
  "tracks": [{"name": "Spine_Animation_Track",
              "clips": [{"name": "first", "start": 0.0, "duration": 0.5, "kind": "SkeletonAnimation"},
                        {"name": "second", "start": 0.5, "duration": 0.5, "kind": "SkeletonAnimation",
                         "animation": "Tackle_L", "loop": true},
                        {"name": "other", "start": 0.0, "duration": 1.0, "kind": "Activation"}]}]
})");

TEST(TimelineTemplateTest, SkeletalClipsKeepAnAnimationReferenceThatAPageMaySet) {
  const auto timeline = TimelineComponentTypes::ReadTimeline(kMintTimeline);
  const auto track = timeline->FindTrack("Spine_Animation_Track");
  ASSERT_NE(track, nullptr);
  ASSERT_EQ(track->clips.size(), 3u);
  // The clip's kind decides the asset's type. Both skeletal clips get a
  // SkeletonAnimationClipAsset, even "first", which names no animation and so has a null
  // reference. The Activation clip gets no asset, so code that walks the clips must expect null.
  const auto first = std::dynamic_pointer_cast<SkeletonAnimationClipAsset>(track->clips[0].asset);
  const auto second = std::dynamic_pointer_cast<SkeletonAnimationClipAsset>(track->clips[1].asset);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->animationReference, nullptr);
  EXPECT_FALSE(first->loop);
  ASSERT_NE(second->animationReference, nullptr);
  EXPECT_EQ(second->animationReference->animationName, "Tackle_L");
  EXPECT_TRUE(second->loop);
  EXPECT_DOUBLE_EQ(track->clips[1].start, 0.5);
  EXPECT_DOUBLE_EQ(track->clips[1].end(), 1.0);
  EXPECT_EQ(track->clips[2].asset, nullptr);

  // A reference set before the play is the one the director's asset holds.
  Engine engine;
  auto object = GameObject::Create("director");
  auto director = object->AddComponent<PlayableDirector>();
  director->set_playableAsset(timeline);
  auto reference = std::make_shared<AnimationReferenceAsset>();
  reference->name = "colorMix";
  // Set after the director was given the timeline. It still shows up through playableAsset()
  // because the director holds the same clip objects, not a copy of them.
  first->animationReference = reference;
  const auto played = std::dynamic_pointer_cast<TimelineAsset>(director->playableAsset());
  ASSERT_NE(played, nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<SkeletonAnimationClipAsset>(played->FindTrack("Spine_Animation_Track")->clips[0].asset)
                ->animationReference,
            reference);
}

// The markers belong to the timeline and not to a track, so they go to receivers on the director's
// own object without any binding. That is why the log is added to the same object.
TEST(TimelineTemplateTest, SignalMarkersReachTheReceiversWithTheirSignal) {
  EngineSettings settings;
  settings.stepDelta = 0.25f;
  Engine engine{settings};
  auto object = GameObject::Create("director");
  auto log = object->AddComponent<SignalLog>();
  auto director = object->AddComponent<PlayableDirector>();
  director->playOnAwake = false;
  director->set_playableAsset(TimelineComponentTypes::ReadTimeline(kMintTimeline));
  const auto timeline = std::dynamic_pointer_cast<TimelineAsset>(director->playableAsset());
  ASSERT_EQ(timeline->markers.size(), 3u);
  // Markers keep the template's order, so index 2 is "end". A marker without a signal becomes a
  // plain Marker, which is why the same cast on index 1 gives null.
  const auto end = std::dynamic_pointer_cast<SignalEmitter>(timeline->markers[2]);
  ASSERT_NE(end, nullptr);
  EXPECT_TRUE(end->emitOnce);
  EXPECT_FALSE(end->retroactive);
  EXPECT_EQ(std::dynamic_pointer_cast<SignalEmitter>(timeline->markers[1]), nullptr);
  director->Play();
  // Six frames are 1.5 s, half a second past the end. The marker at 1.0 must be reached, and must
  // not repeat in the frames after it.
  engine.StepFrames(6);
  EXPECT_EQ(log->names, (std::vector<std::string>{"signal:OnStart", "plain", "signal:OnFinish"}));
}

}  // namespace
}  // namespace plat
