#pragma once
// TimelineComponentTypes: names the timeline's component types for templates and scenes
// (plat::ComponentRegistry):
//   "PlayableDirector"  {"duration": seconds (1 unless given), "markers": [{"name", "time"}],
//                        "wrapMode": "Hold" (unless given), "Loop" or "None",
//                        "playOnAwake" (off unless given)}: a director over a timeline of
//                        that length with those markers of its own
// The framework's start calls it (kiv::FrameworkComponentRegistry); registering again
// replaces the entry with the same one. Main thread only.

namespace plat {

class TimelineComponentTypes {
 public:
  static void RegisterAll();
};

}  // namespace plat
