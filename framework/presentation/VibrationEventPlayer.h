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
#include "framework/core/service/ServiceBase.h"
#include "framework/presentation/AddressableController.h"
#include "framework/presentation/VibrationPlayer.h"
#include "framework/presentation/VibrationSettings.h"
#include "platform/assets/AssetReference.h"

namespace kiv {

class VibrationEventPlayer : public plat::Cloneable<VibrationEventPlayer, ServiceMonoBehaviourBase> {
 public:
  struct SettingsData {
    bool isDevelop = false;
    plat::AssetReferenceT<VibrationSettings> vibrationSettings;
  };
  struct LoadedVibrationEventSettingData {
    std::shared_ptr<VibrationSettings> Asset;
    std::unordered_map<std::int64_t, VibrationSettingsData*> EventDataMap;
    AddressableController::UntypedHandle LoadHandle;
  };
  struct PlayingVibrationData {
    /// 0 for a pattern given by its numbers.
    std::int64_t EventHash = 0;
    const VibrationSettingsData* VibrationEventSettingData = nullptr;
    std::shared_ptr<plat::CancellationTokenSource> CancellationTokenSource;
  };

  VibrationEventPlayer();
  VibrationEventPlayer(const VibrationEventPlayer& other);
  ~VibrationEventPlayer() override;

  std::vector<SettingsData> vibrationSettingsList;
  void SetVibrationPlayer(const std::shared_ptr<VibrationPlayer>& player) { vibrationPlayer_ = player; }

  /// Loads the settings assets (as the other event players), then subscribes to the
  /// framework's events.
  plat::Task<> OnAllServiceInitializedAsync(plat::CancellationToken cancelToken) override;
  /// Gives back every settings asset, ends every pattern, then the base disposal.
  void Dispose() override;
  /// PostPageLoad ends every running pattern.
  void OnKivFrameworkEvent(const EventParameter& ep);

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

  [[nodiscard]] const VibrationSettingsData* FindEvent(std::int64_t eventId) const;
  [[nodiscard]] const std::unordered_map<Handle, PlayingVibrationData>& PlayingVibrations() const noexcept {
    return playingVibrationDataMap_;
  }

 protected:
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  struct Pattern {
    float intensity;
    float duration;
    float interval;
    std::int32_t count;  // below 1 with `endless`: until cancelled
    bool endless;
  };
  [[nodiscard]] std::shared_ptr<VibrationPlayer> Player();
  /// Registers a pattern and returns its handle and linked token source.
  std::pair<Handle, std::shared_ptr<plat::CancellationTokenSource>> StartPattern(
      std::int64_t eventId, const VibrationSettingsData* data, plat::CancellationToken token);
  plat::Task<> RunPatternAsync(Handle handle, Pattern pattern, std::shared_ptr<plat::CancellationTokenSource> linked);
  static Pattern EventPattern(const VibrationSettingsData& data);
  void EndAll();

  std::weak_ptr<VibrationPlayer> vibrationPlayer_;
  std::vector<LoadedVibrationEventSettingData> loadedVibrationEventSettingsList_;
  Handle handleSource_ = Handle::InvalidHandle;
  std::unordered_map<Handle, PlayingVibrationData> playingVibrationDataMap_;
  std::shared_ptr<plat::CancellationTokenSource> serviceCancellationTokenSource_;
  std::shared_ptr<plat::CancellationTokenSource> lifeSource_ = std::make_shared<plat::CancellationTokenSource>();
  Handle frameworkEventHandle_ = Handle::InvalidHandle;
  bool isPauseVibrate_ = false;
  bool isEnable_ = true;
};

void from_json(const nlohmann::json& j, VibrationEventPlayer::SettingsData& data);
void from_json(const nlohmann::json& j, VibrationEventPlayer& player);

}  // namespace kiv
