#pragma once
// VibrationEventPlayer: the framework service (a component of the root scene object)
// that loads the vibration settings assets at start and plays named vibration events
// or pulse patterns given by their numbers through VibrationPlayer. Each pattern gets a
// Handle (the first is 0) and leaves the play map once it has ended. It obeys the
// user's vibration switch, mutes pulses while the application is paused, and ends every
// pattern whenever a new page has loaded.
//
// Scene data: "vibrationSettingsList": [{"isDevelop": false, "vibrationSettings":
// "<asset id>"}]. The VibrationPlayer is the one given with SetVibrationPlayer, else the
// one on the same object. Waits are game (scaled) seconds. Main thread only.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/event/EventParameter.h"
#include "framework/core/util/Handle.h"
#include "framework/presentation/event/EventPlayerBase.h"
#include "framework/presentation/vibration/VibrationPlayer.h"
#include "framework/presentation/vibration/VibrationSettings.h"
#include "platform/assets/AssetReference.h"

namespace kiv {

/// A running vibration pattern.
/// Its EventHash is 0 for a pattern given by its numbers.
struct PlayingVibrationData : EventPlayData {
  const VibrationSettingsData* VibrationEventSettingData = nullptr;
};

class VibrationEventPlayer
    : public plat::Cloneable<VibrationEventPlayer, EventPlayerBase<VibrationSettings, VibrationSettingsData,
                                                                   VibrationPlayer, PlayingVibrationData>> {
 public:
  VibrationEventPlayer() = default;
  /// A copy starts switched on and unpaused.
  VibrationEventPlayer(const VibrationEventPlayer& other);

  /// Loads the settings assets (as the other event players), then subscribes to the
  /// framework's events.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// PostPageLoad ends every running pattern.
  void OnKivFrameworkEvent(const EventParameter& ep) override;

  [[nodiscard]] static bool HasAmplitudeControl() { return VibrationAndroidUtil::HasAmplitudeControl(); }

  /// Starts the event's pattern; the invalid handle when switched off or unknown.
  Handle Play(std::int64_t eventId, plat::CancellationToken token);
  /// The same, awaited to the pattern's end (an endless one fails with cancellation).
  [[nodiscard]] plat::Task<Handle> PlayAsync(std::int64_t eventId, plat::CancellationToken token);
  /// `count` pulses of the given numbers (none for a count below 1).
  Handle PlayDirectCountVibrate(float intensity, float durationTime, float intervalTime, std::int32_t count,
                                plat::CancellationToken token);
  [[nodiscard]] plat::Task<Handle> PlayDirectCountVibrateAsync(float intensity, float durationTime, float intervalTime,
                                                               std::int32_t count, plat::CancellationToken token);
  /// Stops do nothing while the switch is off.
  void Stop(Handle& handle);
  void Stop(std::int64_t eventId);
  void Stop();
  void SetEnable(bool enable) noexcept { isEnable_ = enable; }
  [[nodiscard]] bool IsEnable() const noexcept { return isEnable_; }
  [[nodiscard]] bool IsPauseVibrate() const noexcept { return isPauseVibrate_; }

  // --- scene data ---------------------------------------------------------------------------
  using SettingsData = VibrationSettingsEntry;
  std::vector<SettingsData> vibrationSettingsList;
  /// The player to play on, in place of the one on the same object.
  void SetVibrationPlayer(const std::shared_ptr<VibrationPlayer>& player) { SetPlayer(player); }

  [[nodiscard]] const std::unordered_map<Handle, PlayingVibrationData>& PlayingVibrations() const noexcept {
    return Plays();
  }

 protected:
  void OnApplicationPause(bool paused) override;

 private:
  struct Pattern {
    float intensity;
    float duration;
    float interval;
    std::int32_t count;  // below 1 with `endless`: until cancelled
    bool endless;
  };
  /// Registers a pattern and returns its handle and linked token source.
  std::pair<Handle, std::shared_ptr<plat::CancellationTokenSource>> StartPattern(
      std::int64_t eventId, const VibrationSettingsData* data, plat::CancellationToken token);
  plat::Task<> RunPatternAsync(Handle handle, Pattern pattern, std::shared_ptr<plat::CancellationTokenSource> linked);
  static Pattern EventPattern(const VibrationSettingsData& data);

  bool isPauseVibrate_ = false;
  bool isEnable_ = true;
};

void from_json(const nlohmann::json& j, VibrationEventPlayer::SettingsData& data);
void from_json(const nlohmann::json& j, VibrationEventPlayer& player);

}  // namespace kiv
