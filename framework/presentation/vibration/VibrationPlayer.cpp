/*
 * Makes a phone pulse out of an intensity and a length in seconds. Play drops pulses too weak or
 * short and converts the rest to milliseconds and an amplitude; Vibrate then fetches the vibrator,
 * creates a one-shot effect and passes both to the bridge, where ids and numbers travel as text.
 */
#include "framework/presentation/vibration/VibrationPlayer.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/native/NativeBridge.h"
#include "platform/native/Vibrator.h"

namespace kiv {

namespace {
using plat::native::NativeBridge;
using plat::native::Vibrator;
}  // namespace

std::string VibrationAndroidUtil::GetVibrator() {
  return NativeBridge::CallStatic(std::string(Vibrator::ActivityClass), "getSystemService",
                                  {std::string(Vibrator::VibratorServiceName)});
}

std::string VibrationAndroidUtil::CreateEffectOneShot(std::int64_t milliseconds, std::int32_t amplitude) {
  return NativeBridge::CallStatic(std::string(Vibrator::EffectClass), "createOneShot",
                                  {std::to_string(milliseconds), std::to_string(amplitude)});
}

void VibrationAndroidUtil::Vibrate(std::int64_t milliseconds, std::int32_t amplitude) {
  const std::string vibrator = GetVibrator();
  // A missing vibrator is an error here, while HasAmplitudeControl simply answers false.
  if (vibrator.empty()) throw std::runtime_error("the phone has no vibrator");
  const std::string effect = CreateEffectOneShot(milliseconds, amplitude);
  NativeBridge::CallStatic(std::string(Vibrator::VibratorClass), "vibrate", {vibrator, effect});
}

bool VibrationAndroidUtil::HasAmplitudeControl() {
  const std::string vibrator = GetVibrator();
  if (vibrator.empty()) return false;
  return NativeBridge::CallStatic(std::string(Vibrator::VibratorClass), "hasAmplitudeControl", {vibrator}) == "true";
}

std::int32_t VibrationPlayer::Amplitude(float intensity) noexcept {
  // The negated comparison also catches NaN, which compares false with everything.
  if (!(intensity > 0.0f)) return 1;
  // Capping before scaling makes 3.0 give 255. An intensity of 0.5 gives 127.5 and so 127; 0.002
  // gives 0.51, which floors to 0 and is raised to 1.
  const float scaled = std::floor(std::fmin(intensity, 1.0f) * 255.0f);
  return scaled < 1.0f ? 1 : static_cast<std::int32_t>(scaled);
}

void VibrationPlayer::Play(float intensity, float duration) {
  if (!(duration * 1000.0f >= 1.0f) || !(intensity > 0.0f)) return;
  // The cap keeps the value inside the 64-bit range, since casting a larger double, such as
  // infinity, is undefined.
  const double ms = std::fmin(static_cast<double>(duration) * 1000.0, 9.0e15);
  VibrationAndroidUtil::Vibrate(static_cast<std::int64_t>(ms), Amplitude(intensity));
}

}  // namespace kiv
