/*
 * Answers whether the device is silent, preferring an installed query over the platform's ringer
 * state.
 */
#include "framework/presentation/hook/PresentationDeviceHook.h"

#include "platform/ui/device/DeviceState.h"

namespace kiv {

bool PresentationDeviceHook::QueryMannerMode() {
  if (IsMannerMode) return IsMannerMode();
  return plat::DeviceState::ringerMode() != plat::RingerMode::Normal;
}

}  // namespace kiv
