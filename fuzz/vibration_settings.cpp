/*
 * Runs the same shared fuzz routine over kiv::VibrationSettings, with a lambda that reads
 * vibrationName from an entry.
 */
#include "framework/presentation/vibration/VibrationSettings.h"
#include "fuzz/EventSettingsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzEventSettings<kiv::VibrationSettings>(
      data, size, [](const kiv::VibrationSettingsData& d) -> const std::string& { return d.vibrationName; });
}
