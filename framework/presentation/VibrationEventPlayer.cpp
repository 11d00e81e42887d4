/*
 * Turns event ids, or strengths and times passed in directly, into repeated pulses on the
 * VibrationPlayer of the same game object. StartPattern gives a play its handle, map entry and
 * linked token, and RunPatternAsync then pulses and waits until the count runs out or the token is
 * cancelled. The service source ends the running patterns together, on Stop() or after a page
 * load, and is made anew by the next play; the life source ends the player for good. While
 * isEnable_ is false, new plays and stops are ignored.
 */
#include "framework/presentation/VibrationEventPlayer.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/core/serialize/JsonField.h"
#include "framework/core/event/KivEvent.h"
#include "framework/core/event/KivFrameworkEvent.h"
#include "framework/presentation/PresentationEventMap.h"
#include "platform/assets/SettingsRegistry.h"
#include "platform/async/Awaitables.h"

namespace kiv {

VibrationEventPlayer::VibrationEventPlayer() { playingVibrationDataMap_.reserve(128); }

// The clone gets the configured list but no loaded assets, running patterns or event subscription;
// those come from its own initialization.
VibrationEventPlayer::VibrationEventPlayer(const VibrationEventPlayer& other)
    : plat::Cloneable<VibrationEventPlayer, ServiceMonoBehaviourBase>(other),
      vibrationSettingsList(other.vibrationSettingsList) {
  playingVibrationDataMap_.reserve(128);
}

VibrationEventPlayer::~VibrationEventPlayer() { lifeSource_->Cancel(); }

// Looks the component up again only when the weak cache is empty or expired, and gives null if it
// is no longer alive.
std::shared_ptr<VibrationPlayer> VibrationEventPlayer::Player() {
  auto player = vibrationPlayer_.lock();
  if (!player && IsAlive() && gameObjectOrNull()) {
    player = gameObject().GetComponent<VibrationPlayer>();
    vibrationPlayer_ = player;
  }
  return player && player->IsAlive() ? player : nullptr;
}

plat::Task<> VibrationEventPlayer::OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) {
  const plat::CancellationToken life = lifeSource_->Token();
  for (const SettingsData& entry : vibrationSettingsList) {
    if (entry.isDevelop || entry.vibrationSettings.AssetGUID().empty()) continue;
    auto handle = co_await AddressableController::LoadAssetAsync<VibrationSettings>(
        entry.vibrationSettings.AssetGUID(), cancelToken);
    // Returning here also skips the subscription below, so a player that ended during a load does
    // not register a handler.
    if (life.IsCancellationRequested()) co_return;
    std::shared_ptr<VibrationSettings> asset = handle.Result();
    if (asset->isDisable) continue;
    LoadedVibrationEventSettingData loaded{asset, {}, handle.Untyped()};
    loaded.EventDataMap =
        BuildEventDataMap(asset->eventList, [](const VibrationSettingsData& d) -> const std::string& {
          return d.vibrationName;
        });
    loadedVibrationEventSettingsList_.push_back(std::move(loaded));
  }
  // The handler captures this, so the subscription must not outlive the object; Dispose removes it
  // through the stored handle.
  frameworkEventHandle_ = KivEvent::Subscribe(
      this, KivEvent::Handler([this](const EventParameter& ep) { OnKivFrameworkEvent(ep); }),
      KivFrameworkEvent::EventAtt);
}

void VibrationEventPlayer::EndAll() {
  lifeSource_->Cancel();
  if (serviceCancellationTokenSource_) serviceCancellationTokenSource_->Cancel();
  serviceCancellationTokenSource_.reset();
}

void VibrationEventPlayer::Dispose() {
  for (const auto& loaded : loadedVibrationEventSettingsList_) AddressableController::UnLoadAsset(loaded.LoadHandle);
  loadedVibrationEventSettingsList_.clear();
  // Cancelled before the map is cleared, so a resuming pattern sees the ended life and does not
  // touch the map.
  EndAll();
  playingVibrationDataMap_.clear();
  KivEvent::UnSubscribe(frameworkEventHandle_);
  frameworkEventHandle_.SetInvalid();
  ServiceMonoBehaviourBase::Dispose();
}

