#pragma once
// DeviceComponentRegistry: registers the device services that are components of the
// framework scope's object with plat::ComponentRegistry under their class names, so that
// the framework scene can hold them: "AnalyticsController", "GoogleDriveController",
// "PasskeyController" (and its "PasskeyReceiver"), "AppsFlyerController", "GoogleAnalyticsController",
// "AppAnalyticsController", "MailAppController" (its "mailSettings" address),
// "BiometricChecker", "CrashlyticsController", "WebViewController" (its "fileName"), "ScreenshotCropArea" and the permission requests
// "PermissionRequestAndroid" and "PermissionRequestIOS".

namespace kiv {

class DeviceComponentRegistry {
 public:
  /// Registers (or re-registers) every type named above.
  static void RegisterAll();
};

}  // namespace kiv
