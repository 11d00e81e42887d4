/*
 * Reports a permission that is already held before returning; otherwise one shared callback serves
 * the system's later answer, and an empty callback still lets the request go out.
 */
#include "framework/device/permission/PermissionRequestAndroid.h"

#include <memory>

#include "platform/native/DevicePermissions.h"

namespace kiv {

void PermissionRequestAndroid::PermissionRequest(const std::string& requestDevice, Callback callbackResult) {
  using plat::native::DevicePermissions;
  if (DevicePermissions::HasUserAuthorizedPermission(requestDevice)) {
    if (callbackResult) callbackResult(true, "Already");
    return;
  }
  // The three handlers share one callback object instead of each copying it; both kinds of denial
  // report false, so the caller cannot tell them apart.
  auto callback = std::make_shared<Callback>(std::move(callbackResult));
  const auto report = [callback](bool granted) {
    return [callback, granted](const std::string& permission) {
      if (*callback) (*callback)(granted, permission);
    };
  };
  plat::native::PermissionCallbacks callbacks;
  callbacks.PermissionGranted = report(true);
  callbacks.PermissionDenied = report(false);
  callbacks.PermissionDeniedAndDontAskAgain = report(false);
  DevicePermissions::RequestUserPermission(requestDevice, std::move(callbacks));
}

}  // namespace kiv
