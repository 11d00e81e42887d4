#pragma once
// PermissionRequestAndroid: asks for an Android runtime permission (for example
// "android.permission.CAMERA") and reports the answer: (true, "Already") at once when it
// is held; else, when the player answers the system's dialog, (true, name) for granted
// and (false, name) for denied, also when denied for good. There is no time-out: the
// dialog stays until the player answers. A component, so that a scene can hold it.

#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace kiv {

class PermissionRequestAndroid : public plat::Cloneable<PermissionRequestAndroid> {
 public:
  using Callback = std::function<void(bool granted, const std::string& detail)>;

  PermissionRequestAndroid() = default;
  PermissionRequestAndroid(const PermissionRequestAndroid& other) = default;

  static void PermissionRequest(const std::string& requestDevice, Callback callbackResult);
};

}  // namespace kiv
