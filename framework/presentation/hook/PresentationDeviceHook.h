#pragma once
// PresentationDeviceHook: what the presentation services ask of the device service,
// which lives in a higher layer. KivDevice installs the silent-mode query when it binds
// and clears it in its Dispose; without it the phone's ringer is asked directly.

#include "framework/core/facade/FacadeSlot.h"

namespace kiv {

class PresentationDeviceHook {
 public:
  /// True while the device is in silent mode; none until the device facade binds.
  static inline HookSlot<bool()> IsMannerMode{"PresentationDeviceHook.IsMannerMode"};

  /// The installed query's answer, else whether the phone's ringer is anything but normal.
  [[nodiscard]] static bool QueryMannerMode();
};

}  // namespace kiv
