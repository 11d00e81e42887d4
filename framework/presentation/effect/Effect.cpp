/*
 * Drives the particle systems of one pooled effect and hands it back to its pool. The scene paths
 * are turned into objects once, on first use, and play, stop, pause and the alive test all walk
 * that cached list. Release goes through the weak pool link, so an effect without a pool just
 * stays where it is.
 */
#include "framework/presentation/effect/Effect.h"

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/presentation/effect/EffectPlayer.h"
#include "platform/async/Awaitables.h"
#include "platform/engine/Transform.h"

namespace kiv {

namespace {

/// The object at `path` (child names joined by '/') below `root`; `root` for an empty path.
plat::GameObject* FindPath(plat::GameObject& root, const std::string& path) {
  plat::GameObject* at = &root;
  std::size_t from = 0;
  // For "a/b" the first pass takes "a" and moves from to 2, the second takes "b" and sets from to
  // 3, the path's size, which ends the loop. A missing child makes at null and ends it early.
  while (at && from < path.size()) {
    const std::size_t slash = path.find('/', from);
    const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
    plat::Transform* child = at->transform().Find(name);
    at = child ? child->gameObjectOrNull() : nullptr;
    from = slash == std::string::npos ? path.size() : slash + 1;
  }
  return at;
}

}  // namespace

Effect::Effect(const Effect& other)
    : plat::Cloneable<Effect>(other), parent(other.parent), particleSystems(other.particleSystems),
      EffectId(other.EffectId) {}

plat::GameObject* Effect::ParentObject() {
  (void)ParticleSystems();
  auto object = parentObject_.lock();
  return object && object->IsAlive() ? object.get() : nullptr;
}

const std::vector<std::shared_ptr<plat::ParticleSystem>>& Effect::ParticleSystems() {
  // A destroyed effect must not reach gameObject(), so it answers with the list as it stands.
  if (resolved_ || !IsLive()) return systems_;
  resolved_ = true;
  plat::GameObject& root = gameObject();
  if (plat::GameObject* object = FindPath(root, parent)) parentObject_ = object->SharedFromThis();
  if (!particleSystems) {
    systems_ = root.GetComponentsInChildren<plat::ParticleSystem>(true);
  } else {
    for (const std::string& path : *particleSystems) {
      // A path that leads nowhere is skipped, and an object listed twice has its systems driven
      // twice.
      if (plat::GameObject* object = FindPath(root, path)) {
        for (auto& system : object->GetComponents<plat::ParticleSystem>()) systems_.push_back(std::move(system));
      }
    }
  }
  return systems_;
}

void Effect::SetActive(bool active) {
  if (!IsLive()) return;
  if (plat::GameObject* object = ParentObject()) object->SetActive(active);
}

void Effect::Play() {
  if (!IsLive()) return;
  SetActive(true);
  for (const auto& system : ParticleSystems()) system->Play();
}

void Effect::Stop() {
  if (!IsLive()) return;
  for (const auto& system : ParticleSystems()) system->Stop();
}

void Effect::Pause() {
  if (!IsLive()) return;
  for (const auto& system : ParticleSystems()) system->Pause();
}

bool Effect::IsAlive() {
  if (!IsLive()) return false;
  for (const auto& system : ParticleSystems()) {
    // One living system is enough; an effect without systems counts as finished at once.
    if (system->IsAlive()) return true;
  }
  return false;
}

void Effect::SetSortingLayer(const std::string& name) {
  if (!IsLive()) return;
  for (const auto& system : ParticleSystems()) {
    plat::GameObject* object = system->gameObjectOrNull();
    if (!object) continue;
    if (auto renderer = object->GetComponent<plat::ParticleSystemRenderer>()) renderer->set_sortingLayerName(name);
  }
}

void Effect::Release() {
  // The inPool_ test makes a second release harmless, so the pool does not get the same effect
  // twice.
  if (!IsLive() || inPool_) return;
  if (auto pool = objectPool_.lock()) pool->GiveBack(*this);
}

void Effect::SetAutoRelease(plat::CancellationToken) {
  if (!IsLive()) return;
  if (auto pool = objectPool_.lock()) pool->WatchAutoRelease(*this);
}

plat::Task<> Effect::StopAndReleaseAsync() {
  // The coroutine uses this after its wait, so it holds a reference to itself until it ends.
  const std::shared_ptr<plat::Object> keepAlive = SharedSelf();
  Stop();
  plat::CancellationToken destroyed = GetCancellationTokenOnDestroy();
  try {
    // IsAlive is virtual, so a derived effect decides here when it has finished. Stop comes first
    // because a looping system might otherwise never end the wait.
    auto wait = plat::WaitUntil([this] { return !IsAlive(); }, plat::PlayerLoopTiming::Update, destroyed);
    co_await wait;
  } catch (const plat::OperationCanceledException&) {
  }
  // A destroyed object is not given back; the cancelled wait lands here as well.
  if (!destroyed.IsCancellationRequested()) Release();
}

// forget: holds the effect and ends with its destroy token
void Effect::StopAndRelease() { StopAndReleaseAsync().Forget(); }

void Effect::OnDestroy() {
  isDestroyed_ = true;
  // resolved_ is left as it is, since IsLive now fails and keeps the list from being filled again.
  systems_.clear();
}

void from_json(const nlohmann::json& j, Effect& effect) {
  ReadOptional(j, "parent", effect.parent);
  // Absent or null leaves the optional empty, which means all systems of the tree; an empty array
  // is a real list and drives none.
  if (const auto it = j.find("particleSystems"); it != j.end() && !it->is_null())
    effect.particleSystems = it->get<std::vector<std::string>>();
  ReadOptional(j, "EffectId", effect.EffectId);
}

}  // namespace kiv
