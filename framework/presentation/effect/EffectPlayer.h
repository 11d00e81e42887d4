#pragma once
// EffectPlayer: the framework service (a component of the root scene object) that keeps
// one pool of effect instances per template address, plays an effect at a position
// with a named offset on a sorting layer, and releases the pools of a page when the
// page's lifetime ends (pools made with isOnSite stay). Instances are children of the
// player's object. Main thread only.
//
// Scene data: "actionStateSystemSettings" (inline {"OffsetArray": [{"Address": "Head",
// "Offset": [0, 1.5, 0]}]}), "defaultEffectTemplate" (the address of the template used
// for addresses that cannot be loaded), "collectionCheck", "defaultCapacity", "maxSize".

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "framework/core/service/ServiceLifetimeEventReceiveServiceMonoBehaviorBase.h"
#include "framework/presentation/asset/AddressableController.h"
#include "framework/presentation/effect/Effect.h"
#include "platform/engine/ObjectPool.h"

namespace kiv {

class EffectPlayer;

/// One named offset of EffectOffsetSettings.
struct ActionStateSystemSettingsData {
  std::string Address;
  glm::vec3 Offset{0.0f};
};

/// The named offsets effects can be placed with.
struct EffectOffsetSettings {
  std::vector<ActionStateSystemSettingsData> OffsetArray;
};

void from_json(const nlohmann::json& j, ActionStateSystemSettingsData& data);
void from_json(const nlohmann::json& j, EffectOffsetSettings& settings);

/// The pool of one template address.
class EffectPool : public std::enable_shared_from_this<EffectPool> {
 public:
  /// `templateHandle` is the template's load (empty for the default template); the
  /// pool gives it back when it is released.
  EffectPool(EffectPlayer& owner, std::shared_ptr<plat::GameObject> effectTemplate,
             AddressableController::UntypedHandle templateHandle, bool isOnSite, bool collectionCheck,
             int defaultCapacity, int maxSize);
  ~EffectPool();
  EffectPool(const EffectPool&) = delete;
  EffectPool& operator=(const EffectPool&) = delete;

  /// Takes an instance (made anew when none is idle); its object is hidden.
  [[nodiscard]] std::shared_ptr<Effect> CreateEffect();
  /// Gives an instance back (hidden; destroyed when maxSize are idle already). Throws
  /// std::invalid_argument for one that is idle already when the check is on.
  void GiveBack(Effect& effect);
  /// Destroys the idle instances and every instance the pool made, and gives the
  /// template's load back.
  void Release();
  /// Releases `effect` once it is no longer alive (see Effect::SetAutoRelease).
  void WatchAutoRelease(Effect& effect);

  [[nodiscard]] bool IsOnSite() const noexcept { return isOnSite_; }
  [[nodiscard]] plat::ObjectPool<std::shared_ptr<Effect>>& Pool() noexcept { return pool_; }
  /// Live instances the pool has made (idle and out).
  [[nodiscard]] int InstanceCount() const;

 private:
  std::shared_ptr<Effect> Make();

  EffectPlayer* owner_;
  std::shared_ptr<plat::GameObject> template_;
  AddressableController::UntypedHandle templateHandle_;
  bool isOnSite_;
  std::vector<std::weak_ptr<Effect>> effectCacheList_;
  plat::ObjectPool<std::shared_ptr<Effect>> pool_;
};

class EffectPlayer : public plat::Cloneable<EffectPlayer, ServiceLifetimeEventReceiveServiceMonoBehaviorBase> {
 public:
  using EffectPool = kiv::EffectPool;

  EffectPlayer();
  /// A copy for a cloned object: the scene data only.
  EffectPlayer(const EffectPlayer& other);
  ~EffectPlayer() override;

  std::shared_ptr<EffectOffsetSettings> actionStateSystemSettings;
  /// Used when an address cannot be loaded (may be null: such an address then fails).
  std::shared_ptr<plat::GameObject> defaultEffectTemplate;
  /// The address defaultEffectTemplate is loaded from at start when it is not set.
  std::string defaultEffectTemplateAddress;
  bool collectionCheck = true;
  int defaultCapacity = 1;
  int maxSize = 32;

  /// Subscribes to lifetime ends, loads the default template when named, fills the
  /// offset map (a name given twice fails the start).
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// Releases every pool, then the base disposal.
  void Dispose() override;
  /// On the page lifetime's end, releases every pool not made with isOnSite.
  void OnLifeTimeEnd(const CommonParameter& ep) override;

  /// Makes the pool of `address` unless it exists (see the class comment).
  [[nodiscard]] plat::Task<> LoadEffectTemplateAsync(std::string address, int createPoolInstanceNum, bool isOnSite,
                                                     plat::CancellationToken token);
  /// Shows an effect from the pool of `addressHash` at position + offset × offsetScale;
  /// null when there is no such pool. A null `soringLayerName` keeps the template's layers.
  std::shared_ptr<Effect> Play(std::int64_t addressHash, const glm::vec3& position, const char* soringLayerName,
                               std::int64_t offsetId, float offsetScale);
  /// Play with Kiv::H(address), no offset and scale 1.
  std::shared_ptr<Effect> Play(const std::string& address, const glm::vec3& position, const char* soringLayerName);

  [[nodiscard]] bool HasPool(std::int64_t addressHash) const { return effectPoolMap_.contains(addressHash); }
  [[nodiscard]] std::shared_ptr<EffectPool> GetPool(std::int64_t addressHash) const;
  [[nodiscard]] std::size_t PoolCount() const noexcept { return effectPoolMap_.size(); }

 protected:
  /// The auto-release sweep: gives back watched effects that are no longer alive.
  void Update() override;
  void OnDestroy() override;

 private:
  friend class kiv::EffectPool;
  void ReleaseAllPools();

  std::unordered_map<std::int64_t, std::shared_ptr<EffectPool>> effectPoolMap_;
  std::vector<std::int64_t> keysToRemove_;
  std::unordered_map<std::int64_t, glm::vec3> offsetMap_;
  std::vector<std::pair<std::weak_ptr<Effect>, std::uint32_t>> autoRelease_;
  std::vector<std::pair<std::weak_ptr<Effect>, std::uint32_t>> autoReleaseScratch_;
};

/// Reads the scene fields named in the class comment; absent members keep their values.
void from_json(const nlohmann::json& j, EffectPlayer& player);

}  // namespace kiv
