/*
 * Works out playback from the game clock alone. While a source plays it keeps only startedAt_, and
 * the position is the time passed since then; when stopped or paused, heldAt_ holds the position
 * instead. Nothing ticks a source, so a clip that runs out stays in State::Playing, and
 * isPlaying() and Position() find its end when asked.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"

namespace plat {

void from_json(const nlohmann::json& j, AudioClip& clip) {
  if (const auto it = j.find("name"); it != j.end()) it->get_to(clip.name);
  if (const auto it = j.find("length"); it != j.end()) it->get_to(clip.length);
}

// Members left out of this list take their in-class defaults. A new setting has to be added here,
// or clones lose it.
AudioSource::AudioSource(const AudioSource& other)
    : Cloneable<AudioSource>(other), loop(other.loop), clip_(other.clip_), volume_(other.volume_), mute_(other.mute_) {}

void AudioSource::set_clip(std::shared_ptr<const AudioClip> clip) {
  if (state_ != State::Stopped) state_ = State::Stopped;
  heldAt_ = 0.0f;
  clip_ = std::move(clip);
}

void AudioSource::set_volume(float volume) noexcept {
  // std::clamp returns NaN unchanged, since comparisons with it are false, so NaN becomes 0 first.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::Position(double now) const {
  if (state_ != State::Playing) return heldAt_;
  float t = static_cast<float>(now - startedAt_);
  const float length = clip_ ? clip_->length : 0.0f;
  if (length <= 0.0f) return 0.0f;
  if (loop) return std::fmod(t, length);
  return std::min(t, length);
}

void AudioSource::Play() {
  Record(AudioCallKind::Play, clip_, 1.0f);
  const double now = Time::time();
  // Only a stopped source starts from heldAt_: after set_time(3), Play at time 10 sets startedAt_
  // to 7, so the position reads 3.
  float from = state_ == State::Stopped ? heldAt_ : 0.0f;
  if (state_ == State::Playing && !isPlaying()) from = 0.0f;
  startedAt_ = now - from;
  state_ = State::Playing;
}

void AudioSource::Pause() {
  Record(AudioCallKind::Pause, clip_, 1.0f);
  if (state_ != State::Playing) return;
  // Read before the state changes, because Position returns the old heldAt_ once the state is not
  // Playing.
  heldAt_ = Position(Time::time());
  state_ = State::Paused;
}

void AudioSource::UnPause() {
  Record(AudioCallKind::UnPause, clip_, 1.0f);
  if (state_ != State::Paused) return;
  startedAt_ = Time::time() - heldAt_;
  state_ = State::Playing;
}

void AudioSource::Stop() {
  Record(AudioCallKind::Stop, clip_, 1.0f);
  state_ = State::Stopped;
  heldAt_ = 0.0f;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  Record(AudioCallKind::PlayOneShot, std::move(clip), volumeScale);
}

bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !clip_) return false;
  if (loop) return true;
  return Time::time() - startedAt_ < static_cast<double>(clip_->length);
}

float AudioSource::time() const { return Position(Time::time()); }

void AudioSource::set_time(float seconds) {
  const float length = clip_ ? clip_->length : 0.0f;
  // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  const float at = std::clamp(std::isnan(seconds) ? 0.0f : seconds, 0.0f, std::max(0.0f, length));
  if (state_ == State::Playing) {
    startedAt_ = Time::time() - at;
  } else {
    heldAt_ = at;
  }
}

// Callers record before they test the state, so a Pause on a stopped source is kept too.
void AudioSource::Record(AudioCallKind kind, std::shared_ptr<const AudioClip> clip, float volumeScale) {
  calls_.push_back(AudioCall{kind, std::move(clip), volumeScale, volume_, mute_, Time::time(), Time::frameCount()});
}

}  // namespace plat
