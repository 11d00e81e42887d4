/*
 * Forwards static effect calls to the event player currently bound. Constructing a KivEffect binds
 * both services to file-level slots, and Dispose or destruction unbinds them. Each forwarding call
 * looks the player up afresh, so a change of binding takes effect from the next call.
 */
#include "framework/presentation/effect/KivEffect.h"

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {

FacadeSlot<EffectEventPlayer> g_eventPlayer{"KivEffect.EffectEventPlayer"};
FacadeSlot<EffectPlayer> g_player{"KivEffect.EffectPlayer"};

}  // namespace

KivEffect::KivEffect(const std::shared_ptr<EffectEventPlayer>& effectEventPlayer,
                     const std::shared_ptr<EffectPlayer>& effectPlayer) {
  g_eventPlayer.Bind(effectEventPlayer, this);
  g_player.Bind(effectPlayer, this);
}

// An explicit Dispose is followed by this one, so unbinding runs twice for such an instance.
KivEffect::~KivEffect() { Dispose(); }

void KivEffect::Dispose() {
  // The pointer given to Bind is passed again, so the slot can tell this instance's binding from
  // one made later by another.
  g_eventPlayer.Unbind(this);
  g_player.Unbind(this);
}

std::shared_ptr<EffectEventPlayer> KivEffect::EventPlayer() noexcept { return g_eventPlayer.Get(); }

std::shared_ptr<EffectPlayer> KivEffect::Player() noexcept { return g_player.Get(); }

plat::Task<> KivEffect::LoadAsync(std::int64_t eventId, plat::CancellationToken token) {
  if (auto player = EventPlayer()) co_await player->LoadAsync(eventId, std::move(token));
}

// Position and layer name are taken by value because the coroutine can outlive the caller's
// arguments.
plat::Task<Handle> KivEffect::PlayAsync(std::int64_t eventId, glm::vec3 position,
                                        std::optional<std::string> soringLayerName, std::int64_t offsetId,
                                        float offsetScale, plat::CancellationToken token) {
  // This local shared pointer lives in the coroutine frame and keeps the player object in memory
  // across the await.
  auto player = EventPlayer();
  if (!player) co_return Handle::InvalidHandle;
  co_return co_await player->PlayAsync(eventId, position, std::move(soringLayerName), offsetId, offsetScale,
                                       std::move(token));
}

Handle KivEffect::Play(std::int64_t eventId, const glm::vec3& position, const char* soringLayerName,
                       std::int64_t offsetId, float offsetScale, plat::CancellationToken token) {
  auto player = EventPlayer();
  return player ? player->Play(eventId, position, soringLayerName, offsetId, offsetScale, std::move(token))
                : Handle::InvalidHandle;
}

void KivEffect::Stop(Handle& handle) {
  if (auto player = EventPlayer()) player->Stop(handle);
}

void KivEffect::Stop(std::int64_t eventId) {
  if (auto player = EventPlayer()) player->Stop(eventId);
}

void KivEffect::Stop() {
  if (auto player = EventPlayer()) player->Stop();
}

}  // namespace kiv
