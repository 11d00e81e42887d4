/*
 * Drives a play along its asset and sends the markers it crosses. Update turns the frame's delta
 * into a step, Advance applies the wrap mode, PlayTo moves the time and evaluates, and SendRange
 * collects and sorts the due markers for SendMarker. `sentFrom_`, `inclusive_` and `retroactive_`
 * carry the send window from one step to the next, while `active_` tells a paused play from a
 * stopped one. Receivers run inside these calls and may call back into the director.
 */
#include "platform/timeline/PlayableDirector.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

namespace plat {

PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Cloneable(other),
      playOnAwake(other.playOnAwake),
      initialTime(other.initialTime),
      asset_(other.asset_),
      updateMode_(other.updateMode_),
      wrapMode_(other.wrapMode_),
      speed_(other.speed_),
      time_(other.initialTime),
      bindings_(other.bindings_),
      references_(other.references_) {}

void PlayableDirector::set_playableAsset(std::shared_ptr<PlayableAsset> asset) {
  if (asset == asset_) return;
  // Stop comes before the swap, so a play under way is rewound and `stopped` is raised while the
  // old asset is still set.
  Stop();
  asset_ = std::move(asset);
  shown_.reset();
}

std::shared_ptr<TimelineAsset> PlayableDirector::timeline() const {
  return std::dynamic_pointer_cast<TimelineAsset>(asset_);
}

double PlayableDirector::duration() const { return asset_ ? asset_->duration() : 0.0; }

void PlayableDirector::set_time(double seconds) noexcept {
  time_ = seconds;
  if (active_) {  // a jump passes no marker
    // A jump to 5.0 opens the window just after 5.0: a marker at exactly 5.0 is skipped, one at
    // 5.1 is sent later.
    sentFrom_ = seconds;
    inclusive_ = false;
    retroactive_ = false;
  }
}

void PlayableDirector::Play() {
  if (!asset_ || state_ == PlayState::Playing) return;
  // Only a fresh play opens a new window; after a pause the old one is kept, so markers already
  // sent are not repeated.
  if (!active_) {
    active_ = true;
    sentFrom_ = time_;
    inclusive_ = true;
    retroactive_ = true;
    sentOnce_.clear();
  }
  state_ = PlayState::Playing;
  played.Raise(*this);
}

void PlayableDirector::Play(std::shared_ptr<PlayableAsset> asset) {
  set_playableAsset(std::move(asset));
  Play();
}

void PlayableDirector::Pause() {
  if (state_ != PlayState::Playing) return;
  state_ = PlayState::Paused;
  paused.Raise(*this);
}

void PlayableDirector::Resume() {
  if (!active_ || state_ == PlayState::Playing) return;
  state_ = PlayState::Playing;
  played.Raise(*this);
}

void PlayableDirector::Stop() {
  if (!active_) return;
  active_ = false;
  state_ = PlayState::Paused;
  time_ = initialTime;
  sentOnce_.clear();
  stopped.Raise(*this);
}

void PlayableDirector::Evaluate() {
  ++evaluations_;
  shown_ = time_;
}

void PlayableDirector::Awake() {
  if (playOnAwake && asset_) {
    // Assigning the public `initialTime` does not move `time_`, so it is copied here before the
    // play starts.
    time_ = initialTime;
    Play();
  }
}

void PlayableDirector::Update() {
  if (state_ != PlayState::Playing || updateMode_ == DirectorUpdateMode::Manual) return;
  const float step =
      updateMode_ == DirectorUpdateMode::UnscaledGameTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Advance(static_cast<double>(step) * speed_);
}

void PlayableDirector::PlayTo(double to) {
  time_ = to;
  Evaluate();
  const double from = sentFrom_;
  const bool inclusive = inclusive_;
  const bool retroactive = retroactive_;
  if (to > from || (inclusive && to == from)) {
    // The window moves on before sending because a receiver may call set_time or Stop, whose
    // changes would be overwritten if this ran afterwards.
    sentFrom_ = to;
    inclusive_ = false;
    retroactive_ = false;
    SendRange(from, inclusive, to, retroactive);
  } else if (to < from) {
    // After a move back, markers ahead of the new time can be sent again when the play passes
    // them.
    sentFrom_ = to;
    inclusive_ = false;
  }
}

void PlayableDirector::Advance(double step) {
  const double length = duration();
  const double next = time_ + step;
  // A step of 0 counts as forward, so a play held at the end comes through the switch each frame,
  // and PlayTo then finds nothing new to send.
  if (step >= 0 ? next < length : next > 0.0) {
    PlayTo(next);
    return;
  }
  // The play reached an end of the asset.
  switch (wrapMode_) {
    case DirectorWrapMode::Hold:
      PlayTo(std::clamp(next, 0.0, length));
      break;
    case DirectorWrapMode::None:
      PlayTo(std::clamp(next, 0.0, length));
      // Stopping last lets markers at the very end go out before the rewind.
      Stop();
      break;
    case DirectorWrapMode::Loop:
      // Without this check, fmod by a zero length would make the time NaN.
      if (length <= 0.0) {
        PlayTo(0.0);
      } else if (step >= 0) {
        // With length 10, time 9.5 and step 1, markers in (9.5, 10] are sent here, then those in
        // [0, 0.5] by the second PlayTo.
        PlayTo(length);  // the rest of this cycle
        sentFrom_ = 0.0;
        inclusive_ = true;  // the next cycle from its start
        PlayTo(std::fmod(next, length));
      } else {
        // fmod keeps the sign of `next`: with length 10, -0.5 wraps to 9.5, while 0 or -10 gives
        // 10, which becomes 0.
        double wrapped = length + std::fmod(next, length);
        if (wrapped >= length) wrapped = 0.0;
        PlayTo(wrapped);
      }
      break;
  }
}

bool PlayableDirector::ShouldSend(const Marker& marker, double from, bool inclusive, double to,
                                  bool retroactive) const {
  if (marker.time > to) return false;
  if (inclusive ? marker.time >= from : marker.time > from) return true;
  if (!retroactive) return false;
  const auto* emitter = dynamic_cast<const SignalEmitter*>(&marker);
  return emitter != nullptr && emitter->retroactive;
}

void PlayableDirector::SendRange(double from, bool inclusive, double to, bool retroactive) {
  const auto asset = timeline();
  if (!asset) return;
  struct Due {
    const Marker* marker;
    const TrackAsset* track;
  };
  std::vector<Due> due;
  for (const auto& marker : asset->markers) {
    if (marker && ShouldSend(*marker, from, inclusive, to, retroactive)) due.push_back({marker.get(), nullptr});
  }
  for (const auto& track : asset->GetOutputTracks()) {
    if (!track || track->muted) continue;
    for (const auto& marker : track->markers) {
      if (marker && ShouldSend(*marker, from, inclusive, to, retroactive)) due.push_back({marker.get(), track.get()});
    }
  }
  // The stable sort keeps markers with equal times in collection order: the timeline's own first,
  // then track by track.
  std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) { return a.marker->time < b.marker->time; });
  // The asset is kept alive by `asset` while receivers run, so the pointers stay valid.
  for (const auto& entry : due) {
    const auto* emitter = dynamic_cast<const SignalEmitter*>(entry.marker);
    if (emitter && emitter->emitOnce) {
      if (std::find(sentOnce_.begin(), sentOnce_.end(), entry.marker) != sentOnce_.end()) continue;
      // The entry outlives loop cycles; Stop and a fresh Play clear the list.
      sentOnce_.push_back(entry.marker);
    }
    SendMarker(*entry.marker, entry.track);
  }
}

