#pragma once
// KivEffect: the static facade over EffectEventPlayer. An instance made with the two
// services binds the facade to them (held weakly by the facade's slots) until its
// Dispose or until another instance binds its own. Without a live event player every call does nothing, completes at once or gives the invalid
// handle. Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "framework/core/util/Handle.h"
#include "framework/presentation/effect/EffectEventPlayer.h"
#include "platform/di/Container.h"

namespace kiv {

class KivEffect : public plat::IDisposable {
 public:
  KivEffect(const std::shared_ptr<EffectEventPlayer>& effectEventPlayer, const std::shared_ptr<EffectPlayer>& effectPlayer);
  ~KivEffect() override;
  KivEffect(const KivEffect&) = delete;
  KivEffect& operator=(const KivEffect&) = delete;
  void Dispose() override;

  /// The bound event player; null when none is bound or it was destroyed or disposed.
  [[nodiscard]] static std::shared_ptr<EffectEventPlayer> EventPlayer() noexcept;
  [[nodiscard]] static std::shared_ptr<EffectPlayer> Player() noexcept;

  [[nodiscard]] static plat::Task<> LoadAsync(std::int64_t eventId, plat::CancellationToken token = {});
  [[nodiscard]] static plat::Task<Handle> PlayAsync(std::int64_t eventId, glm::vec3 position,
                                                    std::optional<std::string> soringLayerName = std::nullopt,
                                                    std::int64_t offsetId = 0, float offsetScale = 1.0f,
                                                    plat::CancellationToken token = {});
  static Handle Play(std::int64_t eventId, const glm::vec3& position, const char* soringLayerName = nullptr,
                     std::int64_t offsetId = 0, float offsetScale = 1.0f, plat::CancellationToken token = {});
  static void Stop(Handle& handle);
  static void Stop(std::int64_t eventId);
  static void Stop();
};

}  // namespace kiv
