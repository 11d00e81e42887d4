/*
 * Runs the shared event-settings fuzz routine over kiv::SoundEventSettings, with a lambda that
 * reads soundEventName from an entry.
 */
#include "framework/presentation/sound/SoundEventSettings.h"
#include "fuzz/EventSettingsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return FuzzEventSettings<kiv::SoundEventSettings>(
      data, size, [](const kiv::SoundEventSettingsData& d) -> const std::string& { return d.soundEventName; });
}
