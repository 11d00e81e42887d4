/*
 * Runs the shared event-settings harness on the effect settings type.
 */
#include "framework/presentation/effect/EffectEventSettings.h"
#include "fuzz/EventSettingsFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Without the explicit return type the lambda would return a copy of the name.
  return FuzzEventSettings<kiv::EffectEventSettings>(
      data, size, [](const kiv::EffectEventSettingsData& d) -> const std::string& { return d.effectEventName; });
}