void VibrationEventPlayer::OnDestroy() { EndAll(); }

// A page load ends the running patterns but not the player: dropping the cancelled source lets the
// next play create a usable one.
void VibrationEventPlayer::OnKivFrameworkEvent(const EventParameter& ep) {
  if (ep.Id != KivFrameworkEvent::PostPageLoad) return;
  if (serviceCancellationTokenSource_) serviceCancellationTokenSource_->Cancel();
  serviceCancellationTokenSource_.reset();
}

// Pausing mutes pulses without cancelling patterns, whose counts and intervals run on. The change
// is recorded only while vibration is enabled.
void VibrationEventPlayer::OnApplicationPause(bool paused) {
  if (isEnable_) isPauseVibrate_ = paused;
}

// The first loaded asset that holds the id wins; null means the id is unknown.
const VibrationSettingsData* VibrationEventPlayer::FindEvent(std::int64_t eventId) const {
  for (const auto& loaded : loadedVibrationEventSettingsList_) {
    if (const auto it = loaded.EventDataMap.find(eventId); it != loaded.EventDataMap.end()) return it->second;
  }
  return nullptr;
}

// Copies the values so a running pattern does not depend on its record. A maxCount of 3 gives
// three rounds, while 0 or less means endless.
VibrationEventPlayer::Pattern VibrationEventPlayer::EventPattern(const VibrationSettingsData& data) {
  return Pattern{data.intensity, data.duration, data.intervalTime, data.maxCount, data.maxCount < 1};
}

// The own source follows the life source, and the linked one follows the own source, the caller's
// token and the service source, so any of these ends the pattern. Direct plays pass id 0 and a
// null record.
std::pair<Handle, std::shared_ptr<plat::CancellationTokenSource>> VibrationEventPlayer::StartPattern(
    std::int64_t eventId, const VibrationSettingsData* data, plat::CancellationToken token) {
  if (!serviceCancellationTokenSource_) serviceCancellationTokenSource_ = std::make_shared<plat::CancellationTokenSource>();
  const Handle handle = ++handleSource_;
  auto own = std::make_shared<plat::CancellationTokenSource>(
      plat::CancellationTokenSource::CreateLinkedTokenSource({lifeSource_->Token()}));
  auto linked = std::make_shared<plat::CancellationTokenSource>(plat::CancellationTokenSource::CreateLinkedTokenSource(
      {own->Token(), token, serviceCancellationTokenSource_->Token()}));
  playingVibrationDataMap_.emplace(handle, PlayingVibrationData{eventId, data, std::move(own)});
  return {handle, std::move(linked)};
}

// Each round is a pulse followed by the interval, the last round included. With a duration of 0.2,
// an interval of 0.3 and a count of 2, pulses start at about 0 and 0.5 and the task ends at about
// 1.0.
plat::Task<> VibrationEventPlayer::RunPatternAsync(Handle handle, Pattern pattern,
                                                   std::shared_ptr<plat::CancellationTokenSource> linked) {
  const plat::CancellationToken life = lifeSource_->Token();
  const plat::CancellationToken token = linked->Token();
  std::exception_ptr failure;
  try {
    if (isEnable_) {
      for (std::int32_t i = 0; pattern.endless || i < pattern.count; ++i) {
        // Checked before the pulse, so a cancelled pattern does not vibrate once more.
        token.ThrowIfCancellationRequested();
        // One pulse: nothing while switched off or paused.
        if (isEnable_ && !isPauseVibrate_) {
          if (auto player = Player()) player->Play(pattern.intensity, pattern.duration);
          if (pattern.duration > 0.0f) {
            auto pulse = plat::Delay(pattern.duration, token);
            co_await pulse;
            if (life.IsCancellationRequested()) co_return;
          }
        }
        auto pause = plat::Delay(pattern.interval, token);
        co_await pause;
        if (life.IsCancellationRequested()) co_return;
      }
    }
  } catch (...) {
    failure = std::current_exception();
  }
  if (life.IsCancellationRequested()) {
    if (failure) std::rethrow_exception(failure);
    co_return;
  }
  // Does nothing if a stop has already taken the entry out.
  playingVibrationDataMap_.erase(handle);
  if (failure) std::rethrow_exception(failure);
}

