#pragma once
// EffectUtil: the static facade through which the fishing game loads and plays particle
// effects by EffectId. Built once by the root scope's container with the effect player;
// its construction fills, for every member, the template address and its hash.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <glm/glm.hpp>

#include "framework/presentation/effect/EffectPlayer.h"
#include "game/app/effect/EffectId.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/di/Container.h"

namespace nerolu {

class EffectUtil final : public plat::IDisposable {
 public:
  explicit EffectUtil(std::shared_ptr<kiv::EffectPlayer> effectPlayer);
  ~EffectUtil() override;
  EffectUtil(const EffectUtil&) = delete;
  EffectUtil& operator=(const EffectUtil&) = delete;
  /// Forgets the player; the maps stay.
  void Dispose() override;

  /// Member to the hash of its template address, and to the address.
  [[nodiscard]] static const std::unordered_map<EffectId, std::int64_t>& EffectKeyMap() { return KeyMap(); }
  [[nodiscard]] static const std::unordered_map<EffectId, std::string>& EffectAddressMap() { return AddressMap(); }

  /// True while a facade with an effect player exists (built and not disposed).
  [[nodiscard]] static bool HasPlayer() noexcept;

  /// Makes the effect's pool ready once per address. A member the maps lack fails with
  /// std::out_of_range; without a player, std::logic_error.
  static plat::Task<> LoadEffectTemplateAsync(EffectId effectId, int createPoolInstanceNum, bool isOnSite,
                                              plat::CancellationToken token);
  static plat::Task<> LoadEffectTemplateAsync(std::string address, int createPoolInstanceNum, bool isOnSite,
                                              plat::CancellationToken token);

  /// Plays the effect at the position plus the offset named `offsetId` times the scale;
  /// null when its pool was not loaded. A null layer name keeps the template's layers.
  static std::shared_ptr<kiv::Effect> Play(EffectId effectId, const glm::vec3& position, const char* sortingLayerName,
                                           std::int64_t offsetId, float offsetScale = 1.0f);
  static std::shared_ptr<kiv::Effect> Play(std::int64_t effectKey, const glm::vec3& position,
                                           const char* sortingLayerName, std::int64_t offsetId, float offsetScale);

 private:
  static std::unordered_map<EffectId, std::int64_t>& KeyMap();
  static std::unordered_map<EffectId, std::string>& AddressMap();
  static std::shared_ptr<kiv::EffectPlayer> Player();

  std::shared_ptr<kiv::EffectPlayer> player_;
};

}  // namespace nerolu
