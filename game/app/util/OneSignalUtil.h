#pragma once
// OneSignalUtil: the game's use of the push and in-app messaging service.

#include <string>

namespace nerolu {

class OneSignalUtil {
 public:
  /// The trigger key of the in-app messages.
  static constexpr const char* ShowMessageTrigger = "ShowMessage";
  /// Sets the trigger "ShowMessage" to `messageType`: the service shows the in-app
  /// messages set up for it (the home page passes "home" when it starts).
  static void ShowInAppMessage(const std::string& messageType);
  /// Logs the service's id of this device's user; no other effect.
  static void LogOneSignalId();
};

}  // namespace nerolu
