#pragma once
// KivVibration: the static facade through which callers play and stop vibrations and
// set the vibration switch. An instance made with the VibrationEventPlayer binds the
// facade to it (held weakly by the facade's slot) until its Dispose or until another
// instance binds its own. Play and PlayAsync give the
// invalid handle without a live player; the other calls need the player (they throw
// std::logic_error without one). Main thread only.

#include <cstdint>
#include <memory>

#include "framework/core/util/Handle.h"
#include "framework/presentation/vibration/VibrationEventPlayer.h"
#include "platform/di/Container.h"

namespace kiv {

class KivVibration : public plat::IDisposable {
 public:
  explicit KivVibration(const std::shared_ptr<VibrationEventPlayer>& vibrationEventPlayer);
  ~KivVibration() override;
  KivVibration(const KivVibration&) = delete;
  KivVibration& operator=(const KivVibration&) = delete;
  void Dispose() override;

  [[nodiscard]] static std::shared_ptr<VibrationEventPlayer> EventPlayer() noexcept;

  [[nodiscard]] static bool HasAmplitudeControl() { return VibrationAndroidUtil::HasAmplitudeControl(); }
  [[nodiscard]] static plat::Task<Handle> PlayAsync(std::int64_t eventId, plat::CancellationToken token = {});
  static Handle Play(std::int64_t eventId, plat::CancellationToken token = {});
  [[nodiscard]] static plat::Task<Handle> PlayDirectCountVibrateAsync(float intensity, float durationTime,
                                                                      float intervalTime, std::int32_t count,
                                                                      plat::CancellationToken token = {});
  static Handle PlayDirectCountVibrate(float intensity, float durationTime, float intervalTime, std::int32_t count,
                                       plat::CancellationToken token = {});
  static void Stop(Handle& handle);
  static void Stop(std::int64_t eventId);
  static void Stop();
  static void SetEnable(bool enable);
};

}  // namespace kiv
