/*
 * Runs vibration patterns as coroutines that pulse, wait and repeat until their count is reached
 * or their token is cancelled. The four play methods check the switch, then StartPattern registers
 * the play and links its tokens, and RunPatternAsync does the pulsing and takes the entry out of
 * the play map at the end. The plain variants forget that task and return the handle at once,
 * while the Async ones await it. The life token is copied before waiting, because the player may
 * be gone when a coroutine resumes.
 */
#include "framework/presentation/vibration/VibrationEventPlayer.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/presentation/event/PresentationEventMap.h"
#include "framework/presentation/event/PresentationJson.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"

namespace kiv {

VibrationEventPlayer::VibrationEventPlayer(const VibrationEventPlayer& other)
    : plat::Cloneable<VibrationEventPlayer, EventPlayerBase>(other), vibrationSettingsList(other.vibrationSettingsList) {}

plat::Task<> VibrationEventPlayer::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  // Copied into the frame before the await, so the check afterwards reads no member of a player
  // that may have been destroyed during loading.
  const plat::CancellationToken life = LifeToken();
  co_await LoadSettingsAsync(
      vibrationSettingsList, &SettingsData::vibrationSettings, &VibrationSettingsData::vibrationName,
      [](VibrationSettings&) {}, std::move(cancelToken));
  if (life.IsCancellationRequested()) co_return;
  SubscribeFrameworkEvents();
}

void VibrationEventPlayer::OnKivFrameworkEvent(const EventParameter& ep) {
  if (ep.Id != KivFrameworkEvent::PostPageLoad) return;
  EndServicePlays();
}

void VibrationEventPlayer::OnApplicationPause(bool paused) {
  if (isEnable_) isPauseVibrate_ = paused;
}

// A maxCount of 3 gives three pulses, while 0 or -1 sets `endless` and the loop ignores the count.
// The direct calls build their Pattern with `endless` false, so there the same 0 gives no pulse.
VibrationEventPlayer::Pattern VibrationEventPlayer::EventPattern(const VibrationSettingsData& data) {
  return Pattern{data.intensity, data.duration, data.intervalTime, data.maxCount, data.maxCount < 1};
}

// The play is registered first because the linked source is made for its handle. Direct patterns
// come in with id 0 and null data.
std::pair<Handle, std::shared_ptr<plat::CancellationTokenSource>> VibrationEventPlayer::StartPattern(
    std::int64_t eventId, const VibrationSettingsData* data, plat::CancellationToken token) {
  const plat::CancellationToken service = EnsureServiceSource();
  const Handle handle = Register(PlayingVibrationData{{eventId, nullptr}, data});
  return {handle, LinkedSource(handle, token, service)};
}

