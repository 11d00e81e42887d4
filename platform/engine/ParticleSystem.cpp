/*
 * Derives playback from the frame clock and a stored start time. A system that runs out without
 * looping keeps the Playing state, so isPlaying also compares the elapsed time with the duration.
 */
#include "platform/engine/ParticleSystem.h"

namespace plat {

// State, times, play count and held particles are left at their defaults.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Cloneable<ParticleSystem>(other),
      duration(other.duration),
      loop(other.loop),
      startSizeY(other.startSizeY),
      startColor(other.startColor),
      playOnAwake(other.playOnAwake),
      emissionEnabled_(other.emissionEnabled_) {}

void ParticleSystem::set_emissionEnabled(bool enabled) {
  emissionEnabled_ = enabled;
  if (isEmitting()) hasParticles_ = true;
}

void ParticleSystem::Clear() { hasParticles_ = isEmitting(); }

void ParticleSystem::Play() {
  const double now = Time::time();
  if (state_ == State::Paused) {
    // Shifts the start by the length of the pause: started at 10, paused at 12 and resumed at 20,
    // it becomes 18, and time() goes on from 2.
    startedAt_ += now - pausedAt_;
  } else if (!isPlaying()) {
    startedAt_ = now;
    ++playCount_;
  }
  state_ = State::Playing;
  if (emissionEnabled_) hasParticles_ = true;
}

void ParticleSystem::OnEnable() {
  if (!playOnAwake) return;
  // Without this, Play would resume a paused system and let a playing one carry on.
  state_ = State::Stopped;
  Play();
}

void ParticleSystem::Stop() { state_ = State::Stopped; }

void ParticleSystem::Pause() {
  if (!isPlaying()) return;
  pausedAt_ = Time::time();
  state_ = State::Paused;
}

bool ParticleSystem::isPlaying() const {
  if (state_ != State::Playing) return false;
  return loop || Time::time() - startedAt_ < static_cast<double>(duration);
}

float ParticleSystem::time() const {
  switch (state_) {
    case State::Stopped:
      return 0.0f;
    case State::Paused:
      return static_cast<float>(pausedAt_ - startedAt_);
    case State::Playing:
      break;
  }
  const double t = Time::time() - startedAt_;
  return static_cast<float>(loop || t < duration ? t : duration);
}

}  // namespace plat
