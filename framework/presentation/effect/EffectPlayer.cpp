/*
 * Keeps effect templates in pools keyed by the hash of their address and plays instances taken
 * from them. LoadEffectTemplateAsync must have finished for an address before Play can find its
 * pool. An instance leaves through CreateEffect and returns through GiveBack, and Update releases
 * the watched ones that have stopped being alive. Each effect's take count ties a watch to one
 * particular take. Pools end with the page, unless made on site, or with the player.
 */
#include "framework/presentation/effect/EffectPlayer.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/core/util/Kiv.h"
#include "framework/core/lifetime/LifeTime.h"
#include "framework/presentation/event/PresentationJson.h"
#include "platform/engine/Transform.h"

namespace kiv {

void from_json(const nlohmann::json& j, ActionStateSystemSettingsData& data) {
  ReadOptional(j, "Address", data.Address);
  // A missing or null Offset leaves the vector as it was, which is zero for a fresh entry. A list
  // of two or four numbers throws instead of being padded or cut.
  if (const auto it = j.find("Offset"); it != j.end() && !it->is_null()) {
    const auto v = it->get<std::vector<float>>();
    if (v.size() != 3) throw std::invalid_argument("Offset must hold three numbers");
    data.Offset = glm::vec3(v[0], v[1], v[2]);
  }
}

void from_json(const nlohmann::json& j, EffectOffsetSettings& settings) {
  RequireObject(j, "EffectOffsetSettings");
  ReadOptional(j, "OffsetArray", settings.OffsetArray);
}

// --- EffectPool --------------------------------------------------------------------------------------

EffectPool::EffectPool(EffectPlayer& owner, std::shared_ptr<plat::GameObject> effectTemplate,
                       AddressableController::UntypedHandle templateHandle, bool isOnSite, bool collectionCheck,
                       int defaultCapacity, int maxSize)
    : owner_(&owner),
      template_(std::move(effectTemplate)),
      templateHandle_(std::move(templateHandle)),
      isOnSite_(isOnSite),
      pool_([this] { return Make(); },
            [](std::shared_ptr<Effect>& effect) {
              // Every take raises the count, so a watch made for an earlier take stops matching.
              // An effect watched at count 3, given back and taken again is at 4, and Update drops
              // the old entry.
              ++effect->takeCount_;
              effect->inPool_ = false;
              // A newly instantiated object may be active, so it is hidden until the caller has
              // placed it.
              effect->gameObject().SetActive(false);
            },
            [](std::shared_ptr<Effect>& effect) {
              effect->inPool_ = true;
              // The object may have been destroyed while the instance was out, so it is touched
              // only while live.
              if (effect->IsLive()) effect->gameObject().SetActive(false);
            },
            [](std::shared_ptr<Effect>& effect) {
              effect->inPool_ = false;
              if (effect->IsLive()) plat::Object::Destroy(effect->gameObjectOrNull());
            },
            collectionCheck, defaultCapacity, maxSize) {
  effectCacheList_.reserve(32);
}

EffectPool::~EffectPool() = default;

std::shared_ptr<Effect> EffectPool::Make() {
  if (!template_ || !template_->IsAlive()) throw std::logic_error("the effect template is gone");
  auto object = plat::GameObject::Instantiate(*template_, &owner_->transform());
  auto effect = object->GetComponent<Effect>();
  if (!effect) {
    // The clone is already a child of the player, so it would stay in the scene if the throw came
    // first.
    plat::Object::Destroy(object.get());
    throw std::invalid_argument("the effect template " + template_->name() + " has no Effect component");
  }
  // The weak pointer keeps an effect from holding its pool alive. It also requires the pool itself
  // to be owned by a shared_ptr.
  effect->objectPool_ = weak_from_this();
  // Dead entries are pruned only when the next push_back would have to grow the vector. With a
  // capacity of 32 and 5 dead entries, 27 remain and the storage is reused; with none dead, it
  // grows.
  if (effectCacheList_.size() == effectCacheList_.capacity()) {
    std::erase_if(effectCacheList_, [](const std::weak_ptr<Effect>& e) { return e.expired() || !e.lock()->IsLive(); });
  }
  effectCacheList_.push_back(effect);
  return effect;
}

std::shared_ptr<Effect> EffectPool::CreateEffect() { return pool_.Get(); }

void EffectPool::GiveBack(Effect& effect) {
  // The pool stores shared pointers, so the reference is first turned back into shared ownership;
  // without an owner nothing is given back.
  auto self = std::static_pointer_cast<Effect>(effect.SharedSelf());
  if (!self) return;
  pool_.Release(std::move(self));
}

void EffectPool::Release() {
  // Clear reaches only the idle instances. The weak list then finds those still out, because Make
  // records each instance it returns.
  pool_.Clear();
  for (const auto& weak : effectCacheList_) {
    if (auto effect = weak.lock(); effect && effect->IsLive()) plat::Object::Destroy(effect->gameObjectOrNull());
  }
  effectCacheList_.clear();
  // The template's load goes back after the instances are dealt with. A pool on the default
  // template has no valid handle and so leaves that shared template loaded, and clearing the
  // handle keeps a second call from unloading twice.
  if (templateHandle_.IsValid()) AddressableController::UnLoadAsset(templateHandle_);
  templateHandle_ = {};
}

void EffectPool::WatchAutoRelease(Effect& effect) {
  owner_->autoRelease_.emplace_back(std::static_pointer_cast<Effect>(effect.SharedSelf()), effect.takeCount_);
}

int EffectPool::InstanceCount() const {
  return static_cast<int>(std::count_if(effectCacheList_.begin(), effectCacheList_.end(), [](const auto& weak) {
    auto effect = weak.lock();
    // Objects already marked for destruction are not counted, even if they still exist.
    return effect && effect->IsLive() && !effect->gameObject().IsDestroyPending();
  }));
}

// --- EffectPlayer ------------------------------------------------------------------------------------

EffectPlayer::EffectPlayer() {
  effectPoolMap_.reserve(64);
  offsetMap_.reserve(64);
  autoRelease_.reserve(64);
  autoReleaseScratch_.reserve(64);
}

// The copy starts without pools, offsets or watched effects; its offset map is filled by its own
// OnAllServiceInitializedAsync. The offset settings object is shared with the source, not
// duplicated.
EffectPlayer::EffectPlayer(const EffectPlayer& other)
    : plat::Cloneable<EffectPlayer, ServiceLifetimeEventReceiveServiceMonoBehaviorBase>(other),
      actionStateSystemSettings(other.actionStateSystemSettings),
      defaultEffectTemplate(other.defaultEffectTemplate),
      defaultEffectTemplateAddress(other.defaultEffectTemplateAddress),
      collectionCheck(other.collectionCheck),
      defaultCapacity(other.defaultCapacity),
      maxSize(other.maxSize) {
  effectPoolMap_.reserve(64);
  offsetMap_.reserve(64);
}

EffectPlayer::~EffectPlayer() = default;

plat::Task<> EffectPlayer::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  co_await ServiceLifetimeEventReceiveServiceMonoBehaviorBase::OnAllServiceInitializedAsync(cancelToken);
  if (!defaultEffectTemplate && !defaultEffectTemplateAddress.empty()) {
    auto handle = co_await AddressableController::LoadAssetAsync<plat::GameObject>(defaultEffectTemplateAddress,
                                                                                   cancelToken);
    defaultEffectTemplate = handle.Result();
  }
  if (actionStateSystemSettings) {
    for (const auto& entry : actionStateSystemSettings->OffsetArray) {
      // Keys are hashes, so two different names with the same hash are refused just like a
      // repeated name.
      if (!offsetMap_.try_emplace(Kiv::H(entry.Address), entry.Offset).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " + entry.Address);
    }
  }
}

void EffectPlayer::Dispose() {
  ReleaseAllPools();
  ServiceLifetimeEventReceiveServiceMonoBehaviorBase::Dispose();
}

// After a Dispose the map is already empty, so this second pass finds nothing to release.
void EffectPlayer::OnDestroy() { ReleaseAllPools(); }

void EffectPlayer::ReleaseAllPools() {
  // The map is emptied before any pool is released, so a lookup made during the teardown finds no
  // pool.
  auto pools = std::move(effectPoolMap_);
  effectPoolMap_.clear();
  for (auto& [key, pool] : pools) pool->Release();
  autoRelease_.clear();
}

void EffectPlayer::OnLifeTimeEnd(const CommonParameter& ep) {
  if (ep.Id != LifeTime::Page) return;
  // Keys are gathered first because erasing inside the range loop would invalidate its iterator.
  keysToRemove_.clear();
  for (const auto& [key, pool] : effectPoolMap_) {
    if (!pool->IsOnSite()) keysToRemove_.push_back(key);
  }
  for (const std::int64_t key : keysToRemove_) {
    const auto it = effectPoolMap_.find(key);
    auto pool = std::move(it->second);
    effectPoolMap_.erase(it);
    pool->Release();
  }
}

plat::Task<> EffectPlayer::LoadEffectTemplateAsync(std::string address, int /*createPoolInstanceNum*/, bool isOnSite,
                                                   plat::CancellationToken token) {
  const std::int64_t key = Kiv::H(address);
  if (effectPoolMap_.contains(key)) co_return;
  // The token is copied before the first await because the player may be destroyed while this is
  // suspended. Members may be used after an await only once this token has been checked.
  const plat::CancellationToken life = GetCancellationTokenOnDestroy();
  const bool exists = co_await AddressableController::IsAddressExistsAsync(address, {});
  if (life.IsCancellationRequested()) co_return;
  std::shared_ptr<plat::GameObject> effectTemplate;
  AddressableController::UntypedHandle handle;
  if (!exists) {
    if (!defaultEffectTemplate) throw std::invalid_argument("no effect template at " + address + " and no default");
    // The handle stays empty here, so the new pool will not unload the default template.
    effectTemplate = defaultEffectTemplate;
  } else {
    auto loaded = co_await AddressableController::LoadAssetAsync<plat::GameObject>(address, token);
    if (life.IsCancellationRequested()) co_return;
    handle = loaded.Untyped();
    // Result() can throw, and no pool exists yet to own the load, so it is given back before the
    // error goes on.
    try {
      effectTemplate = loaded.Result();
    } catch (...) {
      AddressableController::UnLoadAsset(handle);
      throw;
    }
  }
  // Two calls for one address can both pass the first check and then suspend. The pool made first
  // stays, with its own isOnSite value, and the later call returns its load.
  if (effectPoolMap_.contains(key)) {  // another load made it meanwhile
    if (handle.IsValid()) AddressableController::UnLoadAsset(handle);
    co_return;
  }
  effectPoolMap_.emplace(key, std::make_shared<EffectPool>(*this, std::move(effectTemplate), std::move(handle), isOnSite,
                                                           collectionCheck, defaultCapacity, maxSize));
}

std::shared_ptr<EffectPool> EffectPlayer::GetPool(std::int64_t addressHash) const {
  const auto it = effectPoolMap_.find(addressHash);
  return it == effectPoolMap_.end() ? nullptr : it->second;
}

std::shared_ptr<Effect> EffectPlayer::Play(std::int64_t addressHash, const glm::vec3& position,
                                           const char* soringLayerName, std::int64_t offsetId, float offsetScale) {
  const auto it = effectPoolMap_.find(addressHash);
  if (it == effectPoolMap_.end()) return nullptr;
  std::shared_ptr<Effect> effect = it->second->CreateEffect();
  if (soringLayerName) effect->SetSortingLayer(soringLayerName);
  const auto offset = offsetMap_.find(offsetId);
  const glm::vec3 delta = offset == offsetMap_.end() ? glm::vec3(0.0f) : offset->second;
  // An unknown offsetId gives a zero offset. Position (2, 0, 0) with offset (0, 1.5, 0) and scale
  // 2 gives (2, 3, 0).
  effect->transform().set_position(position + delta * offsetScale);
  // Playing comes last, so the effect starts with its layer and position already set.
  effect->Play();
  return effect;
}

std::shared_ptr<Effect> EffectPlayer::Play(const std::string& address, const glm::vec3& position,
                                           const char* soringLayerName) {
  return Play(Kiv::H(address), position, soringLayerName, 0, 1.0f);
}

void EffectPlayer::Update() {
  if (autoRelease_.empty()) return;
  autoReleaseScratch_.clear();
  // Survivors are pushed into autoRelease_ while the loop walks the other vector, so the iteration
  // is not disturbed. Swapping also lets both buffers keep their capacity between frames.
  std::swap(autoRelease_, autoReleaseScratch_);
  for (auto& entry : autoReleaseScratch_) {
    auto effect = entry.first.lock();
    // Dropped: destroyed, given back or taken again since it was watched.
    if (!effect || !effect->IsLive() || effect->IsInPool() || effect->TakeCount() != entry.second) continue;
    if (effect->IsAlive()) {
      autoRelease_.push_back(std::move(entry));
    } else {
      effect->Release();
    }
  }
}

void from_json(const nlohmann::json& j, EffectPlayer& player) {
  if (const auto it = j.find("actionStateSystemSettings"); it != j.end() && !it->is_null())
    player.actionStateSystemSettings = std::make_shared<EffectOffsetSettings>(it->get<EffectOffsetSettings>());
  // The JSON member holds an address, not an object; the template is loaded later, in
  // OnAllServiceInitializedAsync.
  ReadOptional(j, "defaultEffectTemplate", player.defaultEffectTemplateAddress);
  ReadOptional(j, "collectionCheck", player.collectionCheck);
  ReadNumber(j, "defaultCapacity", player.defaultCapacity);
  ReadNumber(j, "maxSize", player.maxSize);
}

}  // namespace kiv
