/*
 * Works out how long a timeline lasts from its clips and markers, and lists or finds its tracks,
 * skipping null entries.
 */
#include "platform/timeline/TimelineAsset.h"

#include <algorithm>

namespace plat {

double TrackAsset::end() const noexcept {
  // Starting at 0 keeps the result from going negative; a clip at 2 lasting 3 and a marker at 6
  // give 6.
  double last = 0.0;
  for (const auto& clip : clips) last = std::max(last, clip.end());
  for (const auto& marker : markers) {
    if (marker) last = std::max(last, marker->time);
  }
  return last;
}

double TimelineAsset::duration() const {
  if (fixedDuration) return std::max(0.0, *fixedDuration);
  double last = 0.0;
  for (const auto& track : tracks_) {
    // Muted tracks still count toward the length.
    if (track) last = std::max(last, track->end());
  }
  for (const auto& marker : markers) {
    if (marker) last = std::max(last, marker->time);
  }
  return last;
}

std::vector<PlayableBinding> TimelineAsset::outputs() const {
  std::vector<PlayableBinding> result;
  result.reserve(tracks_.size());
  for (const auto& track : tracks_) {
    // Null tracks are left out, so positions can differ from GetOutputTracks.
    if (track) result.push_back(PlayableBinding{track->name, track});
  }
  return result;
}

std::shared_ptr<TrackAsset> TimelineAsset::FindTrack(const std::string& trackName) const {
  for (const auto& track : tracks_) {
    if (track && track->name == trackName) return track;
  }
  return nullptr;
}

}  // namespace plat
