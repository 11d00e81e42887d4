#pragma once
// Effect: the component on the root of every effect template. It shows, plays, stops,
// pauses and releases one instance made by an effect pool (EffectPlayer).
//
// Scene data: "parent" (the path of the object that SetActive shows and hides, child
// names joined by '/'; empty: the effect's own object) and "particleSystems" (paths of
// the objects whose particle systems it drives, in order; absent: every particle
// system of the tree, in tree order). The game derives from Effect and overrides
// Play, Stop and IsAlive. Every operation does nothing, or answers false, once the
// effect's object is destroyed. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"

namespace kiv {

class EffectPool;

class Effect : public plat::Cloneable<Effect> {
 public:
  Effect() = default;
  /// A copy for a cloned object: the scene data only, in no pool.
  Effect(const Effect& other);

  /// The path of the object shown and hidden (see above).
  std::string parent;
  /// The paths of the objects whose particle systems are driven; none: all of them.
  std::optional<std::vector<std::string>> particleSystems;
  /// Free for the owner's use; the players do not read it.
  std::int64_t EffectId = 0;

  virtual void SetActive(bool active);
  /// Shows the parent, then plays every particle system in order.
  virtual void Play();
  virtual void Stop();
  /// True while any particle system is alive.
  [[nodiscard]] virtual bool IsAlive();
  /// Starts StopAndReleaseAsync without waiting.
  virtual void StopAndRelease();
  virtual void Pause();
  /// Puts every particle system that has a renderer on the sorting layer `name`.
  virtual void SetSortingLayer(const std::string& name);

  /// Stops, waits frame by frame until no particle system is alive (or the object is
  /// destroyed), then releases the effect in every case.
  [[nodiscard]] plat::Task<> StopAndReleaseAsync();
  /// Gives the effect back to its pool; nothing when it is in none or is idle already.
  void Release();
  /// Releases the effect once no particle system is alive, checked once a frame by its
  /// pool's player; dropped when the object is destroyed first. The token plays no part.
  void SetAutoRelease(plat::CancellationToken token = {});

  /// The pool the effect belongs to (null when none, or gone).
  [[nodiscard]] std::shared_ptr<EffectPool> ObjectPool() const { return objectPool_.lock(); }
  /// Counts the takes from the pool: a play's record of an effect is current only
  /// while this count is what it was when the play took it and the effect is out.
  [[nodiscard]] std::uint32_t TakeCount() const noexcept { return takeCount_; }
  /// False once the effect's object is destroyed.
  [[nodiscard]] bool IsLive() const noexcept { return !isDestroyed_ && plat::Object::IsAlive(); }
  /// True while the effect is idle in its pool.
  [[nodiscard]] bool IsInPool() const noexcept { return inPool_; }

  /// The particle systems driven (resolved once from the scene data).
  [[nodiscard]] const std::vector<std::shared_ptr<plat::ParticleSystem>>& ParticleSystems();

 protected:
  void OnDestroy() override;

 private:
  friend class EffectPool;
  [[nodiscard]] plat::GameObject* ParentObject();

  std::weak_ptr<EffectPool> objectPool_;
  std::uint32_t takeCount_ = 0;
  bool inPool_ = false;
  bool isDestroyed_ = false;
  bool resolved_ = false;
  std::weak_ptr<plat::GameObject> parentObject_;
  std::vector<std::shared_ptr<plat::ParticleSystem>> systems_;
};

void from_json(const nlohmann::json& j, Effect& effect);

}  // namespace kiv
