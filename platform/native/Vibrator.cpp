/*
 * Registers three bridge handlers that play the phone's vibrator and keep what they are told in
 * one process-wide state. A caller asks the activity for the vibrator's id, has the effect class
 * turn a length and amplitude into a text id, then passes both ids to vibrate, which parses the
 * effect text back into a pulse and logs it. The setters and Reset act on that same state, and no
 * lock guards it.
 */
#include "platform/native/Vibrator.h"

#include <stdexcept>
#include <string>

#include "platform/engine/Time.h"
#include "platform/native/CallLog.h"
#include "platform/native/NativeBridge.h"

namespace plat::native {

namespace {

constexpr std::string_view kVibratorId = "vibrator#1";

struct VibratorState {
  bool hasVibrator = true;
  bool hasAmplitudeControl = true;
  std::deque<VibrationPulse> pulses;  // the newest CallLogLimit
};

VibratorState& VibratorShared() {
  static VibratorState state;
  return state;
}

// Turns a short argument list into std::invalid_argument naming the method, instead of reading
// past the end of the vector.
const std::string& Argument(const NativeCall& call, std::size_t index) {
  if (index >= call.arguments.size()) throw std::invalid_argument(call.method + ": missing argument");
  return call.arguments[index];
}

/// Effect ids carry their numbers: "oneshot:<ms>:<amplitude>".
VibrationPulse ParseEffect(const std::string& effect) {
  // For "oneshot:250:-1" the colons are at 7 and 11, so the length is "250" and the amplitude
  // "-1". Without any colon, first + 1 wraps to 0, the second search fails too and the text is
  // refused.
  const auto first = effect.find(':');
  const auto second = effect.find(':', first + 1);
  if (effect.rfind("oneshot:", 0) != 0 || second == std::string::npos)
    throw std::invalid_argument("not a vibration effect: " + effect);
  return VibrationPulse{std::stoll(effect.substr(first + 1, second - first - 1)),
                        static_cast<std::int32_t>(std::stol(effect.substr(second + 1))), 0};
}

}  // namespace

void Vibrator::Install() {
  NativeBridge::SetHandler(std::string(ActivityClass), [](const NativeCall& call) -> std::string {
    // The method name is tested first, so other activity calls may come without arguments and get
    // an empty string.
    if (call.method == "getSystemService" && Argument(call, 0) == VibratorServiceName && VibratorShared().hasVibrator)
      return std::string(kVibratorId);
    return {};
  });
  NativeBridge::SetHandler(std::string(EffectClass), [](const NativeCall& call) -> std::string {
    if (call.method != "createOneShot") throw std::invalid_argument("VibrationEffect has no " + call.method);
    const long long ms = std::stoll(Argument(call, 0));
    const long amplitude = std::stol(Argument(call, 1));
    if (ms <= 0) throw std::invalid_argument("Timing must be > 0");
    if (amplitude != DefaultAmplitude && (amplitude < 1 || amplitude > 255))
      throw std::invalid_argument("amplitude must either be DEFAULT_AMPLITUDE, or between 1 and 255 inclusive");
    return "oneshot:" + std::to_string(ms) + ":" + std::to_string(amplitude);
  });
  NativeBridge::SetHandler(std::string(VibratorClass), [](const NativeCall& call) -> std::string {
    if (Argument(call, 0) != kVibratorId) throw std::invalid_argument("no vibrator");
    if (call.method == "hasAmplitudeControl") return VibratorShared().hasAmplitudeControl ? "true" : "false";
    if (call.method != "vibrate") throw std::invalid_argument("Vibrator has no " + call.method);
    VibrationPulse pulse = ParseEffect(Argument(call, 1));
    // ParseEffect leaves the time at 0 because an effect can be made long before it is played; the
    // stamp belongs to the vibrate call.
    pulse.time = Time::time();
    AppendToCallLog(VibratorShared().pulses, pulse);
    return {};
  });
}

// Assigns into the same static object, so a reference obtained from Pulses() stays valid and then
// shows an empty log.
void Vibrator::Reset() { VibratorShared() = VibratorState{}; }

void Vibrator::set_hasVibrator(bool value) noexcept { VibratorShared().hasVibrator = value; }
void Vibrator::set_hasAmplitudeControl(bool value) noexcept { VibratorShared().hasAmplitudeControl = value; }

const std::deque<VibrationPulse>& Vibrator::Pulses() noexcept { return VibratorShared().pulses; }

}  // namespace plat::native
