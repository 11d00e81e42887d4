#pragma once
// Timeline assets: the data a PlayableDirector plays. A timeline has output tracks,
// each with a name, a kind, clips (start and duration on the timeline) and markers
// (points in time). Headless, a clip or a marker is its timing and its asset; what it
// animates is data of the template.

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

/// Anything a director can play. Only TimelineAsset is a timeline; other assets play
/// nothing and have no tracks.
class PlayableAsset {
 public:
  virtual ~PlayableAsset() = default;
  /// Seconds of one play.
  [[nodiscard]] virtual double duration() const { return 0.0; }
  /// The asset's name (its object name in the editor).
  std::string name;
};

/// The asset of a control clip: at play time it activates and drives the scene object
/// that the director's exposed reference `sourceGameObject` names.
class ControlPlayableAsset : public PlayableAsset {
 public:
  /// The exposed-reference name under which the director keeps the driven object.
  std::string sourceGameObject;
};

/// One clip of a track: an interval of the timeline with its asset.
struct TimelineClip {
  std::string displayName;
  double start = 0.0;
  double duration = 0.0;
  /// The clip's asset; may be null.
  std::shared_ptr<PlayableAsset> asset;
  [[nodiscard]] double end() const noexcept { return start + duration; }
};

/// A point in time on a track; the director notifies receivers when its time passes it.
class Marker {
 public:
  Marker() = default;
  Marker(std::string markerName, double markerTime) : name(std::move(markerName)), time(markerTime) {}
  virtual ~Marker() = default;
  /// The marker's object name.
  std::string name;
  /// Seconds into the timeline.
  double time = 0.0;
};

/// The asset a signal emitter sends; receivers react to the kind of signal.
class SignalAsset {
 public:
  virtual ~SignalAsset() = default;
  std::string name;
};

/// A marker that sends a signal asset.
class SignalEmitter : public Marker {
 public:
  using Marker::Marker;
  std::shared_ptr<SignalAsset> asset;
  /// Also sent when a play starts past the marker (once per play).
  bool retroactive = false;
  /// Sent only once per play, even when the timeline loops.
  bool emitOnce = false;
};

enum class TrackKind : int {
  Animation = 0,
  Activation = 1,
  Audio = 2,
  Control = 3,
  Signal = 4,
  Playable = 5,
  Group = 6
};

/// One output track of a timeline.
class TrackAsset {
 public:
  TrackAsset(std::string trackName, TrackKind trackKind) : name(std::move(trackName)), kind_(trackKind) {}
  virtual ~TrackAsset() = default;

  [[nodiscard]] TrackKind kind() const noexcept { return kind_; }
  /// The end of the last clip or marker, 0 for an empty track.
  [[nodiscard]] double end() const noexcept;

  std::string name;
  /// A muted track plays nothing and sends none of its markers.
  bool muted = false;
  std::vector<TimelineClip> clips;
  std::vector<std::shared_ptr<Marker>> markers;

 private:
  TrackKind kind_;
};

/// The track kinds as types, so that callers can ask for a track "as a T".
class AnimationTrack : public TrackAsset {
 public:
  explicit AnimationTrack(std::string trackName) : TrackAsset(std::move(trackName), TrackKind::Animation) {}
};
class ActivationTrack : public TrackAsset {
 public:
  explicit ActivationTrack(std::string trackName) : TrackAsset(std::move(trackName), TrackKind::Activation) {}
};
class AudioTrack : public TrackAsset {
 public:
  explicit AudioTrack(std::string trackName) : TrackAsset(std::move(trackName), TrackKind::Audio) {}
};
class ControlTrack : public TrackAsset {
 public:
  explicit ControlTrack(std::string trackName) : TrackAsset(std::move(trackName), TrackKind::Control) {}
};
class SignalTrack : public TrackAsset {
 public:
  explicit SignalTrack(std::string trackName) : TrackAsset(std::move(trackName), TrackKind::Signal) {}
};

/// One output of a playable asset: the stream's name and the track behind it.
struct PlayableBinding {
  std::string streamName;
  std::shared_ptr<TrackAsset> sourceObject;
};

/// A timeline: output tracks, markers of its own and its frame rate.
class TimelineAsset : public PlayableAsset {
 public:
  /// The fixed length when set, else the end of the last clip or marker of any track.
  [[nodiscard]] double duration() const override;
  /// The output tracks in order (tracks added with AddTrack).
  [[nodiscard]] const std::vector<std::shared_ptr<TrackAsset>>& GetOutputTracks() const noexcept { return tracks_; }
  /// One output per track, in track order, named after its track.
  [[nodiscard]] std::vector<PlayableBinding> outputs() const;
  /// The first track with this exact name, or null.
  [[nodiscard]] std::shared_ptr<TrackAsset> FindTrack(const std::string& trackName) const;

  /// Adds a track of type T (a TrackAsset) with this name and returns it.
  template <class T>
  std::shared_ptr<T> AddTrack(std::string trackName) {
    auto track = std::make_shared<T>(std::move(trackName));
    tracks_.push_back(track);
    return track;
  }
  void AddTrack(std::shared_ptr<TrackAsset> track) { tracks_.push_back(std::move(track)); }

  /// Markers on the timeline itself (on no track); sent to the director's own object.
  std::vector<std::shared_ptr<Marker>> markers;
  /// The length in seconds when the timeline has a fixed length; unset: from its content.
  std::optional<double> fixedDuration;
  /// Frames per second of the editor settings.
  double frameRate = 60.0;

 private:
  std::vector<std::shared_ptr<TrackAsset>> tracks_;
};

}  // namespace plat
