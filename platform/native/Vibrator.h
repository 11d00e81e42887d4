#pragma once
// Vibrator: the stand-in for the phone's vibrator service behind the native bridge.
// Install() answers the bridge's calls as the phone does:
//
//   "android.app.Activity"       getSystemService("vibrator")   -> the vibrator's id ("" without one)
//   "android.os.VibrationEffect" createOneShot(ms, amplitude)   -> an effect id; throws
//        std::invalid_argument for a length below 1 ms or an amplitude outside 1..255
//        (other than -1, the phone's default amplitude)
//   "android.os.Vibrator"        vibrate(vibrator, effect)      -> records one pulse
//   "android.os.Vibrator"        hasAmplitudeControl(vibrator)  -> "true" / "false"
//
// Each pulse is recorded with the frame time of the call (the newest CallLogLimit,
// CallLog.h). NativeBridge::Reset removes
// the handlers; tests call Reset() and Install() per case.

#include <cstdint>
#include <deque>
#include <string_view>

namespace plat::native {

struct VibrationPulse {
  std::int64_t milliseconds = 0;
  std::int32_t amplitude = 0;
  /// Scaled game time of the call (Time::time()).
  double time = 0;
};

class Vibrator {
 public:
  static constexpr std::string_view ActivityClass = "android.app.Activity";
  static constexpr std::string_view EffectClass = "android.os.VibrationEffect";
  static constexpr std::string_view VibratorClass = "android.os.Vibrator";
  static constexpr std::string_view VibratorServiceName = "vibrator";
  static constexpr std::int32_t DefaultAmplitude = -1;

  /// Registers the bridge handlers of the three classes.
  static void Install();
  /// Forgets the pulses and puts the settings back (a vibrator with amplitude control).
  static void Reset();

  /// Whether the phone has a vibrator (getSystemService answers "" without one, and
  /// vibrate then fails).
  static void set_hasVibrator(bool value) noexcept;
  static void set_hasAmplitudeControl(bool value) noexcept;

  /// The pulses made so far (the newest CallLogLimit), oldest first.
  [[nodiscard]] static const std::deque<VibrationPulse>& Pulses() noexcept;
};

}  // namespace plat::native