plat::Task<> VibrationEventPlayer::RunPatternAsync(Handle handle, Pattern pattern,
                                                   std::shared_ptr<plat::CancellationTokenSource> linked) {
  const plat::CancellationToken life = LifeToken();
  const plat::CancellationToken token = linked->Token();
  std::exception_ptr failure;
  try {
    if (isEnable_) {
      for (std::int32_t i = 0; pattern.endless || i < pattern.count; ++i) {
        // Checked at the top of each round, so a cancelled pattern ends before it touches the
        // vibrator again. A muted round skips the pulse and its duration but still waits the
        // interval and uses up one count.
        token.ThrowIfCancellationRequested();
        // One pulse: nothing while switched off or paused.
        if (isEnable_ && !isPauseVibrate_) {
          // The player is looked up for each pulse; when there is none, the pulse is silent and
          // the timing goes on.
          if (auto player = Player()) player->Play(pattern.intensity, pattern.duration);
          if (pattern.duration > 0.0f) {
            auto pulse = plat::Delay(pattern.duration, token);
            co_await pulse;
            // After a wait the object may no longer exist, so this must come before the loop reads
            // `isEnable_` or any other member.
            if (life.IsCancellationRequested()) co_return;
          }
        }
        auto pause = plat::Delay(pattern.interval, token);
        co_await pause;
        if (life.IsCancellationRequested()) co_return;
      }
    }
  } catch (...) {
    // Kept rather than rethrown here, so that the play is removed from the map on failure and
    // cancellation as well as on a normal end.
    failure = std::current_exception();
  }
  // With the life token cancelled the play map must not be touched, so the erase is skipped; a
  // stored failure still reaches the awaiting caller.
  if (life.IsCancellationRequested()) {
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  // Erasing by key does nothing if the entry has already gone.
  Plays().erase(handle);
  if (failure) std::rethrow_exception(failure);
}

Handle VibrationEventPlayer::Play(std::int64_t eventId, plat::CancellationToken token) {
  if (!isEnable_) return Handle::InvalidHandle;
  EnsureServiceSource();
  const VibrationSettingsData* data = FindEvent(eventId);
  if (!data) return Handle::InvalidHandle;
  auto [handle, linked] = StartPattern(eventId, data, std::move(token));
  // forget: ends with the player's life token, which Dispose cancels; the pattern is held by value
  RunPatternAsync(handle, EventPattern(*data), std::move(linked)).Forget();
  return handle;
}

// The handle is returned only after the pattern has ended, so by then it names a finished play.
// Cancellation leaves through the await as an exception and gives no handle.
plat::Task<Handle> VibrationEventPlayer::PlayAsync(std::int64_t eventId, plat::CancellationToken token) {
  if (!isEnable_) co_return Handle::InvalidHandle;
  EnsureServiceSource();
  const VibrationSettingsData* data = FindEvent(eventId);
  if (!data) co_return Handle::InvalidHandle;
  auto [handle, linked] = StartPattern(eventId, data, std::move(token));
  co_await RunPatternAsync(handle, EventPattern(*data), std::move(linked));
  co_return handle;
}

Handle VibrationEventPlayer::PlayDirectCountVibrate(float intensity, float durationTime, float intervalTime,
                                                    std::int32_t count, plat::CancellationToken token) {
  if (!isEnable_) return Handle::InvalidHandle;
  auto [handle, linked] = StartPattern(0, nullptr, std::move(token));
  // forget: ends with the player's life token, which Dispose cancels; the pattern is held by value
  RunPatternAsync(handle, Pattern{intensity, durationTime, intervalTime, count, false}, std::move(linked)).Forget();
  return handle;
}

plat::Task<Handle> VibrationEventPlayer::PlayDirectCountVibrateAsync(float intensity, float durationTime,
                                                                     float intervalTime, std::int32_t count,
                                                                     plat::CancellationToken token) {
  if (!isEnable_) co_return Handle::InvalidHandle;
  auto [handle, linked] = StartPattern(0, nullptr, std::move(token));
  co_await RunPatternAsync(handle, Pattern{intensity, durationTime, intervalTime, count, false}, std::move(linked));
  co_return handle;
}

// The caller's handle is reset only when EndPlay reports success; otherwise, and while the switch
// is off, it keeps its value.
void VibrationEventPlayer::Stop(Handle& handle) {
  if (!isEnable_) return;
  if (EndPlay(handle)) handle = Handle::InvalidHandle;
}

void VibrationEventPlayer::Stop(std::int64_t eventId) {
  if (isEnable_) EndPlays(eventId, [](const PlayingVibrationData&) {});
}

void VibrationEventPlayer::Stop() {
  if (isEnable_) EndServicePlays();
}

// The JSON library finds from_json by argument-dependent lookup, so these functions must stay in
// the namespace of their types.
void from_json(const nlohmann::json& j, VibrationEventPlayer::SettingsData& data) {
  ReadEventSettingsEntry(j, data, "vibrationSettings", &VibrationEventPlayer::SettingsData::vibrationSettings);
}

void from_json(const nlohmann::json& j, VibrationEventPlayer& player) { ReadOptional(j, "vibrationSettingsList", player.vibrationSettingsList); }

}  // namespace kiv
