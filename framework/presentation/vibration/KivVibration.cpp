/*
 * Routes static vibration calls to whichever player sits in one process-wide slot. Constructing an
 * instance fills the slot under that instance's address, and Dispose, which the destructor also
 * runs, releases it by the same address. Event plays look the player up and tolerate its absence,
 * while the pulse, stop and switch calls go through Require.
 */
#include "framework/presentation/vibration/KivVibration.h"

#include <stdexcept>

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

namespace {

FacadeSlot<VibrationEventPlayer> g_kivVibrationEventPlayer{"KivVibration"};

// Hands back a shared_ptr, so the player stays alive for the whole statement or coroutine that
// uses it, even if its owner lets go meanwhile.
std::shared_ptr<VibrationEventPlayer> Require() {
  auto player = KivVibration::EventPlayer();
  if (!player) throw std::logic_error("KivVibration: the vibration event player does not exist");
  return player;
}

}  // namespace

KivVibration::KivVibration(const std::shared_ptr<VibrationEventPlayer>& vibrationEventPlayer) {
  g_kivVibrationEventPlayer.Bind(vibrationEventPlayer, this);
}

KivVibration::~KivVibration() { Dispose(); }

void KivVibration::Dispose() {
  g_kivVibrationEventPlayer.Unbind(this);
}

std::shared_ptr<VibrationEventPlayer> KivVibration::EventPlayer() noexcept { return g_kivVibrationEventPlayer.Get(); }

// The local shared_ptr lives in the coroutine frame and keeps the player alive across the await.
plat::Task<Handle> KivVibration::PlayAsync(std::int64_t eventId, plat::CancellationToken token) {
  auto player = EventPlayer();
  if (!player) co_return Handle::InvalidHandle;
  co_return co_await player->PlayAsync(eventId, std::move(token));
}

Handle KivVibration::Play(std::int64_t eventId, plat::CancellationToken token) {
  auto player = EventPlayer();
  return player ? player->Play(eventId, std::move(token)) : Handle::InvalidHandle;
}

// Require runs inside the coroutine body, so its exception goes into the task, whereas
// PlayDirectCountVibrate throws straight at its caller.
plat::Task<Handle> KivVibration::PlayDirectCountVibrateAsync(float intensity, float durationTime, float intervalTime,
                                                             std::int32_t count, plat::CancellationToken token) {
  auto player = Require();
  co_return co_await player->PlayDirectCountVibrateAsync(intensity, durationTime, intervalTime, count,
                                                         std::move(token));
}

Handle KivVibration::PlayDirectCountVibrate(float intensity, float durationTime, float intervalTime,
                                            std::int32_t count, plat::CancellationToken token) {
  return Require()->PlayDirectCountVibrate(intensity, durationTime, intervalTime, count, std::move(token));
}

void KivVibration::Stop(Handle& handle) { Require()->Stop(handle); }
void KivVibration::Stop(std::int64_t eventId) { Require()->Stop(eventId); }
void KivVibration::Stop() { Require()->Stop(); }
void KivVibration::SetEnable(bool enable) { Require()->SetEnable(enable); }

}  // namespace kiv
