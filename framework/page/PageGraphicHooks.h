#pragma once
// PageGraphicHooks: how the end of a page change reaches the default camera and light
// (the presentation layer's graphics service installs them at start-up). A hook that is
// not set is skipped, so without a graphics service the change leaves them alone.

#include <functional>

#include "platform/ui/Color.h"

namespace kiv {

struct PageGraphicHooks {
  /// Sets the default camera's background colour.
  std::function<void(const plat::Color&)> SetCameraBgColor;
  /// Shows or hides the default camera object.
  std::function<void(bool)> SetEnableCamera;
  /// Turns post-processing of the default camera on or off.
  std::function<void(bool)> SetPostProcessEnable;
  /// Shows or hides the default light object.
  std::function<void(bool)> SetEnableLight;

  /// The process-wide hooks (main thread only).
  [[nodiscard]] static PageGraphicHooks& Current() {
    static PageGraphicHooks hooks;
    return hooks;
  }
};

}  // namespace kiv