Handle VibrationEventPlayer::Play(std::int64_t eventId, plat::CancellationToken token) {
  if (!isEnable_) return Handle::InvalidHandle;
  if (!serviceCancellationTokenSource_) serviceCancellationTokenSource_ = std::make_shared<plat::CancellationTokenSource>();
  const VibrationSettingsData* data = FindEvent(eventId);
  if (!data) return Handle::InvalidHandle;
  auto [handle, linked] = StartPattern(eventId, data, std::move(token));
  // forget: ends with the player's life token, which Dispose cancels; the pattern is held by value
  RunPatternAsync(handle, EventPattern(*data), std::move(linked)).Forget();
  return handle;
}

// Completes only when the pattern has ended, so the returned handle no longer has an entry. An
// endless pattern leaves this wait only through cancellation or a failure.
plat::Task<Handle> VibrationEventPlayer::PlayAsync(std::int64_t eventId, plat::CancellationToken token) {
  if (!isEnable_) co_return Handle::InvalidHandle;
  if (!serviceCancellationTokenSource_) serviceCancellationTokenSource_ = std::make_shared<plat::CancellationTokenSource>();
  const VibrationSettingsData* data = FindEvent(eventId);
  if (!data) co_return Handle::InvalidHandle;
  auto [handle, linked] = StartPattern(eventId, data, std::move(token));
  co_await RunPatternAsync(handle, EventPattern(*data), std::move(linked));
  co_return handle;
}

// Here endless is always false, so a count of 0 gives no pulse, unlike a maxCount of 0 in an event
// record. Direct plays share id 0, so Stop(0) ends them together.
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

// The handle is reset only when a running pattern was found; with vibration disabled or the
// pattern already over, it keeps its value.
void VibrationEventPlayer::Stop(Handle& handle) {
  if (!isEnable_ || !handle.IsValid()) return;
  const auto it = playingVibrationDataMap_.find(handle);
  if (it == playingVibrationDataMap_.end()) return;
  // The source is moved out first, so it survives the erase and can be cancelled once the map no
  // longer holds the entry.
  auto source = std::move(it->second.CancellationTokenSource);
  playingVibrationDataMap_.erase(it);
  source->Cancel();
  handle = Handle::InvalidHandle;
}

void VibrationEventPlayer::Stop(std::int64_t eventId) {
  if (!isEnable_) return;
  // Cancelling waits until the walk is over, because a resumed pattern may erase from the map and
  // upset the iteration.
  std::vector<std::shared_ptr<plat::CancellationTokenSource>> stopped;
  for (auto it = playingVibrationDataMap_.begin(); it != playingVibrationDataMap_.end();) {
    if (it->second.EventHash == eventId) {
      stopped.push_back(std::move(it->second.CancellationTokenSource));
      it = playingVibrationDataMap_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& source : stopped) source->Cancel();
}

// The patterns remove their own entries as they unwind, so the map is not cleared here.
void VibrationEventPlayer::Stop() {
  if (!isEnable_) return;
  if (serviceCancellationTokenSource_) serviceCancellationTokenSource_->Cancel();
  serviceCancellationTokenSource_.reset();
}

void from_json(const nlohmann::json& j, VibrationEventPlayer::SettingsData& data) {
  ReadOptional(j, "isDevelop", data.isDevelop);
  ReadOptional(j, "vibrationSettings", data.vibrationSettings);
}

// Reads only the references; OnAllServiceInitializedAsync loads the assets they name.
void from_json(const nlohmann::json& j, VibrationEventPlayer& player) {
  ReadOptional(j, "vibrationSettingsList", player.vibrationSettingsList);
}

}  // namespace kiv
