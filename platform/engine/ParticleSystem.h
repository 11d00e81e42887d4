#pragma once
// ParticleSystem: an emitter of the engine's particles. Headless, it is its timing: it
// plays for `duration` seconds of scaled game time (or, looping, until stopped), can be
// paused and resumed, and is alive while it plays. A ParticleSystemRenderer on the
// same object holds the sorting layer its particles are drawn on.
//
// The time is read from the frame clock when asked, so a system costs nothing per
// frame. Main thread only.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace plat {

class ParticleSystem : public Cloneable<ParticleSystem, Component> {
 public:
  ParticleSystem() = default;
  /// A clone has the same settings and is stopped.
  ParticleSystem(const ParticleSystem& other);

  /// Seconds of one play (5 by default).
  float duration = 5.0f;
  /// Plays until stopped.
  bool loop = false;
  /// The particles' start size on the y axis (1 by default).
  float startSizeY = 1.0f;

  /// Starts from the beginning, or resumes a paused system where it stood.
  void Play();
  /// Stops emitting: the system is no longer alive.
  void Stop();
  /// Holds the system where it stands; it stays alive while paused.
  void Pause();

  [[nodiscard]] bool isPlaying() const;
  [[nodiscard]] bool isPaused() const noexcept { return state_ == State::Paused; }
  [[nodiscard]] bool isStopped() const { return !isPlaying() && !isPaused(); }
  /// Playing (within its duration, or looping) or paused.
  [[nodiscard]] bool IsAlive() const { return isPlaying() || isPaused(); }
  /// Seconds of scaled time played since the last start.
  [[nodiscard]] float time() const;
  /// How many times Play started the system from the beginning.
  [[nodiscard]] int playCount() const noexcept { return playCount_; }

 private:
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  double startedAt_ = 0;   // Time::time() at the start, moved on by pauses
  double pausedAt_ = 0;
  int playCount_ = 0;
};

/// The renderer of a particle system: the sorting layer its particles are drawn on.
class ParticleSystemRenderer : public Cloneable<ParticleSystemRenderer, Component> {
 public:
  ParticleSystemRenderer() = default;
  ParticleSystemRenderer(const ParticleSystemRenderer& other) = default;

  [[nodiscard]] int sortingLayerID() const noexcept { return sortingLayerID_; }
  void set_sortingLayerID(int id) noexcept { sortingLayerID_ = id; }
  [[nodiscard]] std::string sortingLayerName() const { return SortingLayer::IDToName(sortingLayerID_); }
  void set_sortingLayerName(const std::string& name) { sortingLayerID_ = SortingLayer::NameToID(name); }
  int sortingOrder = 0;

 private:
  int sortingLayerID_ = 0;
};

}  // namespace plat
