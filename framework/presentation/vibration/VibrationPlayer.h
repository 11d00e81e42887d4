#pragma once
// VibrationPlayer turns one pulse into a call of the phone's vibrator;
// VibrationAndroidUtil makes the calls through the native bridge; VibrationIOSUtil
// holds the other platform's haptic operations, which do nothing in this build.

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "framework/core/service/ServiceBase.h"

namespace kiv {

class VibrationAndroidUtil {
 public:
  /// The vibrator service's id from the current activity ("" when there is none).
  [[nodiscard]] static std::string GetVibrator();
  /// The one-shot effect of `milliseconds` at `amplitude` (1..255); the platform throws
  /// for values it refuses.
  [[nodiscard]] static std::string CreateEffectOneShot(std::int64_t milliseconds, std::int32_t amplitude);
  /// One pulse on the vibrator.
  static void Vibrate(std::int64_t milliseconds, std::int32_t amplitude);
  [[nodiscard]] static bool HasAmplitudeControl();
};

class VibrationIOSUtil {
 public:
  static void SetupHapticEngine() {}
  static void PlayHapticEngine(float /*intensity*/, float /*sharpness*/, float /*duration*/) {}
  static void StopHapticEngine() {}
};

class VibrationPlayer : public plat::Cloneable<VibrationPlayer, ServiceMonoBehaviourBase> {
 public:
  VibrationPlayer() = default;
  VibrationPlayer(const VibrationPlayer& other) = default;

  /// The platform amplitude of an intensity: floor(intensity × 255), clamped to 1..255.
  [[nodiscard]] static std::int32_t Amplitude(float intensity) noexcept;
  /// One pulse: duration × 1000 ms (truncated) at Amplitude(intensity). A pulse of no
  /// length (under 1 ms) or no strength (intensity 0 or less, or not a number) makes no
  /// call: the phone refuses both.
  void Play(float intensity, float duration);
  void Stop() {}
  [[nodiscard]] bool HasAmplitudeControl() const { return VibrationAndroidUtil::HasAmplitudeControl(); }
};

}  // namespace kiv
