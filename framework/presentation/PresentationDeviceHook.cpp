#include "framework/presentation/PresentationDeviceHook.h"

#include "platform/ui/DeviceState.h"

namespace kiv {

std::function<bool()> PresentationDeviceHook::IsMannerMode;

bool PresentationDeviceHook::QueryMannerMode() {
  if (IsMannerMode) return IsMannerMode();
  return plat::DeviceState::ringerMode() != plat::RingerMode::Normal;
}

}  // namespace kiv
