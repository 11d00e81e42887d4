/*
 * Drives one timeline director for a scene component and relays its started and stopped events to
 * the component's own callback lists. Director() decides on each call which director is meant;
 * playing, stepping and binding go through RequireDirector(), which throws std::logic_error when
 * there is none, while the track and clip lookups return null. The subscription is made in Awake,
 * checked again at every Play and dropped in OnDestroy, so a director replaced in between is
 * picked up by the next Play.
 */
#include "framework/logic/timeline/TimeLineObject.h"

#include <stdexcept>

namespace kiv {

// timeLineDirector, subscribed_ and both callback ids keep their defaults, so the copy's Awake
// subscribes to its own director and does not remove ids that belong to the source.
TimeLineObject::TimeLineObject(const TimeLineObject& other)
    : Cloneable(other),
      ILifeTimeObject(other),
      IDisposeObject(),
      currentLifeTime_(other.currentLifeTime_),
      isDisposed_(other.isDisposed_),
      handle_(other.handle_) {
  // The director reference is resolved on the copy's own object.
}

TimeLineObject::~TimeLineObject() = default;

// An expired timeLineDirector counts as unset and falls back to the component on this object.
std::shared_ptr<plat::PlayableDirector> TimeLineObject::Director() const {
  if (auto director = timeLineDirector.lock()) return director;
  return gameObject().GetComponent<plat::PlayableDirector>();
}

plat::PlayableDirector& TimeLineObject::RequireDirector() const {
  auto director = Director();
  if (!director) throw std::logic_error("TimeLineObject has no timeline director");
  return *director;  // owned by the object, which outlives this call
}

void TimeLineObject::Awake() { Subscribe(); }

void TimeLineObject::OnDestroy() { Unsubscribe(); }

void TimeLineObject::Subscribe() {
  auto director = Director();
  // A second call with the same director ends here; otherwise PlayedAction would fire once per
  // Subscribe for each start. When no director is found, an earlier subscription is left as it is.
  if (!director || subscribed_.lock() == director) return;
  Unsubscribe();
  timeLineDirector = director;
  subscribed_ = director;
  playedId_ = director->played.Add([this](plat::PlayableDirector& d) { PlayedAction.Invoke(d); });
  stoppedId_ = director->stopped.Add([this](plat::PlayableDirector& d) { StoppedAction.Invoke(d); });
}

void TimeLineObject::Unsubscribe() {
  if (auto director = subscribed_.lock()) {
    director->played.Remove(playedId_);
    director->stopped.Remove(stoppedId_);
  }
  subscribed_.reset();
}

// Subscribing comes first so that the started event of this very call reaches PlayedAction.
// Binding precedes playback, so an unknown track name throws before the director is touched
// further; entries bound ahead of it stay bound.
void TimeLineObject::Play(double startTime, const std::vector<TimeLineBindTrackData>* bindTrackList) {
  Subscribe();
  BindTrack(bindTrackList);
  auto& director = RequireDirector();
  director.set_time(startTime);
  director.Play();
  // Play starts from the initial time after a stop; the start time wins.
  director.set_time(startTime);
  director.Evaluate();
}

void TimeLineObject::BindTrack(const std::vector<TimeLineBindTrackData>* bindTrackList) {
  if (bindTrackList == nullptr) return;
  for (const auto& entry : *bindTrackList) BindTrack(entry.trackName, entry.bindObject);
}

void TimeLineObject::BindTrack(const std::string& bindTrackName, std::weak_ptr<plat::Object> bindObject) {
  auto& director = RequireDirector();
  const auto timeline = director.timeline();
  if (timeline) {
    for (const auto& output : timeline->outputs()) {
      if (output.streamName == bindTrackName) {
        director.SetGenericBinding(output.sourceObject, std::move(bindObject));
        return;
      }
    }
  }
  throw std::out_of_range("no timeline output named " + bindTrackName);
}

void TimeLineObject::BindControlTrackClip(const std::string& bindTrackName, const std::string& clipName,
                                          std::weak_ptr<plat::Object> bindObject) {
  const auto control = GetClip<plat::ControlPlayableAsset>(bindTrackName, clipName);
  if (!control) return;
  RequireDirector().SetReferenceValue(control->sourceGameObject, std::move(bindObject));
}

void TimeLineObject::ResetTime(double resetTime) {
  auto& director = RequireDirector();
  director.set_time(resetTime);
  director.Evaluate();
  director.Stop();
}

bool TimeLineObject::IsEnd() const {
  const auto& director = RequireDirector();
  return director.duration() <= director.time();
}

double TimeLineObject::GetPlayTime() const { return RequireDirector().duration(); }

double TimeLineObject::GetCurrentPlayTime() const { return RequireDirector().time(); }

void TimeLineObject::UpdateManual(float deltaTime) {
  auto& director = RequireDirector();
  director.set_time(director.time() + static_cast<double>(deltaTime));
  director.Evaluate();
}

int TimeLineObject::GetCurrentState() const { return static_cast<int>(RequireDirector().state()); }

double TimeLineObject::FrameToDuration(std::int32_t frameCount) const {
  const auto timeline = RequireDirector().timeline();
  // The rate check keeps the division below from a zero rate. For example, 45 frames at a rate of
  // 30 give 1.5 seconds. A missing director still throws, one line earlier.
  if (!timeline || timeline->frameRate <= 0.0) return 0.0;
  return static_cast<double>(frameCount) / timeline->frameRate;
}

std::shared_ptr<plat::TrackAsset> TimeLineObject::FindTrack(const std::string& trackName) const {
  const auto director = Director();
  if (!director) return nullptr;
  const auto timeline = director->timeline();
  if (!timeline) return nullptr;
  for (const auto& track : timeline->GetOutputTracks()) {
    if (track && track->name == trackName) return track;
  }
  return nullptr;
}

// The result points into the track's own clip list, so use it at once, as GetClip does, and do not
// keep it across changes to that list.
const plat::TimelineClip* TimeLineObject::FindClip(const std::string& trackName, const std::string& clipName) const {
  const auto track = FindTrack(trackName);
  if (!track) return nullptr;
  for (const auto& clip : track->clips) {
    if (clip.displayName == clipName) return &clip;  // the track is kept by the timeline asset
  }
  return nullptr;
}

}  // namespace kiv
