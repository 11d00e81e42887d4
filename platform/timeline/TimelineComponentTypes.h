#pragma once
// TimelineComponentTypes: names the timeline's component types for templates and scenes
// (plat::ComponentRegistry):
//   "PlayableDirector"  {"duration": seconds (1 unless given), "markers": [{"name", "time"}],
//                        "wrapMode": "Hold" (unless given), "Loop" or "None",
//                        "playOnAwake" (off unless given),
//                        "tracks": [{"name", "kind": "Animation" (unless given),
//                                    "Activation", "Audio", "Control" or "Signal",
//                                    "muted" (off unless given), "markers": [...],
//                                    "clips": [{"name", "start", "duration",
//                                               "kind": "SkeletonAnimation" (a skeletal-
//                                               animation clip; other kinds keep no asset),
//                                               "animation" (its animation's name), "loop"}]}]}:
//                        a director over a timeline of that length with those markers
//                        of its own and those tracks; a marker with "signal": a name
//                        is a signal emitter sending a signal asset of that name
//                        ("retroactive", "emitOnce" off unless given)
// ReadTimeline reads such a timeline (the same members) for views that hold further
// timeline assets in their templates.
// The framework's start calls it (kiv::FrameworkComponentRegistry); registering again
// replaces the entry with the same one. Main thread only.

#include <memory>

#include <nlohmann/json_fwd.hpp>

namespace plat {

class TimelineAsset;

class TimelineComponentTypes {
 public:
  static void RegisterAll();
  /// A timeline from its JSON ("duration", "markers", "tracks" as above).
  [[nodiscard]] static std::shared_ptr<TimelineAsset> ReadTimeline(const nlohmann::json& j);
};

}  // namespace plat
