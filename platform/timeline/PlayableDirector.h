#pragma once
// PlayableDirector: the component that plays a timeline asset on a scene object.
//
// Timing rules:
// - `time` is seconds into the asset (a double); `duration` is the asset's length.
// - While playing, the component's Update advances the time by the frame's clock
//   (scaled game time, or unscaled) times `speed`, then evaluates. In Manual mode only
//   the caller moves the time (set_time, then Evaluate).
// - At the end of the asset the wrap mode decides: Hold stays at the duration and goes
//   on playing (holding the last frame); Loop starts over from 0; None stops (the
//   stopped notification is sent and the time goes back to `initialTime`).
// - Stop ends playing and rewinds the time to `initialTime`; what the last evaluation
//   showed stays shown (`lastEvaluatedTime`).
// - Markers are sent when the play moves the time forward over them: each frame's
//   advance sends the markers in (previous time, time]; the first advance of a play
//   also sends those at its start time (and retroactive emitters before it). A loop
//   sends each cycle from its start. Moving backwards, jumping with set_time and
//   Evaluate send nothing. Markers of a track go
//   to the receivers on the object bound to that track (none when it is unbound or
//   muted); markers of the timeline itself go to the director's own object. Every
//   marker also goes to the `markerReached` listeners.

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/timeline/TimelineAsset.h"

namespace plat {

class PlayableDirector;

/// The director's clock.
enum class DirectorUpdateMode : int { GameTime = 1, UnscaledGameTime = 2, Manual = 3 };
/// What happens at the end of the asset.
enum class DirectorWrapMode : int { Hold = 0, Loop = 1, None = 2 };
/// The play state as the engine numbers it.
enum class PlayState : int { Paused = 0, Playing = 1 };

/// A component that reacts to markers: put it on the object bound to a track (or on
/// the director's object for the timeline's own markers).
class INotificationReceiver {
 public:
  virtual ~INotificationReceiver() = default;
  /// Called for each marker sent, in time order.
  virtual void OnNotify(PlayableDirector& origin, const Marker& notification) = 0;
};

class PlayableDirector : public Cloneable<PlayableDirector> {
 public:
  PlayableDirector() = default;
  /// A clone has the same asset, settings, bindings and references, is stopped at its
  /// initial time and has no listeners.
  PlayableDirector(const PlayableDirector& other);

  // --- asset and settings ---------------------------------------------------------------
  /// The asset played; may be null.
  [[nodiscard]] const std::shared_ptr<PlayableAsset>& playableAsset() const noexcept { return asset_; }
  /// Replaces the asset; a play under way stops first.
  void set_playableAsset(std::shared_ptr<PlayableAsset> asset);
  /// The asset as a timeline, or null when it is none or another kind of asset.
  [[nodiscard]] std::shared_ptr<TimelineAsset> timeline() const;

  /// The clock that moves a play (GameTime by default).
  [[nodiscard]] DirectorUpdateMode timeUpdateMode() const noexcept { return updateMode_; }
  void set_timeUpdateMode(DirectorUpdateMode mode) noexcept { updateMode_ = mode; }
  /// What a play does at the end (Hold by default).
  [[nodiscard]] DirectorWrapMode extrapolationMode() const noexcept { return wrapMode_; }
  void set_extrapolationMode(DirectorWrapMode mode) noexcept { wrapMode_ = mode; }
  /// Plays the asset when the object wakes (true by default).
  bool playOnAwake = true;
  /// Where a play starts and Stop rewinds to.
  double initialTime = 0.0;
  /// Rate of the clock while playing (1 by default; 0 holds the time).
  [[nodiscard]] double speed() const noexcept { return speed_; }
  void set_speed(double value) noexcept { speed_ = value; }

