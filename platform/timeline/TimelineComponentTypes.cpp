/*
 * Turns scene and template JSON into timelines and registers the reader for the director
 * component. Once registered, ReadDirector takes the director's own settings and hands the same
 * JSON object to ReadTimeline, which fills the timeline's markers and then each track with its
 * markers and clips. Missing keys and unknown names fall back to defaults, and list entries that
 * are not objects are skipped. A present key of the wrong type read through value() makes
 * nlohmann::json throw, which nothing here catches.
 */
#include "platform/timeline/TimelineComponentTypes.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/assets/ComponentRegistry.h"
#include "platform/timeline/PlayableDirector.h"
#include "platform/timeline/SkeletonAnimationClipAsset.h"
#include "platform/timeline/TimelineAsset.h"

namespace plat {
namespace {

// An unknown kind also reaches the last return, so "audio" in lower case gives an AnimationTrack
// rather than an error.
std::shared_ptr<TrackAsset> MakeTimelineTrack(const std::string& kind, std::string name) {
  if (kind == "Activation") return std::make_shared<ActivationTrack>(std::move(name));
  if (kind == "Audio") return std::make_shared<AudioTrack>(std::move(name));
  if (kind == "Control") return std::make_shared<ControlTrack>(std::move(name));
  if (kind == "Signal") return std::make_shared<SignalTrack>(std::move(name));
  return std::make_shared<AnimationTrack>(std::move(name));
}

void ReadTimelineMarkers(const nlohmann::json& j, std::vector<std::shared_ptr<Marker>>& markers) {
  const auto it = j.find("markers");
  if (it == j.end() || !it->is_array()) return;
  for (const auto& entry : *it) {
    if (!entry.is_object()) continue;
    // A marker naming a signal is a signal emitter that sends a signal asset of that name.
    if (const auto signal = entry.find("signal"); signal != entry.end() && signal->is_string()) {
      auto emitter = std::make_shared<SignalEmitter>(entry.value("name", std::string()), entry.value("time", 0.0));
      // Each emitter gets a SignalAsset of its own: two markers with the same signal name hold two
      // assets that are equal in name only, so compare names, not pointers.
      emitter->asset = std::make_shared<SignalAsset>();
      emitter->asset->name = signal->get<std::string>();
      emitter->retroactive = entry.value("retroactive", false);
      emitter->emitOnce = entry.value("emitOnce", false);
      markers.push_back(std::move(emitter));
      continue;
    }
    markers.push_back(std::make_shared<Marker>(entry.value("name", std::string()), entry.value("time", 0.0)));
  }
}

// Clips: their timing and, for kind "SkeletonAnimation", a skeletal-animation asset whose
// animation reference the scene may leave empty for a page to set before the play.
void ReadTimelineClips(const nlohmann::json& j, std::vector<TimelineClip>& clips) {
  const auto it = j.find("clips");
  if (it == j.end() || !it->is_array()) return;
  for (const auto& entry : *it) {
    if (!entry.is_object()) continue;
    TimelineClip clip;
    clip.displayName = entry.value("name", std::string());
    clip.start = entry.value("start", 0.0);
    clip.duration = entry.value("duration", 0.0);
    if (entry.value("kind", std::string()) == "SkeletonAnimation") {
      auto asset = std::make_shared<SkeletonAnimationClipAsset>();
      asset->name = clip.displayName;
      asset->loop = entry.value("loop", false);
      if (const auto animation = entry.find("animation"); animation != entry.end() && animation->is_string()) {
        asset->animationReference = std::make_shared<AnimationReferenceAsset>();
        asset->animationReference->animationName = animation->get<std::string>();
      }
      clip.asset = std::move(asset);
    }
    clips.push_back(std::move(clip));
  }
}

void ReadDirector(PlayableDirector& director, const nlohmann::json& j) {
  director.playOnAwake = j.value("playOnAwake", false);
  // Text other than "Loop" and "None", including a misspelt mode, ends as Hold.
  const std::string wrap = j.value("wrapMode", std::string("Hold"));
  director.set_extrapolationMode(wrap == "Loop"   ? DirectorWrapMode::Loop
                                 : wrap == "None" ? DirectorWrapMode::None
                                                  : DirectorWrapMode::Hold);
  director.set_playableAsset(TimelineComponentTypes::ReadTimeline(j));
}

}  // namespace

std::shared_ptr<TimelineAsset> TimelineComponentTypes::ReadTimeline(const nlohmann::json& j) {
  auto timeline = std::make_shared<TimelineAsset>();
  // The length comes from this key alone: with no "duration" and a clip from 2 to 5 seconds,
  // fixedDuration is still 1.
  timeline->fixedDuration = j.value("duration", 1.0);
  ReadTimelineMarkers(j, timeline->markers);
  if (const auto it = j.find("tracks"); it != j.end() && it->is_array()) {
    for (const auto& entry : *it) {
      if (!entry.is_object()) continue;
      auto track = MakeTimelineTrack(entry.value("kind", std::string("Animation")), entry.value("name", std::string()));
      track->muted = entry.value("muted", false);
      ReadTimelineMarkers(entry, track->markers);
      ReadTimelineClips(entry, track->clips);
      // The track must be filled before this call, since the move leaves the local pointer empty.
      timeline->AddTrack(std::move(track));
    }
  }
  return timeline;
}

void TimelineComponentTypes::RegisterAll() { ComponentRegistry::Register<PlayableDirector>("PlayableDirector", ReadDirector); }

}  // namespace plat
