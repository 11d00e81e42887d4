#pragma once
// PageGraphicHooks: how the end of a page change reaches the default camera and light
// (the presentation layer's graphics service installs them at start-up). A hook that is
// not set is skipped, so without a graphics service the change leaves them alone.

#include <functional>

#include "framework/core/facade/FacadeSlot.h"
#include "platform/ui/base/Color.h"

namespace kiv {

struct PageGraphicHooks {
  /// Sets the default camera's background colour.
  HookSlot<void(const plat::Color&)> SetCameraBgColor{"PageGraphicHooks.SetCameraBgColor"};
  /// Shows or hides the default camera object.
  HookSlot<void(bool)> SetEnableCamera{"PageGraphicHooks.SetEnableCamera"};
  /// Turns post-processing of the default camera on or off.
  HookSlot<void(bool)> SetPostProcessEnable{"PageGraphicHooks.SetPostProcessEnable"};
  /// Shows or hides the default light object.
  HookSlot<void(bool)> SetEnableLight{"PageGraphicHooks.SetEnableLight"};

  /// The process-wide hooks (main thread only).
  [[nodiscard]] static PageGraphicHooks& Current() {
    static PageGraphicHooks hooks;
    return hooks;
  }
};

}  // namespace kiv
