/*
 * Reports manner mode from the IsMannerMode callable when set, otherwise from any non-Normal
 * ringer mode.
 */
#include "framework/presentation/PresentationDeviceHook.h"

#include "platform/ui/DeviceState.h"

namespace kiv {

bool PresentationDeviceHook::QueryMannerMode() {
  if (IsMannerMode) return IsMannerMode();
  return plat::DeviceState::ringerMode() != plat::RingerMode::Normal;
}

}  // namespace kiv