void PlayableDirector::SendMarker(const Marker& marker, const TrackAsset* track) {
  GameObject* target = nullptr;
  std::shared_ptr<Object> bound;
  if (track == nullptr) {
    target = gameObjectOrNull();
  } else {
    bound = GetGenericBinding(track);
    if (auto* object = dynamic_cast<GameObject*>(bound.get())) {
      target = object;
    } else if (auto* component = dynamic_cast<Component*>(bound.get())) {
      target = component->gameObjectOrNull();
    }
  }
  if (target != nullptr) {
    for (const auto& receiver : target->GetComponents<INotificationReceiver>()) {
      try {
        receiver->OnNotify(*this, marker);
      } catch (...) {
        // One receiver's exception is reported here, and the remaining receivers still get the
        // marker.
        Engine::ReportException(std::current_exception());
      }
    }
  }
  markerReached.Raise(*this, marker, track);
}

void PlayableDirector::SetGenericBinding(const std::shared_ptr<TrackAsset>& track, std::weak_ptr<Object> value) {
  if (!track) return;
  // Entries whose track has died are dropped along with the old binding.
  std::erase_if(bindings_, [&](const auto& entry) {
    const auto key = entry.first.lock();
    return !key || key == track;
  });
  if (!value.expired()) bindings_.emplace_back(track, std::move(value));
}

std::shared_ptr<Object> PlayableDirector::GetGenericBinding(const TrackAsset* track) const {
  for (const auto& [key, value] : bindings_) {
    const auto locked = key.lock();
    if (locked && locked.get() == track) {
      auto object = value.lock();
      // A pointer that still locks may refer to an object that is no longer alive, so both are
      // checked.
      return object && object->IsAlive() ? object : nullptr;
    }
  }
  return nullptr;
}

void PlayableDirector::SetReferenceValue(const std::string& id, std::weak_ptr<Object> value) {
  // The old entry goes first, so an expired value simply clears the reference.
  std::erase_if(references_, [&](const auto& entry) { return entry.first == id; });
  if (!value.expired()) references_.emplace_back(id, std::move(value));
}

std::shared_ptr<Object> PlayableDirector::GetReferenceValue(const std::string& id) const {
  for (const auto& [key, value] : references_) {
    if (key == id) {
      auto object = value.lock();
      return object && object->IsAlive() ? object : nullptr;
    }
  }
  return nullptr;
}

}  // namespace plat