  // --- time --------------------------------------------------------------------------------
  /// Seconds into the asset.
  [[nodiscard]] double time() const noexcept { return time_; }
  /// Moves the time (also beyond the ends); nothing is shown until the next evaluation.
  /// During a play this is a jump: the markers jumped over are not sent.
  void set_time(double seconds) noexcept;
  /// The asset's length, 0 without an asset.
  [[nodiscard]] double duration() const;
  /// Playing, or Paused (also when stopped).
  [[nodiscard]] PlayState state() const noexcept { return state_; }
  /// The time the last evaluation showed; unset before the first one.
  [[nodiscard]] std::optional<double> lastEvaluatedTime() const noexcept { return shown_; }
  /// Evaluations so far (frame advances included).
  [[nodiscard]] int evaluationCount() const noexcept { return evaluations_; }

  // --- playing -----------------------------------------------------------------------------
  /// Starts playing (from `initialTime` after a stop, from where it paused otherwise)
  /// and sends `played`. Nothing without an asset or while already playing.
  void Play();
  /// Replaces the asset, then plays it from `initialTime`.
  void Play(std::shared_ptr<PlayableAsset> asset);
  /// Holds the time and sends `paused`; nothing unless playing.
  void Pause();
  /// Goes on playing after a pause and sends `played`; nothing unless paused mid-play.
  void Resume();
  /// Ends the play, rewinds to `initialTime` and sends `stopped`; nothing when stopped.
  void Stop();
  /// Shows the current time now (sends no marker: markers belong to the play).
  void Evaluate();

  // --- bindings ----------------------------------------------------------------------------
  /// Binds a track to a scene object or component (an empty pointer clears it).
  void SetGenericBinding(const std::shared_ptr<TrackAsset>& track, std::weak_ptr<Object> value);
  /// The live object bound to the track, or null.
  [[nodiscard]] std::shared_ptr<Object> GetGenericBinding(const TrackAsset* track) const;
  /// Sets the object an exposed reference (a control clip's source object) names.
  void SetReferenceValue(const std::string& id, std::weak_ptr<Object> value);
  /// The live object of an exposed reference, or null.
  [[nodiscard]] std::shared_ptr<Object> GetReferenceValue(const std::string& id) const;

  // --- notifications -------------------------------------------------------------------------
  /// Sent by Play and Resume.
  Signal<PlayableDirector&> played;
  /// Sent by Pause.
  Signal<PlayableDirector&> paused;
  /// Sent by Stop and at the end of a play in wrap mode None.
  Signal<PlayableDirector&> stopped;
  /// Every marker sent, with the track it is on (null for the timeline's own markers).
  Signal<PlayableDirector&, const Marker&, const TrackAsset*> markerReached;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Advance(double step);
  /// Moves the play to `to`, evaluates and sends the markers passed.
  void PlayTo(double to);
  /// Sends the markers from `from` (included when `inclusive`) to `to` (included), in
  /// time order; with `retroactive`, also the retroactive emitters before `from`.
  void SendRange(double from, bool inclusive, double to, bool retroactive);
  void SendMarker(const Marker& marker, const TrackAsset* track);
  [[nodiscard]] bool ShouldSend(const Marker& marker, double from, bool inclusive, double to, bool retroactive) const;

  std::shared_ptr<PlayableAsset> asset_;
  DirectorUpdateMode updateMode_ = DirectorUpdateMode::GameTime;
  DirectorWrapMode wrapMode_ = DirectorWrapMode::Hold;
  double speed_ = 1.0;
  double time_ = 0.0;
  PlayState state_ = PlayState::Paused;
  bool active_ = false;  // a play is under way (playing or paused)
  std::optional<double> shown_;
  double sentFrom_ = 0.0;     // markers up to here have been sent in this play
  bool inclusive_ = false;    // the next send includes `sentFrom_` (a play's start)
  bool retroactive_ = false;  // the next send includes retroactive emitters before it
  std::vector<const Marker*> sentOnce_;
  int evaluations_ = 0;
  std::vector<std::pair<std::weak_ptr<TrackAsset>, std::weak_ptr<Object>>> bindings_;
  std::vector<std::pair<std::string, std::weak_ptr<Object>>> references_;
};

}  // namespace plat
