#pragma once
// ParticleSystem: an emitter of the engine's particles. Headless, it is its timing: it
// plays for `duration` seconds of scaled game time (or, looping, until stopped), can be
// paused and resumed, and is alive while it plays. A ParticleSystemRenderer on the
// same object holds the sorting layer its particles are drawn on.
//
// Its particles are not simulated one by one: the system knows whether it holds any.
// It emits while it plays with its emission on; what it emitted stays until Clear (a
// stopped or switched-off system keeps its particles).
// New particles take `startColor`. With `playOnAwake` it starts from the beginning each time
// it becomes active (its object activated, or the component enabled), as when first made.
//
// The time is read from the frame clock when asked, so a system costs nothing per
// frame (it takes no part in the frame's update passes). Main thread only.

#include <string>

#include <glm/vec4.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace plat {

class ParticleSystem : public Cloneable<ParticleSystem> {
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
  /// The colour new particles are born with (white by default).
  glm::vec4 startColor{1.0f, 1.0f, 1.0f, 1.0f};
  /// Starts playing whenever it becomes active (off by default).
  bool playOnAwake = false;

  /// The emission switch: off, a playing system emits nothing new.
  [[nodiscard]] bool emissionEnabled() const noexcept { return emissionEnabled_; }
  void set_emissionEnabled(bool enabled);
  /// Emitting: playing with the emission on.
  [[nodiscard]] bool isEmitting() const { return emissionEnabled_ && isPlaying(); }
  /// Whether it holds particles: it emitted since the last Clear (or emitted through it).
  [[nodiscard]] bool HasParticles() const noexcept { return hasParticles_; }
  /// Removes every particle at once; a system still emitting goes on making new ones.
  void Clear();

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

 protected:
  void OnEnable() override;

 private:
  enum class State { Stopped, Playing, Paused };
  State state_ = State::Stopped;
  double startedAt_ = 0;   // Time::time() at the start, moved on by pauses
  double pausedAt_ = 0;
  int playCount_ = 0;
  bool emissionEnabled_ = true;
  bool hasParticles_ = false;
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
